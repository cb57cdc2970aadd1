#!/usr/bin/env bash
# The menu in a real terminal, on a store of its own named by --settings: a program started
# from it (the field check, installed as CUSLABEL) comes back and its token is shown; the
# rentals stand-in is entered and left, its missing merchandise editor shows the error screen;
# a missing program shows the error screen naming it and Enter returns to the menu; Esc leaves
# the suite and the hand-over file goes with it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
data=$work/store/data
e2e_configuration "$data" "ROUND TRIP VIDEO"
# The program directory: the menu itself, a stand-in and a tool in place of CUSLABEL.
e2e_link menu
e2e_link rent
e2e_link fieldcheck cuslabel
e2e_settings "$work/store/store.conf" \
  "# paths relative to this file" \
  "data_directory = data" \
  "program_directory = ../programs" \
  "rentals_directory = ../programs" \
  "printer = file:PRINTER.OUT"
e2e_run_menu store/store.conf

echo "the menu on the store of the settings file"
e2e_start_menu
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
e2e_wait_for "Returned from CUSLABEL"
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
e2e_wait_for "Returned from RENT"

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
e2e_leave_suite
if [ -n "$(ls -A "$work/tmp")" ]; then
  echo "FAIL: left behind in the temporary directory: $(ls -A "$work/tmp")" >&2
  exit 1
fi
echo "PASS"
