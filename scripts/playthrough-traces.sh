#!/usr/bin/env bash
# Records whole-game runs of the autopilot (played to win and played to lose, seeds 1 to 3 by
# default) with per-frame state hashes, then replays each recorded script through the game and
# checks that the game's trace equals the autopilot's. Run it before and after a change that
# must not change play, then compare the two folders:
#   bash scripts/playthrough-traces.sh /tmp/before      # on the old commit
#   bash scripts/playthrough-traces.sh /tmp/after       # on the new one
#   diff -r /tmp/before /tmp/after && echo identical
# Usage: playthrough-traces.sh OUT_DIR [SEED...]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: playthrough-traces.sh OUT_DIR [SEED...]}
shift
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3)
build_dir=${CORVANE_BUILD_DIR:-build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null CORVANE_NO_MESSAGE_BOX=1
status=0
for seed in "${seeds[@]}"; do
  for mode in win death; do
    extra=()
    [ "$mode" = death ] && extra=(--seek-death)
    name="$mode-seed$seed"
    xvfb-run -a -s "-screen 0 1280x720x24" "$build_dir/corvane_autopilot" --seed "$seed" "${extra[@]}" \
      --until-scene Data/Json/Scene/Title.json --trace-state \
      --record "$out/$name.replay" --trace "$out/$name.pilot.jsonl" >/dev/null
    frames=$(wc -l < "$out/$name.pilot.jsonl")
    xvfb-run -a -s "-screen 0 1280x720x24" "$build_dir/corvane" --windowed --no-sleep --no-draw --seed "$seed" \
      --frames "$frames" --trace-state --replay "$out/$name.replay" --trace "$out/$name.game.jsonl" >/dev/null
    if cmp -s "$out/$name.pilot.jsonl" "$out/$name.game.jsonl"; then
      echo "$name: $frames frames, the replayed game matches the autopilot's run"
    else
      echo "$name: the replayed game differs from the autopilot's run" >&2
      status=1
    fi
  done
done
exit $status
