#!/usr/bin/env bash
# CPU time of the board (tools/boardview) over 10 s in five states at once, on one Xvfb display with
# openbox: an idle start (blank board), a 20-character name scrolling at speed 300, the same name
# after the console's display clear, the same name replaced by a short one, and the scrolling name in a
# minimised window; beside them the program itself (482) standing idle after its start, with its sound.
# Goals: clear and short within 0.2 % of a core of idle; scrolling under 1 %; the idle program under
# 0.05 % of a core (one clock tick in 20 s).
# Usage: tools/measure-scroll-cpu.sh [build-dir] [display number] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
display=:${2:-12}
seconds=${3:-10}
app="$build/tools/boardview/nubara_boardview"
program="$build/src/app/482"
[ -x "$app" ] && [ -x "$program" ] || { echo "build $app and $program first" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xdotool >/dev/null ||
  { echo "needs Xvfb, openbox and xdotool" >&2; exit 1; }

long="東京駅前中央郵便局南口停留所入口通り行き"
pids=()
home=$(mktemp -d)
cleanup() { kill "${pids[@]}" 2>/dev/null || true; rm -rf "$home"; }
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

names=(idle scrolling "display clear" "short name" minimised "idle program")
"$app" "" 300 2>/dev/null & pids+=($!); idle=$!
"$app" "$long" 300 2>/dev/null & pids+=($!); scrolling=$!
"$app" "$long" 300 --after=1500 --then= 2>/dev/null & pids+=($!); cleared=$!
"$app" "$long" 300 --after=1500 --then=市役所前 2>/dev/null & pids+=($!); short=$!
"$app" "$long" 300 2>/dev/null & pids+=($!); minimised=$!
# A copy of its own keeps its settings file in the temporary folder.
cp "$program" "$home/482"
HOME=$home "$home/482" >/dev/null 2>&1 & pids+=($!); idleprogram=$!
measured=($idle $scrolling $cleared $short $minimised $idleprogram)

sleep 3
for _ in $(seq 20); do
  window=$(xdotool search --onlyvisible --pid "$minimised" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] && xdotool windowminimize "$window"
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
declare -a before after
for i in "${!measured[@]}"; do before[$i]=$(ticks "${measured[$i]}"); done
start=$(date +%s.%N)
sleep "$seconds"
for i in "${!measured[@]}"; do after[$i]=$(ticks "${measured[$i]}"); done
end=$(date +%s.%N)

idle_ticks=$((after[0] - before[0]))
for i in "${!measured[@]}"; do
  awk -v t=$((after[i] - before[i])) -v base="$idle_ticks" -v hz="$hz" -v s="$start" -v e="$end" -v name="${names[$i]}" \
    'BEGIN { wall = e - s; cpu = 100 * t / hz / wall; idle = 100 * base / hz / wall;
             printf "%-14s %5.2f %% of one core (%+.2f %% against idle)\n", name, cpu, cpu - idle }'
done
echo "over $(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", e - s }') s; CLK_TCK $hz"
