#!/usr/bin/env bash
# korvel-cli records what a script plays as the window records a session: playing that
# recording again with --record writes the same file byte for byte and ends on the same
# page. Run in a scratch copy of a quest case whose script prints nothing but the page
# at its end.
#   record-again.sh CLI PROGRAM_DIR CASE_DIR [FILE]
# KORVEL_CLI_SWITCHES, when set, goes before korvel-cli's other arguments.
set -u
cli=$1 program_dir=$2 case_dir=$3 file=${4:-quest.pua}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$case_dir/." "$work"
cd "$work"
"$cli" ${KORVEL_CLI_SWITCHES-} --program-dir "$program_dir" --record first.cmd "$file" test.cmd >first.out 2>first.err
"$cli" ${KORVEL_CLI_SWITCHES-} --program-dir "$program_dir" --record second.cmd "$file" first.cmd >second.out 2>second.err
failed=0
[ -s first.cmd ] || { echo "FAIL: the script recorded nothing"; failed=1; }
cmp -s first.cmd second.cmd || { echo "FAIL: its replay recorded another script"; diff first.cmd second.cmd; failed=1; }
cmp -s first.out second.out || { echo "FAIL: its replay ends on another page"; diff first.out second.out | head -20; failed=1; }
[ "$failed" -eq 0 ] || { echo "--- recorded"; cat first.cmd; }
exit $failed
