#!/usr/bin/env bash
# The customer statistics in a real terminal, from the menu on the demo store: page 1 with all
# stores, the first Esc turns to page 2, the second prints the five reports to the printer file
# after the readiness screen, page 1 comes back, and [F10] returns to the menu with the token
# MTOKF. The printout is checked for the titles of the five reports.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu cusstats

echo "the menu starts CUSSTATS on page 1"
e2e_start_menu
e2e_type "2"
e2e_wait_for "PRINT CUSTOMER STATISTICS ROUTINE"
e2e_wait_for " PAGE 1 OF 2"
e2e_wait_for "START AT CUSTOMER NUMBER (1-XXXX): NA"
e2e_wait_for "WHICH STATISTIC TO SORT BY (1-5): 1-MOVIE RENTALS (MR)"
e2e_wait_for "[Esc] = SAVE & PRINT"

echo "Enter on the store goes to field 4 with the sort options box"
e2e_keys Enter
e2e_wait_for "SORT OPTIONS"
e2e_wait_for "5-PR/MONTHS AS CUSTOMER"

echo "the first Esc shows page 2, the second prints"
e2e_keys Escape
e2e_wait_for " PAGE 2 OF 2"
e2e_wait_for "NUMBER OF TOP CUSTOMERS TO PRINT"
e2e_keys Escape
e2e_wait_for "CHECK PRINTER" 30
e2e_wait_for "CUSTOMER STATISTICS REPORTS"
e2e_keys Enter
e2e_wait_for " PAGE 1 OF 2" 30
e2e_wait_for "END AT CUSTOMER NUMBER (1-XXXX): NA"

echo "[F10] leaves for the menu with the token"
e2e_leave_for_menu CUSSTATS MTOKF

echo "the printout holds the five reports"
e2e_expect_printed
for title in "Top 20 Customers by MOVIE RENTALS (MR)" "Bottom 20 Customers by MOVIE RENTALS (MR)" \
  "CUSTOMER PROFILE" "City Profile" "Membership Dates Distribution Chart"; do
  grep -q "$title" "$printout" || { echo "FAIL: no \"$title\" in the printout" >&2; exit 1; }
done
reports=$(grep -c "End of Report." "$printout")
[ "$reports" -eq 5 ] || { echo "FAIL: $reports reports end, not 5" >&2; exit 1; }

e2e_leave_suite
echo "PASS"
