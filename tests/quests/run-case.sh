#!/usr/bin/env bash
# Runs one quest case through korvel-cli in a scratch copy of its folder, so cases
# that write files (saves) leave the source tree alone and can run in parallel.
#   run-case.sh CLI PROGRAM_DIR CASE_DIR [--file F] [--copy DIR] [--lang L] [--status N] [--stderr TEXT]... [--absent F]...
#               [--transcript F] [--arg A]... [--skip-when TEXT]... [--under PROGRAM]
#               [--script F] [--stderr-lacks TEXT]...
# Each --arg goes to korvel-cli as it is (--arg --sandbox); --script runs F of the case
# folder in place of test.cmd.
# KORVEL_CLI_SWITCHES, when set, goes before korvel-cli's other arguments (--game-process).
# --lang gives the program's own words (ru unless given), whatever the desk's locale.
# --copy puts the files of DIR (a whole quest) into the scratch folder beside the case's.
# A file stdout-has.txt in the case folder lists texts the output must contain, one a line.
# --transcript has korvel-cli write its transcript to F; when the case folder holds
# F.expected, the transcript must be that file byte for byte.
# --arg passes A to korvel-cli before the file. --skip-when skips the case (status 77)
# when standard error has TEXT: what korvel-cli says when the machine lacks what the
# case shows. --under runs korvel-cli as PROGRAM's arguments (status 77 from it: skipped).
set -u
cli=$1 program_dir=$2 case_dir=$3
shift 3
file=quest.pua copy='' lang=ru status=0 stderr_wanted=() stderr_unwanted=() absent=() transcript=() args=() skip_when=() under=() script=test.cmd
while [ $# -gt 0 ]; do
  case $1 in
    --file) file=$2 ;;
    --copy) copy=$2 ;;
    --lang) lang=$2 ;;
    --status) status=$2 ;;
    --stderr) stderr_wanted+=("$2") ;;
    --stderr-lacks) stderr_unwanted+=("$2") ;;
    --script) script=$2 ;;
    --absent) absent+=("$2") ;;
    --transcript) transcript=(--transcript "$2") ;;
    --arg) args+=("$2") ;;
    --skip-when) skip_when+=("$2") ;;
    --under) under=("$2") ;;
    *) echo "run-case.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -z "$copy" ] || cp -R "$copy/." "$work"
cp -R "$case_dir/." "$work"
cd "$work"
"${under[@]+"${under[@]}"}" "$cli" ${KORVEL_CLI_SWITCHES-} --program-dir "$program_dir" --lang "$lang" "${transcript[@]+"${transcript[@]}"}" \
  "${args[@]+"${args[@]}"}" "$file" "$script" >stdout.txt 2>stderr.txt
actual=$?
if [ ${#under[@]} -gt 0 ] && [ "$actual" -eq 77 ]; then cat stdout.txt; exit 77; fi
for text in "${skip_when[@]+"${skip_when[@]}"}"; do
  if grep -qF -- "$text" stderr.txt; then
    echo "skipped: $(grep -F -- "$text" stderr.txt)"
    exit 77
  fi
done

failed=0
complain() { echo "FAIL: $*"; failed=1; }
[ "$actual" -eq "$status" ] || complain "exit status $actual, wanted $status"
for text in "${stderr_wanted[@]+"${stderr_wanted[@]}"}"; do
  grep -qF -- "$text" stderr.txt || complain "standard error lacks: $text"
done
for text in "${stderr_unwanted[@]+"${stderr_unwanted[@]}"}"; do
  ! grep -qF -- "$text" stderr.txt || complain "standard error has: $text"
done
if [ -e stdout-has.txt ]; then
  while IFS= read -r text; do
    grep -qF -- "$text" stdout.txt || complain "standard output lacks: $text"
  done < stdout-has.txt
fi
if [ ${#transcript[@]} -gt 0 ] && [ -e "${transcript[1]}.expected" ]; then
  cmp -s "${transcript[1]}" "${transcript[1]}.expected" ||
    { complain "the transcript differs from ${transcript[1]}.expected"; diff "${transcript[1]}.expected" "${transcript[1]}"; }
fi
for f in "${absent[@]+"${absent[@]}"}"; do
  [ ! -e "$f" ] || complain "$f exists"
done
if [ "$failed" -ne 0 ] || [ "$status" -eq 0 -a -s stderr.txt ]; then
  echo "--- standard error"; cat stderr.txt
  echo "--- standard output"; cat stdout.txt
fi
exit $failed
