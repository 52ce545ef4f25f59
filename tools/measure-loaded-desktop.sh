#!/usr/bin/env bash
# Runs the desktop tests again and again on two cores that stress-ng keeps busy, as a small CI
# machine with builds beside the tests would: they must pass every run.
# Usage: tools/measure-loaded-desktop.sh [build-dir] [runs=10] [cores=0-1] [tests=tst_desktop|tst_install|tst_english] [jobs=1]
# (tests "." is the whole suite)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-10}
cores=${3:-0-1}
tests=${4:-'tst_desktop|tst_install|tst_english'}
jobs=${5:-1}
command -v stress-ng >/dev/null || { echo "stress-ng is not installed (scripts/setup)" >&2; exit 1; }

count=$(taskset -c "$cores" nproc)
taskset -c "$cores" stress-ng --cpu "$count" --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null || true' EXIT
start=$(date +%s)
taskset -c "$cores" ctest --test-dir "$build" -R "$tests" -j "$jobs" --repeat "until-fail:$runs" --output-on-failure
echo "passed $runs runs of $tests on cores $cores under load in $(($(date +%s) - start)) s"
