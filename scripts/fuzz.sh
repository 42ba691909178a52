#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, seeds their corpora and runs each for a
# bounded time.
#
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# SECONDS_PER_TARGET defaults to 60; TARGET is any of fuzz_gltf fuzz_scene fuzz_wav
# fuzz_image fuzz_replay (default: all). Corpora grow in build-fuzz/corpus/<target>/; a
# crashing input is written to build-fuzz/artifacts/<target>/ and the script exits non-zero
# after running the remaining targets.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_gltf fuzz_scene fuzz_wav fuzz_image fuzz_replay)
fi
build_dir=${CORVANE_FUZZ_BUILD_DIR:-build-fuzz}

# clang and its runtime libraries (libFuzzer, the sanitizers) come from Debian.
bash scripts/install-deps.sh
missing=()
for p in clang libclang-rt-dev python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCORVANE_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}"

# Seeds: a few small files from Data/ and some made here. Nothing generated is kept in git.
python3 scripts/fuzz_seeds.py "$build_dir/corpus"

status=0
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  artifacts="$build_dir/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  echo "== $target: ${seconds} s"
  # The scene target changes into its own folder, so every path it gets must be absolute.
  if ! "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -close_fd_mask=1 -artifact_prefix="$(realpath "$artifacts")/" "$(realpath "$corpus")" \
      2>"$build_dir/$target.log"; then
    echo "!! $target found a crash; see $build_dir/$target.log and $artifacts"
    status=1
  fi
  grep -E "^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|stat::peak_rss_mb)" "$build_dir/$target.log" || true
done
exit $status
