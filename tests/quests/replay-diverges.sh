#!/usr/bin/env bash
# A journal replayed after a file the quest reads was changed outside: korvel-cli stops at
# the first page that differs, says at which line, and fails.
#   replay-diverges.sh CLI PROGRAM_DIR CASE_DIR CHANGED_FILE NEW_TEXT LINE
# KORVEL_CLI_SWITCHES, when set, goes before korvel-cli's other arguments.
set -u
cli=$1 program_dir=$2 case_dir=$3 changed=$4 text=$5 line=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$case_dir/." "$work"
cd "$work"
"$cli" ${KORVEL_CLI_SWITCHES-} --program-dir "$program_dir" --record journal.txt quest.pua test.cmd >first.out 2>first.err || {
  echo "FAIL: the first run failed"; cat first.err; exit 1; }
printf '%b\n' "$text" > "$changed"
"$cli" ${KORVEL_CLI_SWITCHES-} --program-dir "$program_dir" quest.pua journal.txt >second.out 2>second.err
status=$?
failed=0
[ "$status" -eq 1 ] || { echo "FAIL: the replay ended with status $status, not 1"; failed=1; }
grep -q "^line $line: the page is not the one the journal recorded" second.err ||
  { echo "FAIL: the replay did not stop at line $line"; failed=1; }
[ "$failed" -eq 0 ] || { cat second.err; echo "--- journal"; cat -n journal.txt; }
exit $failed
