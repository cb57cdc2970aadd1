#!/usr/bin/env bash
# The menu's export form in a real terminal, on the demo store: E, the invoices of the last
# fortnight as XLSX, then all customers as CSV twice (the second sheet takes the next number);
# each sheet is found in the store's EXPORT/ under the name the form shows, and read back.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu --no-printer
e2e_start_menu

today=$(date +%Y-%m-%d)
from=$(date -d '-13 days' +%m-%d-%Y)
to=$(date +%m-%d-%Y)
python=/usr/bin/python3

echo "E: invoices from $from to $to as XLSX"
e2e_type "e"
e2e_wait_for "EXPORT TO A SPREADSHEET"
e2e_wait_for "Export which (1-8)?"
e2e_type "2"
e2e_wait_for "From (MM-DD-YYYY):"
e2e_type "$from"
e2e_keys Enter
e2e_wait_for "To (MM-DD-YYYY):"
e2e_type "$to"
e2e_keys Enter
e2e_wait_for "3 = XLSX"
e2e_type "3"
e2e_wait_for "Written:" 20
sheet="$work/store/EXPORT/invoices-$today.xlsx"
e2e_wait_for "invoices-$today.xlsx"
e2e_wait_for "Press any key to return to the menu."
[ -f "$sheet" ] || { echo "FAIL: no $sheet" >&2; exit 1; }
rows=$("$python" -c 'import openpyxl, sys
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
assert sheet["A1"].value == "date" and sheet["B1"].value == "invoice", "header"
print(sheet.max_row - 1)' "$sheet")
[ "$rows" -gt 100 ] || { echo "FAIL: $rows invoices in the sheet" >&2; exit 1; }
e2e_wait_for "$rows rows"
echo "$rows invoices"
e2e_keys Space
e2e_wait_for "QDN PLUS - BACK OFFICE MENU"

for n in 1 2; do
  echo "E: all customers as CSV ($n)"
  e2e_type "e"
  e2e_wait_for "Export which (1-8)?"
  e2e_type "1"
  e2e_wait_for "Store (1-4, A = all):"
  e2e_type "a"
  e2e_keys Enter
  e2e_wait_for "Members only (Y/N):"
  e2e_type "n"
  e2e_keys Enter
  e2e_wait_for "1 = CSV"
  e2e_type "1"
  e2e_wait_for "Written:" 20
  e2e_keys Space
  e2e_wait_for "QDN PLUS - BACK OFFICE MENU"
done
first="$work/store/EXPORT/customers-$today.csv"
second="$work/store/EXPORT/customers-$today-2.csv"
for sheet in "$first" "$second"; do
  [ -f "$sheet" ] || { echo "FAIL: no $sheet" >&2; exit 1; }
done
cmp -s "$first" "$second" || { echo "FAIL: the two customer sheets differ" >&2; exit 1; }
"$python" -c 'import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
assert rows[0][:3] == ["store", "number", "lastName"], rows[0][:3]
assert len(rows) > 100 and {r[0] for r in rows[1:]} == {"1", "2", "3", "4"}' "$first"

e2e_leave_suite
echo "PASS"
