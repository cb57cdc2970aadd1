#!/usr/bin/env bash
# The menu in a real terminal, on a store of its own named by --settings: a program started
# from it (the field check, installed as CUSLABEL) comes back and its token is shown; the
# rentals stand-in is entered and left, its missing merchandise editor shows the error screen;
# a missing program shows the error screen naming it and Enter returns to the menu; Esc leaves
# the suite and the hand-over file goes with it.
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

work=$(mktemp -d)
trap 'e2e_stop; rm -rf "$work"' EXIT
mkdir -p "$work/store/data" "$work/programs" "$work/tmp"

# The store's configuration files with the right number of items and nothing else.
items() {  # count value
  local i
  for ((i = 0; i < $1; i++)); do echo "$2"; done
}
data=$work/store/data
{ echo '"ROUND TRIP VIDEO"'; items 124 '"COMPANY"'; items 20 0; } >"$data/COMPANY.DTA"
items 25 '"DAILY"' >"$data/DAILY.DTA"
items 1688 0 >"$data/PRICES.DTA"
items 208 '"OPTION"' >"$data/OPTIONS.DTA"

# The program directory: the menu itself, a stand-in and a tool in place of CUSLABEL.
ln -s "$bin/menu" "$work/programs/menu"
ln -s "$bin/rent" "$work/programs/rent"
ln -s "$bin/fieldcheck" "$work/programs/cuslabel"
cat >"$work/store/store.conf" <<CONF
# paths relative to this file
data_directory = data
program_directory = ../programs
rentals_directory = ../programs
printer = file:PRINTER.OUT
CONF
cat >"$work/run.sh" <<RUN
cd "$work" || exit 1
unset QDN_HANDOVER QDN_SETTINGS XDG_RUNTIME_DIR
export TMPDIR="$work/tmp"
"$bin/menu" --settings store/store.conf
echo "menu ended with \$?"
RUN

echo "the menu on the store of the settings file"
e2e_start "sh $work/run.sh"
e2e_wait_for "QDN PLUS - BACK OFFICE MENU"
e2e_wait_for "1.      CUSLABEL    Customer mailing labels"
e2e_wait_for "Store: ROUND TRIP VIDEO"
e2e_wait_for "Data:  $data/"
e2e_wait_for "Enter Selection -> (█)"
e2e_expect_absent "Returned from"

echo "a program started and left: its token is shown"
e2e_type "1"
e2e_wait_for "FIELD CHECK"
e2e_type "abc"
e2e_keys Escape
e2e_wait_for "QDN PLUS - BACK OFFICE MENU"
e2e_wait_for "Returned from CUSLABEL: token FIELDCHK"
handover=$(ls "$work"/tmp/qdn-handover-*)
[ "$(stat -c %a "$handover")" = 600 ] || { echo "FAIL: $handover is not private" >&2; exit 1; }

echo "the rentals stand-in, its missing merchandise editor, and back"
e2e_keys F8
e2e_wait_for "RENTALS & SALES - STAND-IN"
e2e_type "2"
e2e_wait_for "ERROR DETECTED"
e2e_wait_for " FILE NOT FOUND - $work/"   # the long path wraps onto the next row
e2e_wait_for "MERCH.EXE"
e2e_wait_for "IN PROGRAM:  RENT.EXE"
e2e_keys Enter
e2e_wait_for "RENTALS & SALES - STAND-IN"
e2e_type "1"
e2e_wait_for "Returned from RENT: token RENT"

echo "a missing program: the error screen, Enter, the menu"
e2e_type "2"
e2e_wait_for "ERROR DETECTED"
e2e_wait_for " FILE NOT FOUND - $work/"
e2e_wait_for "CUSSTATS.EXE"
e2e_wait_for "IN PROGRAM:  MENU.EXE"
e2e_keys Enter
e2e_wait_for "QDN PLUS - BACK OFFICE MENU"
e2e_expect_absent "Returned from"

echo "Esc leaves the suite and deletes the hand-over file"
e2e_keys Escape
e2e_wait_for "menu ended with 0"
if [ -n "$(ls -A "$work/tmp")" ]; then
  echo "FAIL: left behind in the temporary directory: $(ls -A "$work/tmp")" >&2
  exit 1
fi
echo "PASS"
