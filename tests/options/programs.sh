#!/usr/bin/env bash
# Each front end as a process: help and version print and exit 0, a bad option is one
# line on standard error with status 2, a folder given as the file leaves the intro
# page. Nothing here needs a display: the window never opens for these.
#   programs.sh PROGRAM...
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder.pua"
echo text >"$work/text.cmd"
failed=0
complain() { echo "FAIL: $*"; failed=1; }

# expect STATUS STDOUT_START STDERR_PART PROGRAM ARG...: the status, how standard output
# begins ("" for nothing at all, "-" for anything) and a text standard error holds ("" for
# nothing at all).
expect() {
  local status=$1 out=$2 err=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$work/out" 2>"$work/err" </dev/null
  local actual=$?
  [ "$actual" -eq "$status" ] || complain "$*: status $actual, wanted $status"
  if [ "$out" = - ]; then
    :
  elif [ -z "$out" ]; then
    [ ! -s "$work/out" ] || complain "$*: wrote to standard output: $(head -c 200 "$work/out")"
  else
    [ "$(head -c ${#out} "$work/out")" = "$out" ] || complain "$*: standard output begins $(head -c 80 "$work/out")"
  fi
  if [ -z "$err" ]; then
    [ ! -s "$work/err" ] || complain "$*: wrote to standard error: $(cat "$work/err")"
  else
    grep -qF -- "$err" "$work/err" || complain "$*: standard error lacks $err: $(cat "$work/err")"
  fi
}

# A bad command line: exactly one line, naming the fault and the way to help.
one_line_error() {
  local program=$1 name=$2
  shift 2
  expect 2 "" "$name: " "$program" "$@"
  [ "$(wc -l <"$work/err")" -eq 1 ] || complain "$program $*: $(wc -l <"$work/err") lines on standard error"
  grep -qF -- "$name --help" "$work/err" || complain "$program $*: no hint of --help"
}

for program in "$@"; do
  name=$(basename "$program")
  for help in "-6days --help" "--help q.pua" -? -h --help; do
    # shellcheck disable=SC2086
    expect 0 "usage: $name " "" "$program" $help
  done
  grep -qF -- "-6days" "$work/out" || complain "$name --help does not name -6days"
  for version in --version -v; do
    expect 0 "$name " "" "$program" $version
    grep -qxE -- "$name [0-9]+\.[0-9]+(\.[0-9]+)?" "$work/out" || complain "$name $version: $(cat "$work/out")"
  done
  one_line_error "$program" "$name" --frobnicate
  one_line_error "$program" "$name" --help --frobnicate
  one_line_error "$program" "$name" -x
  one_line_error "$program" "$name" -6DAYS
  one_line_error "$program" "$name" --6days
  one_line_error "$program" "$name" --lang de
done

# korvel-cli with a folder for its file: said so, and the script runs on the intro page.
cli=$1
expect 0 - "is a folder, not a file: the intro page stays" "$cli" "$work/folder.pua" "$work/text.cmd"
grep -qF "Korvel" "$work/out" || complain "korvel-cli with a folder: no intro page: $(head -c 200 "$work/out")"
one_line_error "$cli" korvel-cli
one_line_error "$cli" korvel-cli a b c
exit $failed
