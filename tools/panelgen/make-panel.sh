#!/usr/bin/env bash
# Regenerates src/board/resources/panel482.gif from the panel generator (needs a built tree and imagemagick).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
tmp=$(mktemp --suffix=.png)
trap 'rm -f "$tmp"' EXIT
"$build/tools/panelgen/nubara_panelgen" "$tmp"
convert "$tmp" -colors 256 src/board/resources/panel482.gif
