#!/usr/bin/env bash
# Fails when docs/architecture.md's table of targets or of layers says other than the build: every
# target under src/ (and nubara_strict) has its row, with the libraries it links publicly (for an
# executable, all it links; what a row's Links column puts in parentheses is private and not
# compared), and the table of layers is src/layers.txt, the one check-layers.sh enforces, row for row.
# Given a README, its table of folders names every folder of src/layers.txt and no other.
#
# check-architecture-doc.sh ARCHITECTURE_MD TARGETS_TSV LAYERS_TXT [README_MD]
set -euo pipefail
set -f
doc=$1
targets=$2
layerTable=$3
readme=${4:-}
failed=0

# The rows of the markdown table that follows the heading, as lines of cells split by "|".
tableAfter() {
  awk -v heading="$1" '
    $0 == heading { inSection = 1; next }
    inSection && /^## / { exit }
    inSection && /^\|/ { rows++; if (rows > 2) print }
  ' "$doc"
}
words() { tr ',' ' ' <<<"$1" | tr -s ' ' '\n' | sed '/^$/d;/^-$/d' | sort | tr '\n' ' '; }

declare -A documented
while IFS='|' read -r _ name _ _ links _; do
  name=$(grep -o '`[^`]*`' <<<"$name" | head -1 | tr -d '`')
  links=$(sed 's/([^)]*)//g' <<<"$links")
  documented[$name]=$(words "$links")
done < <(tableAfter '## Targets')

declare -A built
while IFS=$'\t' read -r name _ links; do
  built[$name]=1
  if [[ -z ${documented[$name]+set} ]]; then
    echo "architecture.md: target $name has no row in the table of targets"
    failed=1
  elif [[ ${documented[$name]} != "$(words "$links")" ]]; then
    echo "architecture.md: $name links '$(words "$links")' but its row says '${documented[$name]}'"
    failed=1
  fi
done <"$targets"
for name in "${!documented[@]}"; do
  if [[ -z ${built[$name]+set} ]]; then
    echo "architecture.md: the table of targets has $name, which the build does not make"
    failed=1
  fi
done

# The layer table: "row | modules | rows" in both, the doc's cells comma-separated with "any" for "*".
normalise() { sed 's/`//g; s/,/ /g; s/\bany\b/*/g; s/(base)//' | tr -s ' '; }
docLayers=$(tableAfter '## Who may use whom' | awk -F'|' '{ print $2 "|" $3 "|" $4 }' | normalise |
  sed 's/^ //; s/ | /|/g; s/ |/|/g; s/| /|/g; s/ $//')
tableLayers=$(grep -v '^[[:space:]]*#' "$layerTable" | sed '/^[[:space:]]*$/d' | normalise |
  sed 's/^ //; s/ | /|/g; s/ |/|/g; s/| /|/g; s/ $//')
if [[ $docLayers != "$tableLayers" ]]; then
  echo "architecture.md: the table of layers differs from src/layers.txt:"
  diff <(echo "$tableLayers") <(echo "$docLayers") || true
  failed=1
fi

if [[ -n $readme ]]; then
  folders=$(grep -v '^[[:space:]]*#' "$layerTable" | awk -F'|' '{ gsub(/ /, "", $1); if ($1 != "" && $1 !~ /\//) print "src/" $1 }' | sort)
  listed=$(grep -o '^| `src/[a-z]*`' "$readme" | sed 's/^| `//; s/`$//' | sort)
  if [[ $folders != "$listed" ]]; then
    echo "README.md: the table of folders differs from src/layers.txt:"
    diff <(echo "$folders") <(echo "$listed") || true
    failed=1
  fi
fi
exit $failed
