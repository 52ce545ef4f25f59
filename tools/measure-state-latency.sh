#!/usr/bin/env bash
# Measures, on Debian's mosquitto and in headless chromium, the medians of 100 key presses of the
# console: key to NAME/state (goal < 2 ms) and key to the web page's DOM (goal < 4 ms).
# Usage: tools/measure-state-latency.sh [build-dir] [keys]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
tool="$build/tools/statemeasure/nubara_statemeasure"
[ -x "$tool" ] || { echo "build $tool first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
XDG_CONFIG_HOME=$scratch SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen "$tool" "${2:-100}"
