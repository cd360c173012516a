#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the programs land in bin/, their files in
# share/korvel/ with the desktop's entry, file types and icons, the documentation in
# share/doc/korvel/ and a manual page for each program that names every option its
# --help does; the installed korvel-cli, which has no intro page beside it, finds the
# intro page and the save module in ../share/korvel/, and the demo quest plays from
# there; the installed window, closed, writes its state file into the state folder and
# not into its own folder, which it may write as root.
# usage: installed-tree.sh BUILD_DIR SOURCE_DIR [--gui]   (--gui: the window was built)
set -euo pipefail
build="$1"
source="$2"
gui="${3:-}"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" || { cat "$prefix/install.log"; fail "install"; }
programs=(korvel-cli)
[ "$gui" = --gui ] && programs+=(KorvelGUI)
files=(bin/korvel-cli share/korvel/intro/intro.htm share/korvel/intro/intro.en.htm share/korvel/intro/emblem.png
  share/korvel/modules/save.mmod share/korvel/quests/demo/demo.pua
  share/doc/korvel/copyright share/doc/korvel/changelog.gz share/doc/korvel/README.md.gz)
[ "$gui" = --gui ] && files+=(bin/KorvelGUI share/applications/korvel.desktop
  share/mime/packages/korvel.xml share/icons/hicolor/scalable/apps/korvel.svg
  share/icons/hicolor/48x48/apps/korvel.png)
for program in "${programs[@]}"; do files+=("share/man/man1/$program.1.gz"); done
for file in "${files[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ ! -e "$prefix/bin/intro" ] || fail "program files in bin/"

# The documentation: copyright in Debian's machine-readable form, a changelog of this
# version, manual pages in step with the programs' options.
head -1 "$prefix/share/doc/korvel/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in Debian's machine-readable format"
version="$("$prefix/bin/korvel-cli" --version | awk '{ print $2 }')"
zcat "$prefix/share/doc/korvel/changelog.gz" | head -1 | grep -q "^korvel ($version) " ||
  fail "the changelog does not begin with version $version"
for program in "${programs[@]}"; do
  page="$(zcat "$prefix/share/man/man1/$program.1.gz" | sed 's/\\-/-/g')"
  for option in $("$prefix/bin/$program" --help | grep -oE '^  (-[a-z?], )*-[-a-z0-9]+' | grep -oE '[-][-a-z0-9]+$'); do
    grep -qe "$option" <<<"$page" || fail "the manual page of $program does not name $option"
  done
done

cp "$source/tests/package/installed/modules.pua" "$prefix/"
cd "$prefix"
ALSOFT_DRIVERS=null "$prefix/bin/korvel-cli" --lang ru modules.pua "$source/tests/package/installed/check.txt" >/dev/null ||
  fail "the installed korvel-cli did not find its intro page and modules"
# The demo quest from its installed folder: its first page and its picture.
printf 'expect \xf3\xf1\xe0\xe4\xfc\xe1\n' >demo.txt
out="$(ALSOFT_DRIVERS=null "$prefix/bin/korvel-cli" "$prefix/share/korvel/quests/demo/demo.pua" demo.txt)" ||
  fail "the installed demo quest"
grep -q 'demo.png' <<<"$out" || fail "the demo quest's page shows no picture"

[ "$gui" = --gui ] || exit 0
# The window on an Xvfb display of the test's own, numbered by Xvfb itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$prefix/display" >"$prefix/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$prefix"' EXIT
for _ in $(seq 100); do [ -s "$prefix/display" ] && break; sleep 0.1; done
[ -s "$prefix/display" ] || fail "Xvfb did not start: $(cat "$prefix/xvfb.log")"
export DISPLAY=":$(head -1 "$prefix/display")"
XDG_STATE_HOME="$prefix/state" QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
  ALSOFT_DRIVERS=null "$prefix/bin/KorvelGUI" >"$prefix/gui.log" 2>&1 &
player=$!
window=""
for _ in $(seq 200); do
  window="$(xdotool search --pid "$player" --name 'Korvel GUI' 2>/dev/null | head -1)" || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the installed window did not open: $(cat "$prefix/gui.log")"
sleep 1
timeout 10 xdotool windowfocus --sync "$window" key ctrl+x 2>/dev/null || true
for _ in $(seq 100); do kill -0 "$player" 2>/dev/null || break; sleep 0.1; done
kill -0 "$player" 2>/dev/null && { kill "$player"; fail "the window did not close at Ctrl+X"; }
[ "$(stat -c %s "$prefix/state/korvel/state.stat" 2>/dev/null)" = 16 ] ||
  fail "no 16-byte state file in the state folder: $(cat "$prefix/gui.log")"
[ ! -e "$prefix/share/korvel/state.stat" ] || fail "a state file in the installed folder"
