#!/usr/bin/env bash
# The framed screen in a real terminal: box characters and the guide shown, keys decoded under
# three TERM settings, the too-small notice and the redraw, and leaving through the menu exit:
# a missing menu gives the error screen, a present one is started with the state handed on.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_settings "$work/qdn.conf" "data_directory = ." "program_directory = ." \
  "printer = file:PRINTER.OUT"
e2e_run_script framecheck "\"$bin/framecheck\"" "QDN_SETTINGS=\"$work/qdn.conf\""

expect_key() {  # tmux key name, text the program shows for it
  e2e_keys "$1"
  e2e_wait_for "Last key: $2" 5
}

for term in tmux-256color screen xterm; do
  echo "TERM=$term"
  e2e_start_run "$term"
  e2e_wait_for "QDN PLUS BACK OFFICE - SCREEN CHECK"
  screen=$(e2e_screen)
  grep -qF '══════' <<<"$screen"
  grep -qF '▬▬▬▬▬▬▬▬▬▬' <<<"$screen"
  grep -qF '↑↓→←' <<<"$screen"
  expect_key F1 "extended 59 (F1)"
  expect_key F5 "extended 63 (F5)"
  expect_key F10 "extended 68 (F10)"
  expect_key M-1 "extended 120 (Alt-1)"
  expect_key M-0 "extended 129 (Alt-0)"
  expect_key Left "extended 75 (Left)"
  expect_key Right "extended 77 (Right)"
  expect_key a "character 65"       # Caps Lock is on: a plain letter is a capital
  expect_key C-c "character 3"
  expect_key C-d "character 4"
  expect_key BSpace "character 8"
  expect_key Enter "character 13"
  e2e_type "é"
  e2e_wait_for "Last key: character 130" 5
  e2e_stop
done

echo "too small, then large enough"
E2E_ROWS=24 e2e_start_run
e2e_wait_for "80 x 25"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "SCREEN CHECK"
e2e_stop

echo "leaving with the menu missing, then present"
e2e_start_run
e2e_wait_for "SCREEN CHECK"
e2e_keys Escape
e2e_wait_for "ERROR DETECTED"
e2e_wait_for "FILE NOT FOUND - $work/MENU.EX"  # the name runs on past column 80
e2e_menu_stand_in "$work"
e2e_keys Enter
e2e_wait_for "SCREEN CHECK"
e2e_keys Escape
e2e_wait_for "menu started with /"
echo "PASS"
