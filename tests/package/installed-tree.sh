#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the programs land in bin/, their files in
# share/korvel/ with the desktop's entry, file types and icons; the installed
# korvel-cli, which has no intro page beside it, finds the intro page and the save
# module in ../share/korvel/, and the demo quest plays from there.
# usage: installed-tree.sh BUILD_DIR SOURCE_DIR [--gui]   (--gui: the window was built)
set -euo pipefail
build="$1"
source="$2"
gui="${3:-}"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" || { cat "$prefix/install.log"; fail "install"; }
files=(bin/korvel-cli share/korvel/intro/intro.htm share/korvel/intro/emblem.png
  share/korvel/modules/save.mmod share/korvel/quests/demo/demo.pua)
[ "$gui" = --gui ] && files+=(bin/KorvelGUI share/applications/korvel.desktop
  share/mime/packages/korvel.xml share/icons/hicolor/scalable/apps/korvel.svg
  share/icons/hicolor/48x48/apps/korvel.png)
for file in "${files[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ ! -e "$prefix/bin/intro" ] || fail "program files in bin/"

cp "$source/tests/package/installed/modules.pua" "$prefix/"
cd "$prefix"
ALSOFT_DRIVERS=null "$prefix/bin/korvel-cli" modules.pua "$source/tests/package/installed/check.txt" >/dev/null ||
  fail "the installed korvel-cli did not find its intro page and modules"
# The demo quest from its installed folder: its first page and its picture.
printf 'expect \xf3\xf1\xe0\xe4\xfc\xe1\n' >demo.txt
out="$(ALSOFT_DRIVERS=null "$prefix/bin/korvel-cli" "$prefix/share/korvel/quests/demo/demo.pua" demo.txt)" ||
  fail "the installed demo quest"
grep -q 'demo.png' <<<"$out" || fail "the demo quest's page shows no picture"
