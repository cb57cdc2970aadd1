#!/usr/bin/env bash
# The report shelf in a real terminal: CUSSTATS prints from the menu, the menu then says what it
# printed, R lists the job, Enter reads it, PgDn turns to page 2, "/" finds a title on a later
# page, P prints the kept bytes again (the printer file then holds the job twice, byte for
# byte), and Esc goes back through the list to the menu. Then `menu --reports` shows the same
# list from a shell.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu cusstats

echo "CUSSTATS prints its reports"
e2e_start_menu
e2e_wait_for "Printer: file "
e2e_type "2"
e2e_wait_for " PAGE 1 OF 2"
e2e_keys Escape
e2e_wait_for " PAGE 2 OF 2"
e2e_keys Escape
e2e_wait_for "CHECK PRINTER" 30
e2e_keys Enter
e2e_wait_for " PAGE 1 OF 2" 30
e2e_keys F10

echo "the menu names the report"
e2e_wait_for "QDN PLUS - BACK OFFICE MENU" 15
e2e_wait_for_pattern "CUSSTATS printed 1 report \([0-9]+ pages\) - R to read it"

echo "R lists it, Enter reads it, PgDn turns the page"
e2e_type "r"
e2e_wait_for "REPORTS ON THE SHELF"
e2e_wait_for_pattern "CUSSTATS +Period"
e2e_keys Enter
e2e_wait_for "page 1 of "
e2e_keys PageDown
e2e_wait_for "page 2 of "

echo "/ finds a later report's title"
e2e_type "/"
e2e_wait_for "Find: "
e2e_type "Membership Dates"
e2e_keys Enter
e2e_wait_for "Found on page "
e2e_wait_for "Membership Dates Distribution Chart"

echo "P prints the kept bytes again"
kept=$(ls "$work"/reports/CUSSTATS-*.prn)
cmp -s "$kept" "$printout" || { echo "FAIL: the shelf's copy is not what was printed" >&2; exit 1; }
e2e_type "p"
e2e_wait_for "(Y/N)"
e2e_type "y"
e2e_wait_for "Printed again: file "
cat "$kept" "$kept" | cmp -s - "$printout" ||
  { echo "FAIL: the printer file does not hold the job twice" >&2; exit 1; }

echo "Esc back to the list, Esc to the menu"
e2e_keys Escape
e2e_wait_for "REPORTS ON THE SHELF"
e2e_keys Escape
e2e_wait_for "QDN PLUS - BACK OFFICE MENU"

e2e_leave_suite

echo "menu --reports lists the shelf from a shell; Esc ends it"
e2e_stop
e2e_run_script menu "\"$bin/menu\" --reports --settings store.conf"
e2e_start_run
e2e_wait_for "REPORTS ON THE SHELF"
e2e_wait_for_pattern "CUSSTATS +Period"
e2e_keys Escape
e2e_wait_for "menu ended with 0"
echo "PASS"
