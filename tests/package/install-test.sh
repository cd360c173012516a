#!/usr/bin/env bash
# The Debian package on a clean Debian 12: packs this build tree with CPack, makes a
# minimal system with debootstrap, installs the package there with apt as a user would
# (its dependencies come from the mirror), then, as an ordinary user of that system, on
# an Xvfb display of the test's own: finds its documentation and manual pages, starts
# KorvelGUI from PATH and sees the intro page
# with its emblem, opens the demo quest given on the command line, loads its MIDI file
# and module through korvel-cli (their libraries are opened, not linked, so the
# package's dependencies name them by hand), opens a quest by its
# file type through gio, and finds the state file in the user's state folder, since the
# installed program's folder is not the user's to write; apt-get remove then leaves no
# folder of the program behind.
#
# usage: install-test.sh BUILD_DIR SOURCE_DIR
# Needs root (debootstrap, chroot, mounts) and Debian's mirror: KORVEL_DEBIAN_MIRROR and
# KORVEL_DEBIAN_SECURITY name others. Screenshots go to $KORVEL_SCREENSHOTS (else
# BUILD_DIR/screenshots/), each step's time to standard output.
set -euo pipefail

build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
mirror="${KORVEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
security="${KORVEL_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}"
shots="${KORVEL_SCREENSHOTS:-$build/screenshots}"
mkdir -p "$shots"

if [ -z "${KORVEL_PACKAGE_WORK:-}" ]; then
  [ "$(id -u)" -eq 0 ] || { echo "install-test.sh needs root: skipped"; exit 77; }
  work="$(mktemp -d /var/tmp/korvel-package-XXXXXX)"
  # The mounts live in a mount namespace of the test's own, so they go with it and the
  # folder is removed only once nothing of the host is mounted inside it.
  status=0
  KORVEL_PACKAGE_WORK="$work" unshare --mount --propagation private "$0" "$@" || status=$?
  rm -rf --one-file-system "$work"
  exit $status
fi

