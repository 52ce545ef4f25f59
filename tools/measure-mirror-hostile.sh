#!/usr/bin/env bash
# Hostile payloads against a mirror on a local mosquitto: makes the payloads, then has
# nubara_screenmeasure's mirror take each COUNT times and report the longest its GUI thread was busy
# and its memory. The first valid look also loads the fonts; the second is a valid change of every cell.
# Usage: tools/measure-mirror-hostile.sh [build-dir] [count=20]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
count=${2:-20}
tool="$build/tools/screenmeasure/nubara_screenmeasure"
[ -x "$tool" ] || { echo "build $tool first" >&2; exit 1; }
work=$(mktemp -d)
trap 'kill "$broker" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/payloads"

python3 - "$work/payloads" fuzz/corpus/fuzz_mirrorpayloads/board-reset fuzz/corpus/fuzz_mirrorpayloads/board-cleared <<'PY'
import json, os, struct, sys, zlib
out = sys.argv[1]
# The seeds' first byte is the fuzz target's topic.
look, cleared = (json.loads(open(seed, "rb").read()[1:]) for seed in sys.argv[2:4])

def save(name, data):
    open(os.path.join(out, name), "wb").write(data)

def compact(o):
    return json.dumps(o, separators=(",", ":"), ensure_ascii=False).encode()

def cells(key, value):
    o = json.loads(json.dumps(look))
    for c in o["fare"]:
        c[key] = value
    return compact(o)

def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))

def png(w, h, raw):
    z = zlib.compressobj(9)
    block = b"\0" * (1 << 20)
    stream = b"".join(z.compress(block) for _ in range(raw >> 20)) + z.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", stream) + chunk(b"IEND", b""))

save("board-1-a-valid-look", compact(look))
save("board-1b-another-valid-look", compact(cleared))
save("board-2-cells-of-2484x2484", cells("geometry", [0, 0, 2484, 2484]))
save("board-3-cells-of-4096-characters", cells("text", "8" * 4096))
save("board-4-numbers-of-7.5e54", cells("properties", {"Keta": 7.5e54}))
save("board-5-1-MB-of-brackets", b"[" * (1 << 20))
save("panel-1-a-PNG-of-60000x60000", png(60000, 60000, 1 << 20))
save("panel-2-a-PNG-inflating-to-4-GB", png(621, 409, 4 << 30))
save("state-1-a-name-of-100000", compact({"version": 2, "name": "x" * 100000}))
PY

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'listener %s 127.0.0.1\nallow_anonymous true\n' "$port" >"$work/mosquitto.conf"
mosquitto -c "$work/mosquitto.conf" >/dev/null 2>&1 &
broker=$!
sleep 0.5
QT_QPA_PLATFORM=offscreen "$tool" hostile "mqtt://127.0.0.1:$port/bus" "$work/payloads" "$count" 2>/dev/null
