#!/usr/bin/env bash
# Every way out of the suite leaves the shell a clean screen, also on terminals without an
# alternate screen (vt100, the Linux console), where the last screen would otherwise stay above
# the prompt: Esc on the menu, X on the error screen, X on the Ctrl-C screen and the fifth
# wrong password in MERCH. Afterwards the pane shows what the run script says and the shell's
# prompt, and nothing else.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_demo_menu --no-printer merch
echo "password_levels = 8=3" >>"$work/store.conf"   # adding an item asks for level 3

prompt="SHELL-PROMPT>"

# start TERM: the menu in a session that gives a shell once the run script has ended.
start() {
  e2e_stop
  e2e_start "sh $work/run.sh; PS1='$prompt ' exec sh -i" "$1"
  e2e_wait_for "QDN PLUS - BACK OFFICE MENU"
  e2e_wait_for "Enter Selection -> ("
}

# left: the run script's last line and the prompt are all the pane shows.
left() {
  e2e_wait_for "menu ended with 0"
  e2e_wait_for "$prompt"
  local shown
  shown=$(e2e_screen | sed 's/ *$//' | grep -v '^$' || true)
  if [ "$shown" != "$(printf 'menu ended with 0\n%s' "$prompt")" ]; then
    echo "FAIL: the screen after leaving is not clean:" >&2
    e2e_screen >&2
    return 1
  fi
}

for term in vt100 linux tmux-256color; do
  echo "TERM=$term: Esc on the menu"
  start "$term"
  e2e_keys Escape
  left

  echo "TERM=$term: X on the error screen (a program that is not there)"
  start "$term"
  e2e_type "1"
  e2e_wait_for "ERROR DETECTED"
  e2e_type "X"
  left

  echo "TERM=$term: X on the Ctrl-C screen"
  start "$term"
  e2e_keys C-c
  e2e_wait_for "CTRL-C PRESSED"
  e2e_type "x"   # Caps Lock is on: the plain key gives the X
  left

  echo "TERM=$term: the fifth wrong password"
  start "$term"
  e2e_type "5"
  e2e_wait_for "EDIT MERCHANDISE ITEMS MENU"
  e2e_type "1"
  e2e_wait_for "ENTER PASSWORD:"
  for attempt in 1 2 3 4 5; do
    e2e_type "WRONG$attempt"
    e2e_keys Enter
  done
  left
done
echo "PASS"
