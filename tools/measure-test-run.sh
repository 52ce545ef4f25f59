#!/usr/bin/env bash
# Times scripts/test as a newcomer runs it: a fresh clone of HEAD in a temporary folder, an empty
# ccache, on cores 0-3 only. Prints the stage lines, the wall and CPU time, and the machine's mean
# load average while it ran (other work on the machine slows it down).
#   tools/measure-test-run.sh [cores] [keep] [commit]
#     cores as taskset takes them, default 0-3; the stage logs and .ninja_log files are copied to
#     the folder keep; commit: another commit than HEAD, to compare with
set -euo pipefail
cores="${1:-0-3}"
keep="${2:-}"
commit="${3:-HEAD}"
[ -z "$keep" ] || keep="$(realpath -m "$keep")"
repo="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'kill "$sampler" 2>/dev/null || true; rm -rf "$work"' EXIT

git clone -q "$repo" "$work/clone"
git -C "$work/clone" checkout -q "$commit"
(while true; do cut -d' ' -f1 /proc/loadavg; sleep 10; done) >"$work/load" &
sampler=$!

cd "$work/clone"
status=0
TIMEFORMAT='wall %0R s, CPU %0U s user + %0S s system'
time CCACHE_DIR="$work/ccache" taskset -c "$cores" bash scripts/test || status=$?
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp -r build/logs "$keep/" 2>/dev/null || true
  cp build/.ninja_log "$keep/ninja_log.strict" 2>/dev/null || true
  cp build-asan/.ninja_log "$keep/ninja_log.asan" 2>/dev/null || true
fi
awk '{ s += $1; n++ } END { if (n) printf "mean load average %.1f (%d samples)\n", s / n, n }' "$work/load"
exit "$status"
