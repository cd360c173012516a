#!/bin/sh
# Runs a command in a network of its own, so that a test can hear everything the web
# engine sends: the loopback device, one more device with an address outside 127/8 and
# the default route (peer connections gather nothing on a machine without one), and a
# resolver at 127.0.0.1:53 that nothing answers unless the test listens there. The
# display is still reached through its socket file (an Xvfb with -nolisten tcp).
set -eu
if [ "${KORVEL_TEST_RESOLVER:-}" != "127.0.0.1" ]; then
  export KORVEL_TEST_RESOLVER=127.0.0.1
  # A user namespace where the kernel allows one; as root, the two namespaces alone.
  unshare -rnm true 2>/dev/null && exec unshare -rnm "$0" "$@"
  exec unshare -nm "$0" "$@"
fi
ip link set lo up
ip link add korvel0 type veth peer name korvel1
ip link set korvel0 up
ip link set korvel1 up
ip addr add 198.51.100.7/24 dev korvel0
ip route add default dev korvel0
conf=$(mktemp)
printf 'nameserver 127.0.0.1\noptions timeout:1 attempts:1\n' >"$conf"
mount --bind "$conf" /etc/resolv.conf
rm -f "$conf"
exec "$@"
