#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for the given seconds,
# several at once (at most 11). Usage: fuzz/run.sh [seconds=60] [parallel=7] [target...]
# Findings (crash-*, leak-*, timeout-*) and each target's log land in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
parallel=${2:-7}
shift $(( $# > 2 ? 2 : $# ))
build=build-fuzz
(( parallel > 11 )) && parallel=11

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DNUBARA_FUZZ=ON -DNUBARA_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$parallel" --target fuzzers

targets=("$@")
if (( ${#targets[@]} == 0 )); then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
export QT_QPA_PLATFORM=offscreen

run_one() {
  local target=$1 out=$build/findings/$1
  mkdir -p "$out/corpus"
  local extra=()
  # A WAV's plays must stay far below the reader's memory bound.
  [[ $target == fuzz_wav ]] && extra=(-malloc_limit_mb=600)
  # The committed seeds stay untouched; new inputs go to the work corpus.
  "$build/fuzz/$target" "$out/corpus" "fuzz/corpus/$target" -max_total_time="$seconds" \
    -max_len=70000 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/" "${extra[@]}" >"$out/log" 2>&1 || true
  local stats
  stats=$(grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)' "$out/log" | awk '{print $2}' | paste -sd' ')
  local cov
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$out/log" | tail -1)
  local found
  found=$(ls "$out" | grep -cE '^(crash|leak|timeout|oom)-' || true)
  echo "$target: runs/exec-per-s $stats, $cov, findings $found"
}
export -f run_one
export build seconds
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one {}'
