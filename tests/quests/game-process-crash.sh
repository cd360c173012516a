#!/usr/bin/env bash
# A game's process that crashes (the quest sends its own process SIGSEGV): korvel-cli
# says which command it failed and how the process ended, ends with status 3, and its
# recording keeps every step before the crash.
#   game-process-crash.sh CLI PROGRAM_DIR CASE_DIR
set -u
cli=$1 program_dir=$2 case_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$case_dir/." "$work"
cd "$work"
# Under AddressSanitizer the game's process would report the signal itself and exit.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0" \
  "$cli" --game-process --record rec.cmd --program-dir "$program_dir" quest.pua test.cmd >stdout.txt 2>stderr.txt
actual=$?
failed=0
complain() { echo "FAIL: $*"; failed=1; }
[ "$actual" -eq 3 ] || complain "exit status $actual, wanted 3"
grep -qF "the game's process ended during FollowLink: killed by signal 11" stderr.txt ||
  complain "standard error does not say the process crashed"
grep -qx "click look" rec.cmd || complain "the recording lost the step before the crash"
! grep -q "click crash" rec.cmd || complain "the recording holds the step the crash cut short"
if [ "$failed" -ne 0 ]; then
  echo "--- standard error"; cat stderr.txt
  echo "--- recording"; cat rec.cmd
fi
exit $failed
