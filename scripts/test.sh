#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${CORVANE_BUILD_DIR:-build}
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null CORVANE_NO_MESSAGE_BOX=1
xvfb-run -a -s "-screen 0 1280x720x24" \
  ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" "$@"
