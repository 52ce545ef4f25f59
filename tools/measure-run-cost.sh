#!/usr/bin/env bash
# The timetable run's own cost: two copies of the program on one Xvfb display with openbox, each
# with the samples' settings and the same route of 80 stops with its announcements. One runs the
# route by its timetable at x60 (a departure each three minutes: a step each three seconds, so that
# the samples' synchronous chime and step sound fit and nothing is cut); the other is stepped by hand
# at the same rate (the key Space, 音合 送り, every three seconds, as the run presses it), with the
# same timetable and so the same strip, its run never started. Reports
# each copy's CPU time over the same seconds, the ratio (goal: at most 1.2) and whether SDL's audio
# thread closed once the sounds ended.
# Usage: tools/measure-run-cost.sh [build-dir] [display number] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
display=:${2:-13}
seconds=${3:-60}
gap=3 # seconds of wall time between steps
program="$build/src/app/482"
settings="$build/tools/samplesettings/samplesettings"
hy3tool="$build/tools/hy3tool/hy3tool"
samples="$build/samples/run"
for f in "$program" "$settings" "$hy3tool"; do [ -x "$f" ] || { echo "build $f first" >&2; exit 1; }; done
command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xdotool >/dev/null ||
  { echo "needs Xvfb, openbox and xdotool" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

rows=80
for copy in run hand; do
  dir="$work/$copy"
  mkdir -p "$dir/config"
  cp "$program" "$dir/482"
  cp "$samples"/chime.wav "$samples"/step.wav "$samples"/click.wav "$samples"/jingle.mid "$dir/"
  awk -v rows=$rows 'BEGIN {
    for (k = 1; k <= rows; k++) {
      line = sprintf("停留所%d,%d", k, k)
      for (i = 1; i <= 150; i++) line = line "," (i > 15 ? 0 : i <= k ? 170 + 10 * (k - i) : -1)
      print line
    }
  }' >"$dir/31.csv"
  "$hy3tool" build "$dir/31.csv" "$dir/31.hy3"
  for k in $(seq 2 $rows); do printf '次は停留所%dです,1,1\r\n' "$k"; done | iconv -f utf-8 -t cp932 >"$dir/31tp.csv"
  "$settings" --folder "$dir" "$dir/482.in4" >/dev/null 2>&1
done
awk -v rows=$rows 'BEGIN { for (k = 1; k <= rows; k++) { t = 8 * 3600 + (k - 1) * 180;
  printf "%d,%02d:%02d:00,%02d:%02d:00\r\n", k, t / 3600, t / 60 % 60, t / 3600, t / 60 % 60 } }' >"$work/run/31dia.csv"
# The same console: the hand's copy shows the run's strip too, its run never started.
cp "$work/run/31dia.csv" "$work/hand/31dia.csv"

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

(cd "$work/hand" && XDG_CONFIG_HOME="$work/hand/config" exec ./482 >/dev/null 2>&1) &
hand=$!
pids+=($hand)
sleep 3
console=$(xdotool search --onlyvisible --pid "$hand" --name '^集中操作盤$' | head -1)
xdotool windowactivate --sync "$console" key --delay 100 slash 3 1 asterisk 1 Return
sleep 4 # the reset's lamp test

(cd "$work/run" && XDG_CONFIG_HOME="$work/run/config" exec ./482 --run 31 --speed 60 >/dev/null 2>&1) &
run=$!
pids+=($run)
sleep 6 # the start, the reset's lamp test and the first departures

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
before_run=$(ticks "$run")
before_hand=$(ticks "$hand")
start=$(date +%s.%N)
[ -n "${PERF:-}" ] && { perf record -g -o "$PERF" -p "$run" -- sleep 20 >/dev/null 2>&1 & }
for _ in $(seq $((seconds / gap))); do
  xdotool key --window "$console" space
  sleep $gap
done
after_run=$(ticks "$run")
after_hand=$(ticks "$hand")
end=$(date +%s.%N)
awk -v r=$((after_run - before_run)) -v h=$((after_hand - before_hand)) -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { wall = e - s; run = 100 * r / hz / wall; hand = 100 * h / hz / wall;
           printf "run at x60        %5.2f %% of one core\nstepped by hand   %5.2f %% of one core\n", run, hand;
           printf "ratio             %5.2f (goal: at most 1.20)\nover %.1f s; CLK_TCK %d\n", (hand > 0 ? run / hand : 0), wall, hz }'
audio() { grep -l SDLAudio /proc/"$1"/task/*/comm 2>/dev/null | wc -l; }
# The hand's copy falls silent: its audio device closes.
sleep 8
echo "SDL audio threads of the hand's copy 8 s after its last step: $(audio "$hand")"
kill "$run" 2>/dev/null || true

