#!/usr/bin/env bash
# check-table.sh over small layering files and tables: each case's table must give
# exactly its message (none for a table that agrees with the build).
set -uo pipefail
check="$(dirname "$0")/check-table.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'a\tlibrary\tliba\ta\t\nb\tlibrary\tlibb\tb a a/part\tQt6::Core Qt6::Gui\na/part\tpart\tliba\ta/part a\t\nc\tprogram\tc\tc b a tests/support\tdl\n' \
  > "$work/layering.txt"
mkdir -p "$work/left-out" && touch "$work/left-out/CMakeLists.txt"

row() { echo "| \`$1/\` | \`lib$1\` | what $1 holds | $2 |"; }
table() { echo "| folder | library | holds | may use |"; echo "|---|---|---|---|"; cat; echo; echo "After the table."; }

status=0
expect() {
  local name="$1" want="$2"
  table > "$work/DEVELOPERS.md"
  got=$("$check" "$work/layering.txt" "$work/DEVELOPERS.md")
  rc=$?
  if [ "$got" != "$want" ] || { [ -z "$want" ] && [ $rc -ne 0 ]; } || { [ -n "$want" ] && [ $rc -eq 0 ]; }; then
    printf 'case %s: exit %s, said:\n%s\nwanted:\n%s\n' "$name" "$rc" "$got" "$want"
    status=1
  fi
}

{ row a ""; row b "a; Qt Core and Gui"; row c "a, b, tests/support"; row left-out "a"; } \
  | expect agrees ""
{ row a ""; row b "a"; row c "a, b, tests/support"; } \
  | expect wrong_cell 'DEVELOPERS.md: the row of b/ may use "a"; the build says: "a; Qt Core and Gui"'
{ row a ""; row b "a; Qt Core and Gui"; } \
  | expect missing_row 'DEVELOPERS.md: the layering table has no row for c/; add one whose "may use" is: a, b, tests/support'
{ row b "a; Qt Core and Gui"; row a ""; row c "b, a, tests/support"; } \
  | expect out_of_order 'DEVELOPERS.md: the row of b/ uses a, whose row is below it; move b/ below a/'
{ row a ""; row b "a; Qt Core and Gui"; row c "a, b, tests/support"; row gone "a"; } \
  | expect stale_row 'DEVELOPERS.md: the layering table has a row for gone/, which no library or program of the build holds; remove it'
exit $status
