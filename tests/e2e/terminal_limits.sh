#!/usr/bin/env bash
# What a real terminal cannot do for a form: a terminal type without cursor addressing
# (TERM=dumb) is refused by name before anything is drawn, as an unknown one is; and while the
# terminal is too small, the keys typed are dropped, so nothing acts on a screen nobody sees.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_field_check_menu "TERMINAL VIDEO"

echo "TERM=dumb and an unknown TERM are refused, naming the type; the menu ends with 2"
# TYPE|ENVIRONMENT|MESSAGE. ncurses keeps a little memory when it finds no such type, which a
# leak-checking build would turn into status 1: the check is off for that case alone.
refusals=(
  'dumb||menu: cannot drive the terminal type "dumb": it cannot move the cursor'
  'no-such-terminal|ASAN_OPTIONS=detect_leaks=0|cannot drive the terminal type "no-such-terminal"'
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r term environment message <<<"$refusal"
  e2e_run_menu store/store.conf "$environment"
  e2e_stop
  e2e_start_run "$term"
  e2e_wait_for "menu ended with 2"
  e2e_wait_for "$message"
done
e2e_run_menu store/store.conf

echo "too small: the notice, and the keys typed meanwhile do nothing"
e2e_stop
e2e_start_menu
e2e_tmux resize-window -t "$E2E_SESSION" -x 70 -y 20
e2e_wait_for "This screen needs 80 x 25."
e2e_wait_for "The terminal is 70 x 20."
e2e_wait_for "Keys typed until then are ignored."
e2e_type "1"        # would start CUSLABEL
e2e_keys Escape     # would leave the suite
sleep 0.5
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "QDN PLUS - BACK OFFICE MENU"
e2e_wait_for "Enter Selection -> (█)"
sleep 0.5
e2e_expect_absent "FIELD CHECK"
e2e_expect_absent "Returned from"
e2e_expect_absent "menu ended with"

echo "large enough again: keys act"
e2e_type "1"
e2e_wait_for "FIELD CHECK"
echo "PASS"
