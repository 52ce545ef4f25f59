#!/usr/bin/env bash
# Starts the program under Xvfb in a scratch copy of the sample run folder and reports the time
# until its fare board window is mapped and its memory 5 s after start.
# Usage: tools/measure-memory.sh [build-dir] [runs=5]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
app="$build/src/app/482"
[ -x "$app" ] || { echo "build $app first" >&2; exit 1; }
[ -d "$build/samples/run" ] || { echo "build the sample run folder ($build/samples/run) first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/samples/run/." "$work/"
cp "$app" "$work/482"

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  cd "$1"; runs=$2
  for run in $(seq "$runs"); do
    rm -f 482.in4
    start=$(date +%s%N)
    SDL_AUDIODRIVER=dummy ./482 >/dev/null 2>&1 &
    pid=$!
    mapped=""
    for _ in $(seq 1000); do
      if xwininfo -root -tree 2>/dev/null | grep -q "482\""; then mapped=$(date +%s%N); break; fi
      sleep 0.005
    done
    sleep 5
    rss=$(awk "/^VmRSS/ {print \$2}" /proc/$pid/status)
    hwm=$(awk "/^VmHWM/ {print \$2}" /proc/$pid/status)
    pss=$(awk "/^Pss:/ {print \$2}" /proc/$pid/smaps_rollup)
    kill $pid; wait $pid 2>/dev/null || true
    if [ -z "$mapped" ]; then echo "run $run: no window within 5 s"; continue; fi
    awk -v s="$start" -v m="$mapped" -v rss="$rss" -v hwm="$hwm" -v pss="$pss" -v run="$run" \
      "BEGIN { printf \"run %d: window after %.0f ms; after 5 s RSS %.1f MiB (peak %.1f), PSS %.1f MiB\n\", run, (m - s) / 1e6, rss / 1024, hwm / 1024, pss / 1024 }"
  done
' _ "$work" "$runs"
