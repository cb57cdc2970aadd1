#!/usr/bin/env bash
# The store check in a real terminal: the menu on a demo store without OPTIONS.DTA shows the
# error screen; D starts LOOK, which shows that error first and names the file in its list; Esc
# goes back to the menu (and its error screen, until the file is put back). Then F10 from the
# menu, P prints the list under the report header, Esc returns to the menu.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu look
mv "$work/store/OPTIONS.DTA" "$work/OPTIONS.DTA"

echo "the menu stops at the missing OPTIONS.DTA; D starts the store check"
e2e_start_run
e2e_wait_for "ERROR DETECTED"
e2e_wait_for "FILE NOT FOUND - $work/store/O"
e2e_type "D"
e2e_wait_for "STORE CHECK" 15
e2e_wait_for "ERROR 53/0/0 ON LINE"
e2e_wait_for "FAULT OPTIONS.DTA: missing: the menu stops at it" 15

echo "Esc: the menu again, which still misses the file; put back, Enter"
e2e_keys Escape
e2e_wait_for "ERROR DETECTED" 15
mv "$work/OPTIONS.DTA" "$work/store/OPTIONS.DTA"
e2e_keys Enter
e2e_wait_for "QDN PLUS - BACK OFFICE MENU"
e2e_wait_for "Returned from LOOK"

echo "F10: the store check from the menu, no fault now; P prints the list"
e2e_keys F10
e2e_wait_for "STORE CHECK" 15
e2e_wait_for "0 FAULT" 15
e2e_expect_absent "ERROR 53"
e2e_type "P"
e2e_wait_for "CHECK PRINTER"
e2e_keys Enter
e2e_wait_for "[M] MEND THE LINE" 15
e2e_keys Escape
e2e_wait_for_pattern "Returned from LOOK|LOOK printed [0-9]+ reports?"
e2e_expect_printed
grep -q "STORE CHECK" "$printout" || { echo "FAIL: no title in the printout" >&2; exit 1; }
grep -q "OK    COMPANY.DTA: read as the menu reads it" "$printout" ||
  { echo "FAIL: the list is not printed" >&2; exit 1; }

e2e_leave_suite
echo "PASS"
