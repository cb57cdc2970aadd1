#!/usr/bin/env bash
# The mailing labels in a real terminal, from the menu on the demo store: sort by city, format
# 2 (two across), printed to the printer file, back on page 2 of the form, [F10] to the menu,
# which shows the token CUSLABEL. The printout is checked for its set-up codes, its rows of two
# labels and the city order.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu cuslabel

echo "the menu starts CUSLABEL on page 1"
e2e_start_menu
e2e_type "1"
e2e_wait_for "PRINT CUSTOMER MAILING LABELS ROUTINE"
e2e_wait_for " PAGE 1"
e2e_wait_for "N-NUMBER):"
e2e_wait_for "N-CUSTOMER NUMBER"

echo "sort by city, then page 2: format 2"
e2e_type "c"   # Caps Lock is on: a plain key gives the capital
e2e_keys Enter
e2e_wait_for "N-NUMBER): C-CITY"
e2e_keys Escape
e2e_wait_for " PAGE 2"
e2e_wait_for "LABEL FORMAT OPTIONS AVAILABLE"
e2e_type "2"
e2e_keys Enter
e2e_wait_for "USE FORMAT (1-5): 2-AVERY, 2 ACROSS, 3.5 x 15/16, #4030"

echo "Esc selects, sorts and asks for the printer; Enter twice prints"
e2e_keys Escape
e2e_wait_for "CHECK PRINTER" 30
e2e_wait_for "Report To Print: Customer Mailing Lables"
e2e_keys Enter
e2e_wait_for "Press [ENTER] to print CUSTOMER LABELS..."
e2e_keys Enter
e2e_wait_for " PAGE 2" 30
e2e_wait_for "WHICH CITIES TO INCLUDE IN MAILER:"

echo "[F10] leaves for the menu with the token"
e2e_leave_for_menu CUSLABEL CUSLABEL

echo "the printout: set-up, rows of two labels, cities in order"
e2e_expect_printed 121b320f0d0a
lines=$(tr -d '\r' <"$printout" | wc -l)
if [ $(((lines - 1) % 6)) -ne 0 ] || [ "$lines" -lt 7 ]; then
  echo "FAIL: $lines lines are not rows of six" >&2
  exit 1
fi
# The city lines of the rows (line 4 of each row of six): left label from column 1, right label
# from column 64, each 41 wide; the city is what stands before ", ", compared as the sort key.
tr -d '\r' <"$printout" | awk 'NR > 1 && (NR - 1) % 6 == 4 {
    for (i = 0; i < 2; i++) {
      label = substr($0, 1 + 63 * i, 41)
      comma = index(label, ", ")
      if (comma > 0) print substr(substr(label, 1, comma - 1) "                ", 1, 16)
    }
  }' >"$work/cities"
[ -s "$work/cities" ] || { echo "FAIL: no city lines in the printout" >&2; exit 1; }
LC_ALL=C sort -c "$work/cities" || { echo "FAIL: the labels are not in city order" >&2; exit 1; }
labels=$(wc -l <"$work/cities")
echo "$labels labels in $(((lines - 1) / 6)) rows"

e2e_leave_suite
echo "PASS"
