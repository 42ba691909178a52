#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to the game.
# Without a display (a server, CI) the game runs a few seconds under Xvfb and saves a picture.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The game and its generated data only: a test program that does not build must not keep
# the game from starting.
targets=(corvane)
[ -f tools/assetgen/CMakeLists.txt ] && targets+=(assetgen_data)
bash scripts/build.sh "${targets[@]}"
build_dir=${CORVANE_BUILD_DIR:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build_dir/corvane" "$@"
fi
shot="$PWD/$build_dir/first-frames.png"
# Software rendering (at the default quality, auto: low there) is slow, so a short run shows
# the title screen.
frames=30
echo "No display found: running the game under xvfb-run for $frames frames instead."
LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build_dir/corvane" --windowed --frames "$frames" --screenshot "$((frames - 1)):$shot" "$@"
echo "The game started and ran; its frame $((frames - 1)) is saved at: $shot"
