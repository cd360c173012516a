#!/usr/bin/env bash
# Each fuzz target leaves nothing in the temporary folder: after the runs it was asked
# for (libFuzzer's exit), killed outright (SIGKILL), or ended by libFuzzer's crash
# handler (SIGABRT, as an abort found in an input is handled).
#   scratch-folders.sh CORPUS_DIR FUZZ_BINARY...
set -u
corpus=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Waits up to 5 s for the folder to be empty: the sweeper goes a moment after the target.
empty_soon() {
  for _ in $(seq 50); do
    [ -z "$(ls -A "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

run() {  # run NAME MODE BINARY: runs the target in a temporary folder of its own
  local name=$1 mode=$2 bin=$3 tmp="$work/$1-$2"
  # New inputs go to $tmp.found, the seeds stay as they are.
  mkdir -p "$tmp" "$tmp.found" "$work/artifacts"
  if [ "$mode" = exit ]; then
    TMPDIR=$tmp "$bin" -runs=100 -artifact_prefix="$work/artifacts/" "$tmp.found" "$corpus/$name" >"$tmp.log" 2>&1 ||
      { echo "FAIL: $name -runs=100 gave status $?"; cat "$tmp.log"; failed=1; }
  else
    TMPDIR=$tmp "$bin" -runs=-1 -artifact_prefix="$work/artifacts/" "$tmp.found" "$corpus/$name" >"$tmp.log" 2>&1 &
    local pid=$!
    # Once the target has made its folder (on its first input), it is ended.
    for _ in $(seq 100); do [ -n "$(ls -A "$tmp")" ] && break; sleep 0.1; done
    [ -n "$(ls -A "$tmp")" ] || { echo "FAIL: $name made no scratch folder"; failed=1; }
    kill -"$mode" "$pid"
    wait "$pid"
  fi
  # After an exit the folder is gone at once; after a kill the sweeper may take a moment.
  if { [ "$mode" = exit ] && [ -n "$(ls -A "$tmp")" ]; } || ! empty_soon "$tmp"; then
    echo "FAIL: $name after $mode left: $(ls -A "$tmp")"
    failed=1
  fi
}

for bin in "$@"; do
  name=$(basename "$bin")
  name=${name#fuzz_}
  for mode in exit KILL ABRT; do run "$name" "$mode" "$bin"; done
done
exit $failed
