#!/usr/bin/env bash
# DEVELOPERS.md's layering table has a row for every folder of the build's libraries and
# programs outside tests/, in an order where each row uses only rows above it, and each
# row's "may use" column is what the build gives: the folders the row reaches through
# the libraries it links (a library's parts go with it), in the table's order, then the
# Qt modules among them ("; Qt Core and Gui"). A build checks the rows of what it builds.
set -euo pipefail
layering="$1"
developers="$2"

declare -A reach=() qt=() is_part=()
declare -a built=()
while IFS=$'\t' read -r folder kind target folders outside; do
  if [ "$kind" = part ]; then is_part[$folder]=1; continue; fi
  case "$folder" in tests/*) continue ;; esac
  [ -n "${reach[$folder]+x}" ] || built+=("$folder")
  reach[$folder]="${reach[$folder]:-} $folders"
  for lib in $outside; do
    case "$lib" in Qt6::*) qt[$folder]="${qt[$folder]:-} ${lib#Qt6::}" ;; esac
  done
done < "$layering"

# The table's rows: folder and "may use" cell, in order.
declare -a rows=()
declare -A cell=() position=()
while IFS=$'\t' read -r folder uses; do
  position[$folder]=${#rows[@]}
  rows+=("$folder")
  cell[$folder]="$uses"
done < <(awk -F'|' '
  /^\| folder \| library \| holds \| may use \|/ { table = 1; next }
  table && !/^\|/ { exit }
  table && /^\|`/ || table && /^\| `/ {
    folder = $2; gsub(/[ `]/, "", folder); sub(/\/$/, "", folder)
    uses = $(NF - 1); gsub(/^ +| +$/, "", uses)
    print folder "\t" uses
  }' "$developers")

# "Core Gui Widgets" -> "Qt Core, Gui and Widgets"
qt_words() {
  local -a m=($(tr ' ' '\n' <<< "$1" | awk 'NF && !seen[$0]++'))
  local n=${#m[@]}
  if [ "$n" -eq 1 ]; then echo "Qt ${m[0]}"
  else echo "Qt $(IFS=,; echo "${m[*]:0:n-1}" | sed 's/,/, /g') and ${m[n-1]}"; fi
}

status=0
for folder in "${built[@]}"; do
  declare -a uses=() later=()
  for f in $(tr ' ' '\n' <<< "${reach[$folder]}" | awk 'NF && !seen[$0]++'); do
    [ "$f" = "$folder" ] || [ -n "${is_part[$f]:-}" ] && continue
    if [ -n "${position[$f]:-}" ]; then uses+=("${position[$f]} $f"); else later+=("$f"); fi
  done
  expected=$( { printf '%s\n' "${uses[@]}" | sort -n | cut -d' ' -f2; printf '%s\n' "${later[@]}"; } \
    | awk 'NF' | paste -sd, | sed 's/,/, /g')
  if [ -n "${qt[$folder]:-}" ]; then
    expected="${expected:+$expected; }$(qt_words "${qt[$folder]}")"
  fi
  if [ -z "${position[$folder]:-}" ]; then
    echo "DEVELOPERS.md: the layering table has no row for $folder/; add one whose \"may use\" is: $expected"
    status=1
    continue
  fi
  if [ "${cell[$folder]}" != "$expected" ]; then
    echo "DEVELOPERS.md: the row of $folder/ may use \"${cell[$folder]}\"; the build says: \"$expected\""
    status=1
  fi
  for entry in "${uses[@]}"; do
    if [ "${entry%% *}" -gt "${position[$folder]}" ]; then
      echo "DEVELOPERS.md: the row of $folder/ uses ${entry#* }, whose row is below it; move $folder/ below ${entry#* }/"
      status=1
    fi
  done
  unset uses later
done
for folder in "${rows[@]}"; do
  # A folder that this build's options leave out (the window, fuzz/) is checked by the
  # builds that have it.
  if [ -z "${reach[$folder]+x}" ] && [ ! -f "$(dirname "$developers")/$folder/CMakeLists.txt" ]; then
    echo "DEVELOPERS.md: the layering table has a row for $folder/, which no library or program of the build holds; remove it"
    status=1
  fi
done
exit $status
