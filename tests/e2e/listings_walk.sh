#!/usr/bin/env bash
# The two listings in a real terminal, from the menu on the demo store: MISCLIST (6) and then
# PLYRLIST (7), each with the description and status columns chosen on page 2, printed to the
# printer file from Esc and Enter at the printer check, back on page 1, [F10] to the menu, which
# shows the token MTOKE. Each printout is checked for its set-up codes, its header and one line
# for every unit the defaults list (status I, O or none of the classes, no empty cell).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu misclist plyrlist

# expected_units FILE LENGTH MARKER STATUS: the units the defaults list, from the unit file:
# records of LENGTH bytes, the empty-cell marker at column MARKER (two bytes), the status at
# column STATUS.
expected_units() {
  LC_ALL=C fold -b -w "$2" "$1" | LC_ALL=C awk -v m="$3" -v s="$4" '
    substr($0, m, 2) != "XX" && substr($0, s, 1) !~ /^[SD1-9]$/ { n++ }
    END { print n + 0 }'
}

# check_printout TITLE EXPECTED: the set-up line, the header with the title, EXPECTED unit lines.
check_printout() {
  local title=$1 expected=$2
  e2e_expect_printed 121b320d0a
  grep -qF "$title" "$printout" || { echo "FAIL: no header '$title'" >&2; exit 1; }
  grep -qF "End of Report." "$printout" || { echo "FAIL: no closing line" >&2; exit 1; }
  units=$(tr -d '\r\f' <"$printout" | grep -cE '^ *[0-9]+  .{20}    [IO ] $' || true)
  [ "$units" -eq "$expected" ] || {
    echo "FAIL: $units unit lines, $expected units listed by the defaults" >&2
    exit 1
  }
  echo "$units unit lines"
}

# walk CHOICE TITLE REPORT PROGRAM: from the menu to a printout and back.
walk() {
  local choice=$1 title=$2 report=$3 program=$4
  rm -f "$printout"
  e2e_wait_for "QDN PLUS - BACK OFFICE MENU"
  e2e_type "$choice"
  e2e_wait_for "$title"
  e2e_wait_for " PAGE 1 OF 2"
  e2e_wait_for "LINES PER INCH (6 OR 8): 6"

  echo "$program: page 2, description and status, Esc"
  e2e_keys F4
  e2e_wait_for " PAGE 2 OF 2"
  e2e_wait_for "TOTAL COLUMN WIDTH =   0"
  e2e_type "y"   # Caps Lock is on: a plain key gives the capital
  e2e_keys Enter Enter Enter Enter
  e2e_type "y"
  e2e_keys Enter
  e2e_wait_for "TOTAL COLUMN WIDTH =  28"
  e2e_keys Escape
  e2e_wait_for "CHECK PRINTER" 15
  e2e_wait_for "Report To Print: $report"
  e2e_keys Enter
  e2e_wait_for " PAGE 1 OF 2" 30
  e2e_wait_for "[Esc] = SAVE & PRINT"

  echo "$program: [F10] leaves for the menu with the token"
  e2e_leave_for_menu "$program" MTOKE
}

e2e_start_run

walk 6 "PRINT MISC. RENTAL ITEMS LISTINGS ROUTINE" "Misc. Rental Items Listing" MISCLIST
check_printout "MISC. RENTAL ITEMS LISTING" "$(expected_units "$work/store/MISC.FIL" 316 48 220)"

walk 7 "PRINT PLAYER LISTINGS ROUTINE" "Player Listing" PLYRLIST
check_printout "PLAYER LISTING" "$(expected_units "$work/store/PLAYERS.FIL" 312 41 216)"

e2e_leave_suite
echo "PASS"
