#!/usr/bin/env bash
# The layer check and the architecture document's check on small trees of their own: each case builds a
# src/ with a layer table, a document and a list of targets, runs a check and compares its exit status
# and a line it must print. The folders CMake adds are read from a table the same way.
#
# check-the-checks.sh QT_HEADERS_DIR CMAKE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
qt=$1
cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree that keeps to its layers: base uses Qt Core, top uses base and Qt Gui, top/sub is a row of its own.
fixture() {
  rm -rf "$work/src" "$work/doc.md" "$work/targets.tsv" "$work/readme.md"
  mkdir -p "$work/src/base" "$work/src/top/sub"
  cat >"$work/src/layers.txt" <<'TABLE'
# row | Qt modules | rows
base         | Core     | -
top          | Core Gui | base
top/sub      | Core     | base
TABLE
  printf '#include <QString>\n' >"$work/src/base/a.h"
  printf '#include "base/a.h"\n#include <QColor>\n' >"$work/src/top/b.h"
  printf '#include "../../base/a.h"\n' >"$work/src/top/sub/c.cpp"
  cat >"$work/doc.md" <<'DOC'
## Targets

| Target | Folder | Holds | Links (public) |
|---|---|---|---|
| `nubara_base` | `src/base` | the base | Qt6::Core (zlib privately) |

## Who may use whom

| Row | Qt modules | May include besides itself |
|---|---|---|
| `base` | Core | - |
| `top` | Core, Gui | base |
| `top/sub` | Core | base |

## After
DOC
  printf 'nubara_base\tSTATIC_LIBRARY\tQt6::Core\n' >"$work/targets.tsv"
  printf '| Folder | What |\n|---|---|\n| `src/base` | the base |\n| `src/top` | the top |\n' >"$work/readme.md"
}

# expect NAME STATUS TEXT COMMAND...: COMMAND exits with STATUS and prints a line holding TEXT (or,
# for an empty TEXT, nothing).
expect() {
  local name=$1 status=$2 text=$3 actual=0
  shift 3
  "$@" >"$work/out" 2>&1 || actual=$?
  if [[ $actual != "$status" ]] || { [[ -n $text ]] && ! grep -qF -- "$text" "$work/out"; } ||
    { [[ -z $text ]] && [[ -s $work/out ]]; }; then
    echo "FAIL $name: exit $actual (want $status), wanted a line with '$text'; it printed:"
    sed 's/^/  /' "$work/out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
layers() { bash "$here/check-layers.sh" "$work/src" "$qt"; }
doc() { bash "$here/check-architecture-doc.sh" "$work/doc.md" "$work/targets.tsv" "$work/src/layers.txt" "$work/readme.md"; }

fixture
expect "a tree that keeps to its layers" 0 "keeps to its layer" layers
expect "a document that says what the build does" 0 "" doc

fixture
mkdir "$work/src/extra" && printf '\n' >"$work/src/extra/d.h"
expect "a folder without a row" 1 "src/extra has no row in src/layers.txt" layers

fixture
printf 'gone | Core | -\n' >>"$work/src/layers.txt"
expect "a row of no folder" 1 "the row gone names nothing under src/" layers

fixture
sed -i 's/^base .*/base | Core | top/' "$work/src/layers.txt"
expect "a row that uses a later one" 1 "base may include top, which is no row before it" layers

fixture
printf '#include "top/b.h"\n' >>"$work/src/base/a.h"
expect "an include of a layer above" 1 "includes \"top/b.h\" of top" layers

fixture
printf '#include <QColor>\n' >>"$work/src/base/a.h"
expect "a Qt module outside the row" 1 "includes <QColor> of QtGui" layers

fixture
sed -i '/^| `top\/sub`/d' "$work/doc.md"
expect "a row missing from the document" 1 "differs from src/layers.txt" doc

fixture
sed -i 's/^| `top` | Core, Gui | base |$/| `top` | Core | base |/' "$work/doc.md"
expect "a row the document says otherwise" 1 "differs from src/layers.txt" doc

fixture
printf 'nubara_top\tSTATIC_LIBRARY\tnubara_base\n' >>"$work/targets.tsv"
expect "a target missing from the document" 1 "target nubara_top has no row" doc

fixture
sed -i '/src\/top/d' "$work/readme.md"
expect "a folder missing from the README" 1 "README.md: the table of folders differs" doc

# The folders src/ and tests/ add: the rows without a "/", in the table's order.
fixture
printf 'later | Core | base\n' >>"$work/src/layers.txt"
cat >"$work/folders.cmake" <<SCRIPT
include("$here/../../cmake/Layers.cmake")
nubara_layer_folders("$work/src/layers.txt" folders)
message("folders: \${folders}")
SCRIPT
expect "the folders CMake adds" 0 "folders: base;top;later" "$cmake" -P "$work/folders.cmake"

if ((failures > 0)); then
  echo "check-the-checks: $failures case(s) failed"
  exit 1
fi
