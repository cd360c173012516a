#!/usr/bin/env bash
# Every folder includes headers only from itself and the folders below it, so the
# libraries link in one direction and no include cycle can form between them.
set -euo pipefail
root="$1"
declare -A allowed=(
  [base]="base"
  [luabind]="luabind"
  [luabind/qt]="luabind luabind/qt"
  [sound]="base sound sound/silent sound/openal"
  [sound/decode]="base sound/decode"
  [sound/silent]="base sound sound/decode sound/silent"
  [sound/openal]="base sound sound/decode sound/openal"
  [page]="base page"
  [page/view]="base page page/view"
  [runtime]="base luabind page sound runtime"
  [input]="base luabind page sound runtime input"
  [input/qt]="base luabind page sound runtime input input/qt"
  [app/core]="base luabind page sound runtime input app/core"
  [app/options]="base app/options"
  [app/published]="base luabind luabind/qt page sound runtime app/published"
  [app/game]="base luabind page sound runtime input app/core app/game"
  [app/cli]="base luabind luabind/qt page sound runtime app/core app/game app/options app/published app/cli"
  [app/gui]="base luabind luabind/qt page page/view sound runtime input/qt app/core app/game app/options app/published app/gui"
  [fuzz]="base luabind page sound sound/decode runtime input app/core tests/support fuzz"
)
status=0
for folder in "${!allowed[@]}"; do
  for file in "$root/$folder"/*.h "$root/$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r included; do
      dir="${included%/*}"
      ok=0
      for a in ${allowed[$folder]}; do [ "$dir" = "$a" ] && ok=1; done
      if [ $ok -eq 0 ]; then
        echo "${file#$root/} includes $included: $folder may include only from ${allowed[$folder]}"
        status=1
      fi
    done < <(sed -n 's/^#include "\([a-z]*\/[^"]*\)".*/\1/p' "$file")
  done
done
# A folder with sources that the table does not know is a folder nobody placed.
for dir in $(cd "$root" && find base luabind sound page runtime input app fuzz -name '*.cpp' -printf '%h\n' | sort -u); do
  [ -n "${allowed[$dir]:-}" ] || { echo "$dir: not in the layering table"; status=1; }
done
exit $status
