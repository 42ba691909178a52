#!/usr/bin/env bash
# Makes the pictures that the AppStream file names, title.png and stage1.png, with the built
# game under Xvfb, into the folder given (default build/screenshots). They belong on the web
# page as <CORVANE_WEBSITE>/screenshots/title.png and stage1.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CORVANE_BUILD_DIR:-build}
out=$(realpath -m "${1:-$build_dir/screenshots}")
bash scripts/install-deps.sh
bash scripts/build.sh corvane assetgen_data
mkdir -p "$out"

run() {
  LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build_dir/corvane" --windowed --no-sleep --no-draw --seed 1 "$@" > /dev/null
}
# The title as it first shows.
run --frames 3 --screenshot "2:$out/title.png"
# A click on the title starts the first stage, which has faded in by frame 399.
replay=$(mktemp)
trap 'rm -f "$replay"' EXIT
echo "5 LMB" > "$replay"
run --frames 400 --replay "$replay" --screenshot "399:$out/stage1.png"
echo "The screenshots: $out/title.png $out/stage1.png"
