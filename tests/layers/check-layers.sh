#!/usr/bin/env bash
# Fails when a file under src/ includes a header its layer may not use: a Qt module outside its row,
# or a project folder outside its row. A file belongs to the row of its own path, else of its folder,
# else of the nearest parent folder that has one; a folder without a row is an error, so every new
# folder gets its row here. docs/architecture.md shows the same table.
#
# check-layers.sh [SRC_DIR [QT_HEADERS_DIR]]
set -euo pipefail

# row                 | Qt modules it may include | rows it may include besides its own
#                     |                           | ("x/*": x and every row below it)
read -r -d '' layers <<'TABLE' || true
platform              | Core                      | -
platform/colorref.h   | Core Gui                  | platform
platform/dialogs      | Core Gui Widgets          | platform/*
platform/plugin       | Core Gui Widgets          | platform/*
core                  | Core                      | platform
display               | Core                      | -
protocol              | Core Network              | display platform
settings/record       | Core                      | platform
gtfs                  | Core                      | core platform
sound                 | Core                      | core platform
realtime              | Core Network              | core platform
sound/ui              | Core Gui Widgets          | sound core platform/*
help                  | Core Gui Widgets          | -
controls              | Core Gui Widgets          | display core platform/*
board                 | Core Gui Widgets          | display controls sound core platform/* settings/record
panel                 | Core Gui Widgets          | controls sound core platform/* settings/record
settings              | Core Gui Widgets          | controls sound core platform/* settings/record
mirror                | Core Gui Widgets Network  | protocol display board controls core platform/*
web                   | Core Network HttpServer WebSockets | protocol display platform
editor                | Core Gui Widgets          | gtfs controls core platform/* help
app                   | *                         | *
TABLE

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "${1:-$here/../../src}" && pwd)
qt=${2:-}
if [[ -z $qt ]]; then
  qt=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || true)
fi
if [[ ! -d $qt/QtCore ]]; then
  echo "check-layers: no Qt headers at '$qt' (give the folder that holds QtCore/)" >&2
  exit 2
fi

# Word splitting of the table and the rows must not expand "*".
set -f
declare -A qtAllowed rowsAllowed
while IFS='|' read -r row modules rows; do
  row=$(echo $row)
  [[ -z $row ]] && continue
  qtAllowed[$row]=" $(echo $modules) "
  rowsAllowed[$row]=" $(echo $rows) "
done <<<"$layers"

# Sets `row` to the row of a path relative to src, or empty.
findRow() {
  local path=$1
  row=
  while [[ -n $path && $path != . ]]; do
    if [[ -n ${qtAllowed[$path]+set} ]]; then
      row=$path
      return
    fi
    [[ $path == */* ]] && path=${path%/*} || path=
  done
}

mayInclude() { # from-row to-row
  local allowed=${rowsAllowed[$1]} entry
  [[ $1 == "$2" || $allowed == *" * "* || $allowed == *" $2 "* ]] && return 0
  for entry in $allowed; do
    [[ $entry == */\* && ($2 == "${entry%/\*}" || $2 == "${entry%\*}"*) ]] && return 0
  done
  return 1
}

declare -A moduleCache
# Sets `module` to the Qt module (Core, Gui, ...) an include comes from, or empty.
findModule() {
  local name=$1 candidate candidates
  if [[ -n ${moduleCache[$name]+set} ]]; then
    module=${moduleCache[$name]}
    return
  fi
  module=
  if [[ $name == Qt*/* && -d $qt/${name%%/*} ]]; then
    module=${name%%/*}
  elif [[ $name =~ ^Qt[A-Za-z]+$ && -e $qt/$name/$name ]]; then
    module=$name
  elif [[ $name == Q* ]]; then
    set +f
    candidates=("$qt"/Qt*/"$name")
    set -f
    for candidate in "${candidates[@]}"; do
      if [[ -f $candidate ]]; then
        module=${candidate%/*}
        module=${module##*/}
        break
      fi
    done
  fi
  module=${module#Qt}
  moduleCache[$name]=$module
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  dir=${rel%/*}
  [[ $dir == "$rel" ]] && dir=.
  findRow "$rel"
  fileRow=$row
  if [[ -z $fileRow ]]; then
    fail "src/$rel: src/$dir has no row in the layer table of tests/layers/check-layers.sh"
    continue
  fi
  while IFS=: read -r line inc; do
    name=${inc:1:${#inc}-2}
    target=
    if [[ ${inc:0:1} == '"' && -e $src/$dir/$name ]]; then
      target=$(realpath -m --relative-to="$src" "$src/$dir/$name")
    elif [[ -e $src/$name ]]; then
      target=$name
    fi
    if [[ -n $target ]]; then
      if [[ $target == ../* ]]; then
        fail "src/$rel:$line: includes $inc from outside src/"
        continue
      fi
      findRow "$target"
      if [[ -z $row ]]; then
        fail "src/$rel:$line: includes $inc, whose folder has no row in the layer table"
      elif ! mayInclude "$fileRow" "$row"; then
        fail "src/$rel:$line: includes $inc of $row; $fileRow may include:${rowsAllowed[$fileRow]}"
      fi
      continue
    fi
    findModule "$name"
    if [[ -z $module && $name == Q* && $name != */* ]]; then
      fail "src/$rel:$line: includes $inc, which no Qt module under $qt holds"
    elif [[ -n $module && ${qtAllowed[$fileRow]} != *" * "* && ${qtAllowed[$fileRow]} != *" $module "* ]]; then
      fail "src/$rel:$line: includes $inc of Qt$module; $fileRow may include Qt:${qtAllowed[$fileRow]}"
    fi
  done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' "$file" |
    sed -E 's/^([0-9]+):.*include[[:space:]]*/\1:/')
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if ((failures > 0)); then
  echo "check-layers: $failures include(s) against the layers" >&2
  exit 1
fi
echo "check-layers: every include under src/ keeps to its layer"
