#!/usr/bin/env bash
# The program (482) in a scratch copy of the sample run folder, with the reset sound replaced by a
# WAV file at the edge of what it reads: 10,044 bytes at 1 Hz (refused), 64 MB at 8 kHz (the largest
# it takes). For each: the console resets route 12 three times (keys "/12*1" and Enter); reported are
# whether the program still runs, its memory (now and at its peak) and the longest the console took
# to answer, as a user feels it: _NET_WM_PING sent to the console window one after another, each
# round trip timed (Qt answers them on the GUI thread, so a stall holds the answer back; sampling the
# thread's CPU time undercounted, by kernel tick accounting: 4 ms for a 190 ms stall).
# Goal: the peak well under 500 MB, and no answer later than 50 ms.
# Usage: tools/measure-hostile-wav.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
app="$build/src/app/482"
settings="$build/tools/samplesettings/samplesettings"
for tool in "$app" "$settings"; do [ -x "$tool" ] || { echo "build $tool first" >&2; exit 1; }; done
[ -d "$build/samples/run" ] || { echo "build the sample run folder ($build/samples/run) first" >&2; exit 1; }
command -v xdotool >/dev/null && command -v xvfb-run >/dev/null || { echo "needs xvfb-run and xdotool" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import struct, sys
def wav(path, rate, data):
    with open(path, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', 36 + len(data)) + b'WAVEfmt ' +
                struct.pack('<IHHIIHH', 16, 1, 1, rate, rate, 1, 8) + b'data' + struct.pack('<I', len(data)) + data)
wav(sys.argv[1] + '/one-hertz.wav', 1, b'\xc0' * 10000)
wav(sys.argv[1] + '/largest.wav', 8000, b'\xc0' * (64 * 1024 * 1024 - 44))
PY

xvfb-run -a -s "-screen 0 1600x1200x24" bash -c '
  work=$1; app=$2; settings=$3; run=$4
  for sound in one-hertz.wav largest.wav; do
    folder=$(mktemp -d -p "$work")
    cp -r "$run/." "$folder/"
    cp "$app" "$folder/482"
    (cd "$folder" && QT_QPA_PLATFORM=offscreen "$settings" 482.in4 >/dev/null 2>&1)
    cp "$work/$sound" "$folder/click.wav"
    cd "$folder"
    SDL_AUDIODRIVER=dummy ./482 >/dev/null 2>&1 &
    pid=$!
    console=""
    for _ in $(seq 200); do
      console=$(xdotool search --pid $pid --onlyvisible --class 482 2>/dev/null | tail -1 || true)
      [ -n "$console" ] && break
      sleep 0.05
    done
    sleep 1
    worst=0
    for reset in 1 2 3; do
      xdotool windowfocus --sync "$console" 2>/dev/null || true
      xdotool type --delay 20 "/12*1"
      xdotool key Return
      busy=$(/usr/bin/python3 - "$console" <<"PY"
import select, sys, time
from Xlib import X, display, protocol
d = display.Display()
root = d.screen().root
# Qt answers on the root window with the structure-notify mask.
root.change_attributes(event_mask=X.StructureNotifyMask)
window = d.create_resource_object("window", int(sys.argv[1]))
protocols, ping = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("_NET_WM_PING")
worst = 0
end = time.monotonic() + 3
stamp = 0
while time.monotonic() < end:
    stamp += 1
    sent = time.monotonic()
    window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                                   data=(32, [ping, stamp, window.id, 0, 0])))
    d.flush()
    answered = False
    # An answer not come within 5 s counts as 5 s.
    while not answered and time.monotonic() - sent < 5:
        while d.pending_events():
            e = d.next_event()
            if e.type == X.ClientMessage and e.data[1][0] == ping and e.data[1][1] == stamp:
                answered = True
        if not answered:
            select.select([d], [], [], 0.005)
    worst = max(worst, time.monotonic() - sent)
    time.sleep(0.002)
print(int(worst * 1000))
PY
)
      [ "$busy" -gt $worst ] && worst=$busy
    done
    if kill -0 $pid 2>/dev/null; then
      rss=$(awk "/^VmRSS/ {print \$2}" /proc/$pid/status)
      hwm=$(awk "/^VmHWM/ {print \$2}" /proc/$pid/status)
      kill $pid; wait $pid 2>/dev/null || true
      awk -v s="$sound" -v rss="$rss" -v hwm="$hwm" -v w="$worst" \
        "BEGIN { printf \"%-14s running; RSS %.1f MiB (peak %.1f MiB); slowest answer to _NET_WM_PING %d ms\n\", s, rss / 1024, hwm / 1024, w }"
    else
      wait $pid 2>/dev/null && status=0 || status=$?
      echo "$sound: the program ended (status $status)"
    fi
    cd "$work"
  done
' _ "$work" "$(realpath "$app")" "$(realpath "$settings")" "$(realpath "$build/samples/run")"
