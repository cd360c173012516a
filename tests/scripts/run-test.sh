#!/usr/bin/env bash
# scripts/run with stand-ins for dpkg-query (every package is there), nproc (as many
# cores as the case says), cmake and the player (each notes how it was called): the
# build asks for the two programs alone, with one job a core as far as the available
# memory holds them (about 1 GB a job), or KORVEL_JOBS; then the player starts on the
# demo quest.
# usage: run-test.sh SOURCE_DIR
set -euo pipefail
source="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/bin" "$work/build/app"
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "$CORES"\n' >"$work/bin/nproc"
printf '#!/bin/sh\necho "$*" >>"%s/cmake.log"\n' "$work" >"$work/bin/cmake"
printf '#!/bin/sh\necho "$*" >"%s/player.log"\n' "$work" >"$work/build/app/KorvelGUI"
chmod +x "$work/bin/"* "$work/build/app/KorvelGUI"

# The jobs of the last build scripts/run asked for, after checking what it built.
run() {
  rm -f "$work/cmake.log"
  env PATH="$work/bin:$PATH" KORVEL_BUILD_DIR="$work/build" DISPLAY=:0 "$@" "$source/scripts/run" >/dev/null
  local line
  line="$(grep -- '--build' "$work/cmake.log")" || fail "no build"
  [[ "$line" == "--build $work/build -j "*" --target KorvelGUI korvel-cli" ]] || fail "the build was: cmake $line"
  line="${line#*-j }"
  echo "${line%% *}"
}
# Jobs the available memory holds, at least one.
gigabytes_available() { awk '/^MemAvailable:/ { n = int($2 / (1024 * 1024)); print n < 1 ? 1 : n }' /proc/meminfo; }

jobs="$(run CORES=2)"
expected=2
[ "$(gigabytes_available)" -lt 2 ] && expected="$(gigabytes_available)"
[ "$jobs" = "$expected" ] || fail "two cores gave $jobs jobs"
grep -q "quests/demo/demo.pua" "$work/player.log" || fail "the player started with: $(cat "$work/player.log")"

before="$(gigabytes_available)"
jobs="$(run CORES=100000)"
after="$(gigabytes_available)"
[ "$jobs" -ge 1 ] && [ "$jobs" -le $((before > after ? before : after)) ] && [ "$jobs" -ge $((before < after ? before : after)) ] ||
  fail "100000 cores gave $jobs jobs with room for $before to $after"

[ "$(run CORES=2 KORVEL_JOBS=7)" = 7 ] || fail "KORVEL_JOBS=7 was not taken"
echo "passed"
