#!/usr/bin/env bash
# Start-up time: from launching the program to both windows mapped on an X display, in milliseconds,
# the median of several runs under Xvfb. Usage: tools/measure-startup.sh [build-dir] [runs]
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-5}
if [ -z "${MEASURE_INSIDE_X:-}" ]; then
  exec env MEASURE_INSIDE_X=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/src/app/482" "$work/482"
times=()
for _ in $(seq "$runs"); do
  rm -f "$work/482.in4"
  start=$(date +%s%N)
  (cd "$work" && SDL_AUDIODRIVER=dummy exec ./482 >/dev/null 2>&1) &
  pid=$!
  until tree=$(xwininfo -root -tree 2>/dev/null) && grep -q '集中操作盤' <<<"$tree" &&
        grep -q 'ヌバラ・システム' <<<"$tree"; do
    sleep 0.005
  done
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "start-up to both windows shown: median %d ms over %d runs (min %d, max %d)\n", a[int((NR+1)/2)], NR, a[1], a[NR]}'
