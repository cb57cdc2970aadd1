#!/usr/bin/env bash
# The franchise log in a real terminal, from the menu on a fresh demo store: today's new day
# with 100 typed at line 1 and saved, the new log in the log listing, the day opened again for
# editing (100.00 shown once the cursor has moved on) and left by [F10], the hand-over to the
# periodic reports and back, and Esc
# to the menu with the token MTOKA. On disk: the log of 50 CR LF lines, no temporary file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu --no-printer franlog franprnt
today=$(date +%m-%d-%Y)
log="$work/store/$(date +%m-%d-%y).LOG"

echo "the menu starts FRANLOG; 1 and Enter open today's day as proposed"
e2e_start_menu
e2e_type "4"
e2e_wait_for "FRANCHISE REPORTS MENU"
e2e_type "1"
e2e_wait_for "ENTER DATE YOU WISH TO ADD:"
e2e_keys Enter
e2e_wait_for "DAILY FRANCHISE REPORT LOG" 30
e2e_wait_for "OVER/SHORT"

echo "100 at line 1, Enter, Esc saves the day; Esc again is the menu"
e2e_type "100"
e2e_keys Enter Escape
e2e_wait_for "ENTER DATE YOU WISH TO ADD:"
e2e_keys Escape
e2e_wait_for "FRANCHISE REPORTS MENU"

echo "5: the new log is listed"
e2e_type "5"
e2e_wait_for "DIRECTORY OF DAILY LOG FILES ON HARD DISK"
e2e_wait_for "$(basename "$log")"
e2e_wait_for "Press [ENTER] to exit..."
e2e_keys Enter
e2e_wait_for "FRANCHISE REPORTS MENU"

echo "2, Enter: the day shows 100.00; F10 and Esc back to the menu"
e2e_type "2"
e2e_wait_for "ENTER DATE YOU WISH TO EDIT:"
e2e_keys Enter
e2e_wait_for "DAILY FRANCHISE REPORT LOG"
e2e_keys Enter
e2e_wait_for "$ MOVIE RENTALS*:   100.00"
e2e_keys F10
e2e_wait_for "ENTER DATE YOU WISH TO EDIT:"
e2e_keys Escape
e2e_wait_for "FRANCHISE REPORTS MENU"

echo "4: the periodic reports, and Esc there back to FRANLOG's menu"
e2e_type "4"
e2e_wait_for "WEEKLY & MONTHLY FRANCHISE REPORTS" 15
e2e_keys Escape
e2e_wait_for "1 - ENTER A NEW DAY'S INFORMATION" 15

echo "Esc: FRANLOG leaves with the token MTOKA"
e2e_keys Escape
e2e_wait_for "Returned from FRANLOG" 15

echo "on disk: 50 lines ended CR LF, line 1 100, no temporary file"
lines=$(grep -c $'\r$' "$log")
[ "$lines" -eq 50 ] || { echo "FAIL: $lines CR LF lines" >&2; exit 1; }
[ "$(wc -l <"$log")" -eq 50 ] || { echo "FAIL: not 50 lines" >&2; exit 1; }
[ "$(head -1 "$log")" = $'100\r' ] || { echo "FAIL: line 1 is $(head -1 "$log")" >&2; exit 1; }
if ls "$work/store" | grep -q '\.tmp'; then echo "FAIL: a temporary file is left" >&2; exit 1; fi

e2e_leave_suite
echo "PASS"
