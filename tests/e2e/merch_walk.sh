#!/usr/bin/env bash
# The merchandise item editor in a real terminal, from the menu on the demo store: an item added
# in the cell offered, edited and stepped to the next item with [F6], removed with Y, back at
# the menu with the token 10; then entered from the rentals stand-in, whose Esc line it shows
# and to which it returns. Afterwards the counters must agree with a recount of the file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu --no-printer merch rent

echo "the menu starts MERCH"
e2e_start_menu
e2e_type "5"
e2e_wait_for "EDIT MERCHANDISE ITEMS MENU"
e2e_wait_for "[Esc] - Return to EDIT INVENTORY MENU"
e2e_wait_for "Items on File:"

echo "add: the offered cell, a description, Esc saves"
e2e_type "1"
e2e_wait_for "Enter the NUMBER you wish to assign to the new item"
number=$(e2e_screen | sed -n 's/.*new item (18001-[0-9]*):.\(18[0-9][0-9][0-9]\).*/\1/p' | head -1)
[ -n "$number" ] || { echo "FAIL: no number offered" >&2; e2e_screen >&2; exit 1; }
echo "offered $number"
e2e_keys Enter
e2e_wait_for "EDIT MERCHANDISE ITEM NUMBER $number"
e2e_wait_for " PAGE 1 OF 2"
e2e_type "walk item"
e2e_keys Enter
e2e_wait_for "DESCRIPTION: WALK ITEM"
e2e_keys Escape
e2e_wait_for "Enter the NUMBER you wish to assign to the new item"
e2e_keys Escape
e2e_wait_for "EDIT MERCHANDISE ITEMS MENU"

echo "edit: the item, then [F6] to the next one"
e2e_type "2"
e2e_wait_for "Enter NUMBER of item to edit"
e2e_type "$number"
e2e_keys Enter
e2e_wait_for "EDIT MERCHANDISE ITEM NUMBER $number"
e2e_wait_for "DESCRIPTION:█WALK ITEM"
e2e_keys F6
e2e_expect_absent "WALK ITEM"
e2e_keys Escape
e2e_wait_for "Enter NUMBER of item to edit"
e2e_keys Escape
e2e_wait_for "EDIT MERCHANDISE ITEMS MENU"

echo "remove: the item, confirmed with Y"
e2e_type "3"
e2e_wait_for "Enter NUMBER of item to remove"
e2e_type "$number"
e2e_keys Enter
e2e_wait_for "Do you wish to remove the above item (Y/N)?"
e2e_wait_for "DESCRIPTION: WALK ITEM"
e2e_type "y"   # Caps Lock is on: a plain key gives the capital
e2e_wait_for "Enter NUMBER of item to remove"
e2e_keys Escape
e2e_wait_for "EDIT MERCHANDISE ITEMS MENU"
e2e_keys Escape
e2e_wait_for "QDN PLUS - BACK OFFICE MENU" 15
e2e_wait_for "Returned from MERCH"

echo "from the rentals stand-in: its Esc line, and Esc goes back there"
e2e_keys F8
e2e_wait_for "Merchandise item editor (MERCH)"
e2e_type "2"
e2e_wait_for "EDIT MERCHANDISE ITEMS MENU"
e2e_wait_for "[Esc] - Return to RENTALS & SALES MENU"
e2e_keys Escape
e2e_wait_for "Merchandise item editor (MERCH)" 15
e2e_type "1"
e2e_wait_for "QDN PLUS - BACK OFFICE MENU" 15
e2e_leave_suite

echo "the counters agree with a recount of the item file"
"$bin/merch_worker" --recount "$work/store" || { echo "FAIL: the recount disagrees" >&2; exit 1; }
echo "PASS"
