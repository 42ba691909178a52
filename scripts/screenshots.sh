#!/usr/bin/env bash
# Makes the game's pictures with the built game under Xvfb: the title, each stage in play and
# each boss (title.png, stage1.png ... stage3.png, boss1.png ... boss3.png), taken from a
# whole-game run of the autopilot (seed 1) replayed through the game. The full-size pictures
# (1280 x 720) go into the folder given (default build/screenshots): the AppStream file names
# title.png and stage1.png, which belong on the web page as <CORVANE_WEBSITE>/screenshots/.
# Copies at half size (640 x 360) go into docs/, where the README shows them; commit them
# when they change. The build does not run this.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CORVANE_BUILD_DIR:-build}
out=$(realpath -m "${1:-$build_dir/screenshots}")
bash scripts/install-deps.sh python3
bash scripts/build.sh corvane corvane_autopilot assetgen_data
mkdir -p "$out" docs
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null CORVANE_NO_MESSAGE_BOX=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The autopilot plays the whole game and records its input and a trace, from which the frames
# to draw are chosen; the game then replays the input with only those frames drawn.
xvfb-run -a -s "-screen 0 1280x720x24" "$build_dir/corvane_autopilot" --seed 1 \
  --until-scene Data/Json/Scene/Title.json --record "$work/run.replay" --trace "$work/run.jsonl" > /dev/null
frames=$(wc -l < "$work/run.jsonl")
# shellcheck disable=SC2046  # the --screenshot options are words of their own
xvfb-run -a -s "-screen 0 1280x720x24" "$build_dir/corvane" --windowed --no-sleep --no-draw --seed 1 \
  --frames "$frames" --replay "$work/run.replay" $(python3 scripts/screenshots.py frames "$work/run.jsonl" "$out") \
  > /dev/null
for name in title stage1 stage2 stage3 boss1 boss2 boss3; do
  python3 scripts/screenshots.py halve "$out/$name.png" "docs/$name.png"
done
echo "The screenshots: $out (1280 x 720) and docs/ (640 x 360)"
