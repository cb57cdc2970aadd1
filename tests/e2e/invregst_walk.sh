#!/usr/bin/env bash
# The invoice register in a real terminal, from the menu on the demo store's day: the form,
# the screen view (two invoices, page 2 by [F3], Esc back to the form), then the register
# printed to the printer file, and [F10] to the menu, which shows the token INVREGST. The
# printout is checked for its reset line, its blocks and its sheets.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu invregst
today=$(date +%m-%d-%Y)

echo "the menu starts INVREGST on today's day"
e2e_start_menu
e2e_type "3"
e2e_wait_for "INVOICE REGISTER REPORT"
e2e_wait_for "$today    ("
e2e_wait_for "[Esc] = SAVE & PRINT."

echo "Esc, M: the invoices on the screen"
e2e_keys Escape
e2e_wait_for "[P]-Printer?"
e2e_type "m"
e2e_wait_for "Inv. No. 1 of "
e2e_wait_for "PAGE 1 OF 2"
e2e_keys Enter
e2e_wait_for "Inv. No. 2 of "
e2e_wait_for "CASH RECVD -- ACCT PMTS:"

echo "[F3] shows page 2 of the same invoice; Esc goes back to the form"
e2e_keys F3
e2e_wait_for "PAGE 2 OF 2"
e2e_wait_for "IN LATE  CHRGD CHRGD"
e2e_wait_for "Inv. No. 2 of "
e2e_keys Escape
e2e_wait_for "INCLUDE \"BAD\" INVOICES (Y/N):"

echo "Esc, P, Enter: printed to the printer file"
e2e_keys Escape
e2e_wait_for "[P]-Printer?"
e2e_type "p"
e2e_wait_for "CHECK PRINTER"
e2e_wait_for "Report To Print: Invoice Register for $today"
e2e_keys Enter
e2e_wait_for "$today    (" 60
e2e_wait_for "INVOICE REGISTER REPORT"

echo "[F10] leaves for the menu with the token"
e2e_leave_for_menu INVREGST INVREGST

echo "the printout: the reset line, invoice blocks, two to a sheet"
e2e_expect_printed 121b320d0a
grep -qa "^Inv\. No\. 1 of " "$printout" || { echo "FAIL: no block of invoice 1" >&2; exit 1; }
blocks=$(grep -ac "^Inv\. No\. " "$printout")
sheets=$(tr -cd '\f' <"$printout" | wc -c)
[ "$blocks" -ge 2 ] || { echo "FAIL: $blocks blocks" >&2; exit 1; }
[ "$sheets" -eq $(((blocks + 1) / 2)) ] || [ "$sheets" -eq $(((blocks + 2) / 2)) ] ||
  { echo "FAIL: $sheets sheets for $blocks blocks" >&2; exit 1; }
tail -c 1 "$printout" | od -An -tx1 | grep -q 0c || { echo "FAIL: no final form feed" >&2; exit 1; }
echo "$blocks blocks on $sheets sheets"

e2e_leave_suite
echo "PASS"
