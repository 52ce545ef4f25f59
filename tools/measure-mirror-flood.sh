#!/usr/bin/env bash
# A mirror under a flood: COUNT messages of 20 KB on NAME/board, as fast as mosquitto_pub sends them,
# to a real `482 --mirror` on the offscreen platform; prints the mirror's peak and final memory and how
# busy it still is afterwards.
#
# measure-mirror-flood.sh BUILD_DIR [COUNT]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
count=${2:-20000}
work=$(mktemp -d)
trap 'kill $mirror $broker 2>/dev/null || true; rm -rf "$work"' EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'listener %s 127.0.0.1\nallow_anonymous true\nlog_dest none\n' "$port" >"$work/m.conf"
mosquitto -c "$work/m.conf" & broker=$!
sleep 0.5
mosquitto_pub -h 127.0.0.1 -p "$port" -t flood/console -r -m online

XDG_CONFIG_HOME=$work QT_QPA_PLATFORM=offscreen "$build/src/app/482" --mirror "mqtt://127.0.0.1:$port/flood" \
  2>/dev/null & mirror=$!
sleep 2
kb() { awk -v k="$1" '$1 == k":" { print $2 }' /proc/$mirror/status; }
echo "before: $(kb VmRSS) kB"

python3 -c "import sys; line = '{\"version\":1,\"pad\":\"' + 'x' * 20000 + '\"}\n'; sys.stdout.write(line * $count)" \
  >"$work/flood.txt"
start=$(date +%s.%N)
mosquitto_pub -h 127.0.0.1 -p "$port" -t flood/board -l <"$work/flood.txt"
end=$(date +%s.%N)
sleep 3
printf 'flood: %s messages of 20 KB in %.1f s\n' "$count" "$(echo "$end - $start" | bc)"
echo "peak: $(kb VmHWM) kB, after: $(kb VmRSS) kB"
ticks() { awk '{ print $14 + $15 }' /proc/$mirror/stat; }
t0=$(ticks); sleep 2; t1=$(ticks)
echo "CPU in the 2 s after: $(( (t1 - t0) * 100 / $(getconf CLK_TCK) / 2 )) %"
