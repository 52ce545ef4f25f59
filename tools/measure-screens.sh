#!/usr/bin/env bash
# Measures the board on screens and networks under Xvfb:
#  - CPU of a 20-character stop name scrolling at zoom 1 and full screen at zoom 3, each beside an idle
#    run of the same program (goals: below 2 % and 4 % of one core over the idle run);
#  - on loopback, the time from a step to a mirror's repaint (median of 100 steps, goal < 50 ms) and
#    the console's time per step with no and with 10 further mirrors.
# Usage: tools/measure-screens.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
tool="$build/tools/screenmeasure/nubara_screenmeasure"
app="$build/src/app/482"
for f in "$tool" "$app"; do [ -x "$f" ] || { echo "build $f first" >&2; exit 1; }; done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

xvfb-run -a -s "-screen 0 1920x1280x24" bash -s "$tool" "$app" "$scratch" <<'INNER'
set -euo pipefail
tool=$1 app=$2 scratch=$3
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$scratch/config
name="東京駅前中央郵便局南口停留所入口通り行き"
hz=$(getconf CLK_TCK)

# CPU share of one core of a run of 10 s, after 2 s to settle.
cpu_of() {
  "$tool" scroll "$@" 2>/dev/null &
  local pid=$!
  sleep 2
  local before after start end
  before=$(awk '{print $14 + $15}' /proc/$pid/stat); start=$(date +%s.%N)
  sleep 10
  after=$(awk '{print $14 + $15}' /proc/$pid/stat); end=$(date +%s.%N)
  kill $pid; wait $pid 2>/dev/null || true
  awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", 100 * t / hz / (e - s) }'
}

for mode in 1 full; do
  idle=$(cpu_of "$mode")
  busy=$(cpu_of "$mode" "$name")
  awk -v m="$mode" -v i="$idle" -v b="$busy" 'BEGIN {
    goal = (m == "full") ? 4 : 2
    printf "scroll, %s: %.2f %% of one core, idle %.2f %%, difference %.2f %% (goal < %d %%)\n",
      (m == "full") ? "full screen (zoom 3)" : "zoom 1", b, i, b - i, goal }'
done

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'listener %s 127.0.0.1\nallow_anonymous true\nlog_dest none\n' "$port" > "$scratch/mosquitto.conf"
/usr/sbin/mosquitto -c "$scratch/mosquitto.conf" &
broker=$!
mirrors=()
cleanup() { kill "${mirrors[@]}" $broker 2>/dev/null || true; }
trap cleanup EXIT
sleep 0.5
url="mqtt://127.0.0.1:$port/measure"
echo "no further mirrors:  $("$tool" latency "$url" 100 2>/dev/null)"
for i in $(seq 10); do
  "$app" --mirror "$url" >/dev/null 2>&1 &
  mirrors+=($!)
done
sleep 3
echo "10 further mirrors:  $("$tool" latency "$url" 100 2>/dev/null)"
INNER
