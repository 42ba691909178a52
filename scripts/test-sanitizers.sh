#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (CORVANE_SANITIZE_BUILD_DIR chooses another folder) and runs it under a virtual
# display. Any sanitizer report (a memory fault, undefined behaviour, a leak at exit) ends
# that program with an error, so its test fails. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Data/ is generated once, by the plain build (nothing to do when scripts/test.sh ran first);
# this build reads the same folder.
bash scripts/build.sh assetgen_data
build_dir=${CORVANE_SANITIZE_BUILD_DIR:-build-asan}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON -DCORVANE_REUSE_DATA=ON >/dev/null

# Set for the build as well: it lists the tests of each program by running it.
# LSan ignores the leaks of the system libraries named in scripts/lsan.supp (see there why).
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Only what the tests run: the test programs, the game and the tools they start. The
# benchmark and the fuzz targets are left out.
cmake --build "$build_dir" -j"$(nproc)" --target corvane_tests

export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null CORVANE_NO_MESSAGE_BOX=1
xvfb-run -a -s "-screen 0 1280x720x24" \
  ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" "$@"
