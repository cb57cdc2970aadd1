#!/usr/bin/env bash
# The franchise reports in a real terminal, on a fresh demo store: the menu starts FRANLOG, its
# item 4 FRANPRNT; the weekly report of the demo's last week (ending yesterday, the last day
# with a log) is printed to the printer file, and Esc goes back to FRANLOG's menu; then [F9]
# starts FRANPRNT from the menu and Esc goes back to the menu. The store's files are as mkdemo
# left them: the reports only read.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu franlog franprnt
yesterday=$(date -d yesterday +%m-%d-%Y)
first=$(date -d '7 days ago' +%m-%d-%Y)
store_sums() { (cd "$work/store" && find . -type f | sort | xargs md5sum); }
before=$(store_sums)

echo "4 starts FRANLOG, its 4 the reports"
e2e_start_menu
e2e_type "4"
e2e_wait_for "FRANCHISE REPORTS MENU"
e2e_type "4"
e2e_wait_for "WEEKLY & MONTHLY FRANCHISE REPORTS" 15
e2e_wait_for "2 - MONTHLY REPORT"

echo "1: the week ends yesterday; Enter, Esc and Enter at the printer check print it"
e2e_type "1"
e2e_wait_for "ENTER THE LAST DAY OF THE WEEK:"
e2e_wait_for "$yesterday"
e2e_keys Enter Escape
e2e_wait_for "CHECK PRINTER"
e2e_keys Enter
e2e_wait_for "2 - MONTHLY REPORT" 15

echo "the printout: condensed set-up, the header, the whole week"
e2e_expect_printed 121b320f0d0a
for text in "WEEKLY FRANCHISE REPORT" "FOR THE WEEK $first TO $yesterday" \
  "DAYS WITHOUT A LOG: NONE" "THE TOTALS COVER 7 OF 7 DAYS." "End of Report."; do
  grep -qF "$text" "$printout" || { echo "FAIL: the printout lacks '$text'" >&2; exit 1; }
done
if grep -qF "NO LOG" "$printout"; then echo "FAIL: a day of the week has no log" >&2; exit 1; fi

echo "Esc: back to FRANLOG's menu, and Esc there to the menu"
e2e_keys Escape
e2e_wait_for "1 - ENTER A NEW DAY'S INFORMATION" 15
e2e_keys Escape
e2e_wait_for "Returned from FRANLOG" 15

echo "F9: the reports from the menu, and Esc back to the menu"
e2e_keys F9
e2e_wait_for "WEEKLY & MONTHLY FRANCHISE REPORTS" 15
e2e_keys Escape
e2e_wait_for "Returned from FRANPRNT" 15
e2e_leave_suite

echo "the store is as mkdemo left it"
[ "$(store_sums)" = "$before" ] || { echo "FAIL: a file of the store changed" >&2; exit 1; }
