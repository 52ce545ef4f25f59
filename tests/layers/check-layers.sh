#!/usr/bin/env bash
# Fails when a file under src/ includes a header its layer may not use: a Qt module outside its row,
# or a project folder outside its row; when a file's folder has no row; when a row names nothing under
# src/; and when a row may include a row that is not above it. The table is SRC_DIR/layers.txt.
#
# check-layers.sh [SRC_DIR [QT_HEADERS_DIR]]
set -euo pipefail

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

table=$src/layers.txt
if [[ ! -f $table ]]; then
  echo "check-layers: no layer table at $table" >&2
  exit 2
fi

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

# Word splitting of the table and the rows must not expand "*".
set -f
declare -A qtAllowed rowsAllowed
rowOrder=()
while IFS='|' read -r row modules rows; do
  [[ $row == \#* ]] && continue
  row=$(echo $row)
  [[ -z $row ]] && continue
  qtAllowed[$row]=" $(echo $modules) "
  rowsAllowed[$row]=" $(echo $rows) "
  rowOrder+=("$row")
done <"$table"

# Every row names a folder or file of src/ and may include, of the other folders, only rows before it, so
# the table's order is one in which each folder is built after what it uses.
declare -A before
for row in "${rowOrder[@]}"; do
  [[ -e $src/$row ]] || fail "src/layers.txt: the row $row names nothing under src/"
  for entry in ${rowsAllowed[$row]}; do
    [[ $entry == - || $entry == \* ]] && continue
    used=()
    if [[ $entry == */\* ]]; then
      for other in "${rowOrder[@]}"; do
        [[ $other == "${entry%/\*}" || $other == "${entry%\*}"* ]] && used+=("$other")
      done
      ((${#used[@]} > 0)) || fail "src/layers.txt: $row may include $entry, which names no row"
    else
      used=("$entry")
    fi
    for other in "${used[@]}"; do
      [[ ${other%%/*} == "${row%%/*}" ]] && continue
      [[ -n ${before[$other]+set} ]] || fail "src/layers.txt: $row may include $other, which is no row before it"
    done
  done
  before[$row]=1
done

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

while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  dir=${rel%/*}
  [[ $dir == "$rel" ]] && dir=.
  findRow "$rel"
  fileRow=$row
  if [[ -z $fileRow ]]; then
    fail "src/$rel: src/$dir has no row in src/layers.txt"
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
  echo "check-layers: $failures fault(s) against the layers" >&2
  exit 1
fi
echo "check-layers: every include under src/ keeps to its layer"
