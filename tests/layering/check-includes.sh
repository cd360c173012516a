#!/usr/bin/env bash
# Every folder includes headers only from itself and the folders of the libraries it
# links (LAYERING, the build's layering.txt), so the libraries link in one direction and
# no include cycle can form between them. The compiler holds to the same rule; this says
# it in words, before anything is compiled, and holds a library's parts apart
# (sound/decode knows nothing of output). A build checks the folders it builds.
set -euo pipefail
root="$1"
layering="$2"
declare -A allowed=()
while IFS=$'\t' read -r folder kind target reach outside; do
  case "$folder" in tests/*) continue ;; esac
  allowed[$folder]="${allowed[$folder]:-} $reach"
done < "$layering"
status=0
for folder in "${!allowed[@]}"; do
  for file in "$root/$folder"/*.h "$root/$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r included; do
      dir="${included%/*}"
      ok=0
      for a in ${allowed[$folder]}; do [ "$dir" = "$a" ] && ok=1; done
      if [ $ok -eq 0 ]; then
        echo "${file#$root/} includes $included: $folder may include only from$(tr ' ' '\n' <<< "${allowed[$folder]}" | sort -u | tr '\n' ' ' | sed 's/ $//')"
        status=1
      fi
    done < <(sed -n 's/^#include "\([a-z]*\/[^"]*\)".*/\1/p' "$file")
  done
done
# A folder with sources that no library or program of the build holds is a folder
# nobody placed, unless it has a CMakeLists.txt that this build's options leave out.
tops=$(printf '%s\n' "${!allowed[@]}" | cut -d/ -f1 | sort -u)
for dir in $(cd "$root" && find $tops \( -name '*.cpp' -o -name '*.h' \) -printf '%h\n' | sort -u); do
  [ -n "${allowed[$dir]:-}" ] || [ -f "$root/$dir/CMakeLists.txt" ] || { echo "$dir: in no library of the build (korvel_library in its CMakeLists.txt)"; status=1; }
done
exit $status
