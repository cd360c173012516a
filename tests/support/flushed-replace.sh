#!/usr/bin/env bash
# Runs a command under strace and checks that a file it replaces, named by its last
# part, reached the disk whole: the temporary file renamed over it was flushed before
# the rename, and the folder was flushed after it.
#   flushed-replace.sh NAME [--copy DIR] -- COMMAND...
# --copy runs the command in a scratch copy of DIR. Exit status 77 (skipped) when
# strace cannot trace here.
set -u
name=$1 copy=''
shift
[ "$1" = --copy ] && { copy=$2; shift 2; }
[ "$1" = -- ] && shift
strace -qq -e trace=none true 2>/dev/null || { echo "strace cannot trace here"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
[ -z "$copy" ] || cp -R "$copy/." "$work/run"
# One log per thread (-ff), so that no call is split across lines. LeakSanitizer cannot
# run under ptrace: a sanitized build leaves the leak check to the test run itself.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
(cd "$work/run" && strace -f -ff -qq -o "$work/trace" \
  -e trace=open,openat,close,fsync,fdatasync,rename,renameat,renameat2 "$@") >"$work/out" 2>&1 ||
  { echo "FAIL: the command failed"; cat "$work/out"; exit 1; }

check='
function quoted(line, n,    i, rest, start) {
  rest = line
  for (i = 1; i <= n; ++i) {
    start = index(rest, "\"")
    if (start == 0) return ""
    rest = substr(rest, start + 1)
    value = substr(rest, 1, index(rest, "\"") - 1)
    rest = substr(rest, index(rest, "\"") + 1)
  }
  return value
}
function result(line) { sub(/.*= /, "", line); return line + 0 }
function folder(path) { if (path !~ /\//) return "."; sub(/\/[^\/]*$/, "", path); return path == "" ? "/" : path }
function plain(path) { if (path != "/") sub(/\/+$/, "", path); return path }
/^open(at)?\(/ { fd = result($0); opened[fd] = quoted($0, 1); flushed[fd] = 0 }
/^f(data)?sync\(/ {
  fd = $0; sub(/^[a-z]+\(/, "", fd); sub(/\).*/, "", fd)
  if (result($0) == 0) { done[opened[fd]] = 1; if (renamed && plain(opened[fd]) == plain(renamedIn)) ok = 1 }
}
/^rename(at2?)?\(/ {
  from = quoted($0, 1); to = quoted($0, 2)
  if ((to == name || to ~ ("/" name "$")) && result($0) == 0 && done[from]) { renamed = 1; renamedIn = folder(to) }
}
END { exit ok ? 0 : 1 }'
for log in "$work"/trace.*; do
  awk -v name="$name" "$check" "$log" && exit 0
done
echo "FAIL: no replacement of $name flushed before its rename with its folder flushed after it"
grep -hE "$name|fsync|O_DIRECTORY" "$work"/trace.* | head -40
exit 1