work="$KORVEL_PACKAGE_WORK"
root="$work/root"
started=$SECONDS
step() { echo "[$((SECONDS - started))s] $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
# Runs a command, showing its output only when it fails.
quiet() {
  local log="$work/step.log"
  "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "$*"; }
}

step "packing $build"
quiet cpack --config "$build/CPackConfig.cmake" -B "$work/deb"
deb="$(ls "$work"/deb/*.deb)"

step "debootstrap bookworm"
quiet debootstrap --variant=minbase bookworm "$root" "$mirror"
cat >"$root/etc/apt/sources.list" <<LIST
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
LIST
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --rbind /sys "$root/sys"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

step "apt-get update"
quiet in_root apt-get update
# The desktop the player joins: the MIME database and a program that opens files by type.
step "installing the test's desktop (shared-mime-info, gio)"
quiet in_root apt-get install -y shared-mime-info libglib2.0-bin desktop-file-utils
step "installing $(basename "$deb") with apt"
cp "$deb" "$root/tmp/"
quiet in_root apt-get install -y "/tmp/$(basename "$deb")"
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' korvel
for file in /usr/share/doc/korvel/copyright /usr/share/doc/korvel/changelog.gz \
  /usr/share/man/man1/KorvelGUI.1.gz /usr/share/man/man1/korvel-cli.1.gz; do
  in_root dpkg -L korvel | grep -qx "$file" || fail "the package holds no $file"
done
echo "packages on the system: $(in_root dpkg-query -W -f='.\n' | wc -l)"

quiet in_root useradd --create-home player
mkdir -p "$root/home/player/quests"
cp "$source/tests/package/quest/typed.pua" "$source/tests/package/quest/slot.sav" \
  "$root/home/player/quests/"
in_root chown -R player:player /home/player/quests

# The test's own display, numbered by Xvfb itself so that it meets no other.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=":$(head -1 "$work/display")"

# As the user, with what the web engine needs in a chroot without a GPU: its sandbox
# cannot make namespaces inside a chroot.
as_player() {
  chroot --userspec=player:player "$root" env -i HOME=/home/player USER=player \
    PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$display" LANG=C.UTF-8 \
    QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu "$@"
}
# Waits for a window whose name holds $1; prints its id.
window_named() {
  local id
  for _ in $(seq 300); do
    id="$(DISPLAY="$display" xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)" || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Saves the display as $1.png in the screenshot folder.
screenshot() { DISPLAY="$display" import -window root "$shots/$1.png"; }
# Pixels of the screenshot $1 near the emblem's gold: the intro page's links and
# borders hold about 1,500 of them, the emblem about 10,000 more.
gold_pixels() {
  convert "$shots/$1.png" -fuzz 12% -fill black +opaque '#b8822e' -fill white -opaque '#b8822e' \
    -format '%[fx:round(mean*w*h)]' info:
}
# Ends the window through its own exit key, so that the player writes its state.
close_window() {
  DISPLAY="$display" timeout 10 xdotool windowfocus --sync "$1" key ctrl+x 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.1; done
  kill "$2" 2>/dev/null || true
  fail "the window did not close at Ctrl+X"
}
settle() { sleep 2; }

step "KorvelGUI from PATH: the intro page"
[ "$(as_player sh -c 'command -v KorvelGUI')" = /usr/bin/KorvelGUI ] || fail "KorvelGUI is not on PATH"
as_player KorvelGUI >"$work/intro.log" 2>&1 &
gui=$!
pids+=($gui)
id="$(window_named 'Korvel GUI')" || fail "no window: $(cat "$work/intro.log")"
settle
screenshot package-intro
gold="$(gold_pixels package-intro)"
echo "emblem pixels: $gold"
[ "$gold" -ge 6000 ] || fail "the intro page shows no emblem ($gold gold pixels)"
close_window "$id" "$gui"
state="$root/home/player/.local/state/korvel/state.stat"
[ "$(stat -c %s "$state" 2>/dev/null)" = 16 ] || fail "no 16-byte state file in the user's state folder"
[ ! -e "$root/usr/share/korvel/state.stat" ] || fail "a state file in the installed folder"

step "the demo quest on the command line"
as_player KorvelGUI /usr/share/korvel/quests/demo/demo.pua >"$work/demo.log" 2>&1 &
gui=$!
pids+=($gui)
# The demo names its window itself, after the house.
id="$(window_named 'Старая усадьба')" || fail "the demo quest did not open: $(cat "$work/demo.log")"
settle
screenshot package-demo
close_window "$id" "$gui"

step "the demo's music through korvel-cli: the decoders' libraries, opened at run time, are there"
cat >"$root/home/player/quests/music.cmd" <<'SCRIPT'
lua m = main.sound("sounds/waltz.mid") t = main.sound("sounds/musicbox.mod")
lua pln("midi " .. (m.length > 0 and "loads" or "does not load") .. ", module " .. (t.length > 0 and "loads" or "does not load"))
expect midi loads, module loads
SCRIPT
as_player korvel-cli /usr/share/korvel/quests/demo/demo.pua /home/player/quests/music.cmd \
  >"$work/music.log" 2>&1 || fail "the demo's music: $(cat "$work/music.log")"
! grep -q 'did not load' "$work/music.log" || fail "the demo's music: $(cat "$work/music.log")"

step "file types and their program"
for pair in typed.pua:application/x-korvel-quest slot.sav:application/x-korvel-save; do
  info="$(as_player gio info -a standard::content-type "/home/player/quests/${pair%%:*}")"
  type="$(sed -n 's/^ *standard::content-type: //p' <<<"$info")"
  [ "$type" = "${pair#*:}" ] || fail "${pair%%:*} is of type '$type', not ${pair#*:}"
  app="$(as_player gio mime "${pair#*:}")"
  case "${app%%$'\n'*}" in *korvel.desktop) ;; *) fail "${pair#*:} opens with: $app" ;; esac
done

step "a quest opened by its file type (gio open)"
as_player gio open /home/player/quests/typed.pua >"$work/gio.log" 2>&1 ||
  fail "gio open: $(cat "$work/gio.log")"
# A file from the desktop, from a folder not played from before, asks first; Enter takes
# the default, No, and the quest plays in the sandbox.
box="$(window_named '^Korvel$')" || fail "gio open started no player, or it asked nothing: $(cat "$work/gio.log")"
settle
screenshot package-by-type-question
DISPLAY="$display" xdotool windowfocus --sync "$box" key --clearmodifiers Return
id="$(window_named 'typed.pua')" || fail "no game after the question: $(cat "$work/gio.log")"
settle
screenshot package-by-type
name="$(DISPLAY="$display" xdotool getwindowname "$id")"
case "$name" in *'[песочница]'* | *'[sandbox]'*) ;; *) fail "the quest opened by its type plays outside the sandbox: '$name'" ;; esac
gui="$(DISPLAY="$display" xdotool getwindowpid "$id")"
pids+=($gui)
close_window "$id" "$gui"

step "apt-get remove"
quiet in_root apt-get remove -y korvel
[ ! -e "$root/usr/share/korvel" ] || fail "apt-get remove left /usr/share/korvel: $(ls -A "$root/usr/share/korvel")"

step "passed"
