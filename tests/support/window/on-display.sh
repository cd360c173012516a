#!/bin/sh
# Runs a window test on the display CTest gave it (RESOURCE_GROUPS displays:1): the id is
# the display's number, or "inherited" for the one ctest itself runs under. Listing the
# cases, outside any test, keeps the display it was given too.
set -eu
given="${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}"
id="${given#id:}"
id="${id%%,*}"
if [ -n "$given" ] && [ "$id" != "inherited" ]; then
  export DISPLAY=":$id"
fi
exec "$@"
