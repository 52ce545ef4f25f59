#!/usr/bin/env bash
# Hostile clients against 482 --web-mirror at a 1,024-descriptor limit, on 127.0.0.1 only: a POST of a
# 1 GB body, one WebSocket frame of 1 GB, 583 MB of never-finished WebSocket fragments, a 64 MB header
# and 1,000 half-open requests, each client sending as long as the mirror reads. Meanwhile a normal GET
# is timed every 200 ms. Reports the mirror's peak memory (VmHWM), its CPU time, the slowest GET and the
# GETs that failed. Usage: tools/measure-web-hostile.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
app="$build/src/app/482"
[ -x "$app" ] || { echo "build $app first" >&2; exit 1; }
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
out=$(mktemp)
trap 'kill "$web" 2>/dev/null || true; rm -f "$out"' EXIT
(ulimit -n 1024; exec "$app" --web-mirror mqtt://127.0.0.1:1/bus --listen "127.0.0.1:$port" >"$out" 2>/dev/null) &
web=$!
for _ in $(seq 100); do [ -s "$out" ] && break; sleep 0.1; done

python3 - "$port" "$web" <<'PY'
import os, socket, sys, threading, time
port, pid = int(sys.argv[1]), int(sys.argv[2])
HOST = "127.0.0.1"
stop = time.time() + 20

def status():
    fields = dict(line.split(":", 1) for line in open(f"/proc/{pid}/status"))
    return int(fields["VmHWM"].split()[0]) // 1024, int(fields["VmRSS"].split()[0]) // 1024

def cpu_seconds():
    parts = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(parts[11]) + int(parts[12])) / os.sysconf("SC_CLK_TCK")

def stream(head, total, chunk=1 << 20):
    """Sends head, then up to total bytes while the mirror reads and the time lasts."""
    s = socket.create_connection((HOST, port))
    s.settimeout(2)
    sent = 0
    try:
        s.sendall(head)
        block = b"x" * chunk
        while sent < total and time.time() < stop:
            s.sendall(block)
            sent += chunk
    except OSError:
        pass
    finally:
        s.close()
    return sent

UPGRADE = (b"GET /live HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")
GB = 1 << 30
results = {}
def body():
    results["1 GB body, MB sent"] = stream(b"POST / HTTP/1.1\r\nHost: h\r\nContent-Length: %d\r\n\r\n" % GB, GB) >> 20
def frame():
    results["1 GB frame, MB sent"] = stream(UPGRADE + b"\x81\xff" + GB.to_bytes(8, "big") + b"\0" * 4, GB) >> 20
def fragments():
    piece = b"\x01\xff" + (1 << 20).to_bytes(8, "big") + b"\0" * 4 + b"a" * (1 << 20)
    more = b"\x00" + piece[1:]
    s = socket.create_connection((HOST, port)); s.settimeout(2); sent = 0
    try:
        s.sendall(UPGRADE + piece); sent = 1
        while sent < 583 and time.time() < stop:
            s.sendall(more); sent += 1
    except OSError:
        pass
    results["583 MB of fragments, MB sent"] = sent
    s.close()
def header():
    results["64 MB header, MB sent"] = stream(b"GET / HTTP/1.1\r\nX-Long: ", 64 << 20) >> 20

halfopen = []
def idle():
    for _ in range(1000):
        try:
            s = socket.create_connection((HOST, port), timeout=2)
            s.sendall(b"GET / HTTP/1.1\r\nHost: h\r\n")
            halfopen.append(s)
        except OSError:
            pass

gets, failed = [], 0
def probe():
    global failed
    while time.time() < stop:
        t = time.time()
        try:
            s = socket.create_connection((HOST, port), timeout=5)
            s.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
            if not s.recv(64).startswith(b"HTTP/1.1 200"):
                failed += 1
            s.close()
            gets.append(time.time() - t)
        except OSError:
            failed += 1
        time.sleep(0.2)

cpu0 = cpu_seconds()
threads = [threading.Thread(target=f) for f in (body, frame, fragments, header, idle, probe)]
for t in threads: t.start()
for t in threads: t.join()
peak, rss = status()
for name, value in results.items():
    print(f"{name}: {value}")
print(f"half-open requests opened: {len(halfopen)}")
print(f"normal GETs: {len(gets)}, slowest {max(gets) * 1000:.0f} ms, failed {failed}")
print(f"peak memory (VmHWM): {peak} MB, now {rss} MB; CPU time: {cpu_seconds() - cpu0:.1f} s in 20 s")
PY
