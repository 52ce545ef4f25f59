#!/usr/bin/env bash
# Measures the CPU time of the board while a long stop name scrolls for 10 s under Xvfb.
# Goal: below 3 % of one core. Usage: tools/measure-scroll-cpu.sh [build-dir] [speed]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
speed=${2:-200}
app="$build/tools/boardview/nubara_boardview"
[ -x "$app" ] || { echo "build $app first" >&2; exit 1; }

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" "東京駅前中央郵便局南口停留所入口通り行き" "$2" 2>/dev/null &
  pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  sleep 2
  ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  hz=$(getconf CLK_TCK)
  before=$(ticks); start=$(date +%s.%N)
  sleep 10
  after=$(ticks); end=$(date +%s.%N)
  awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
    "BEGIN { cpu = t / hz; wall = e - s; printf \"cpu %.3f s over %.1f s: %.2f %% of one core (goal < 3 %%)\n\", cpu, wall, 100 * cpu / wall }"
' _ "$app" "$speed"
