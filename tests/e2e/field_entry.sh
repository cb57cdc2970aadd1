#!/usr/bin/env bash
# The field editor in a real terminal: typing with the emulated Caps Lock, Backspace and the
# arrows, F2 as Enter, the command screen (a command with its output and prompt, the
# interactive shell, Esc to the escape action), the interrupt screen both ways, and Esc leaving
# through the menu exit.
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

work=$(mktemp -d)
trap 'e2e_stop; rm -rf "$work"' EXIT

# Development mode builds the state from the store's configuration files; these hold the right
# number of items and nothing else.
items() {  # count value
  local i
  for ((i = 0; i < $1; i++)); do echo "$2"; done
}
{ items 125 '"COMPANY"'; items 20 0; } >"$work/COMPANY.DTA"
items 25 '"DAILY"' >"$work/DAILY.DTA"
items 1688 0 >"$work/PRICES.DTA"
items 208 '"OPTION"' >"$work/OPTIONS.DTA"
printf 'data_directory = .\nprogram_directory = .\nprinter = file:PRINTER.OUT\n' >"$work/qdn.conf"
cat >"$work/menu" <<'MENU'
#!/bin/sh
echo "menu started with $QDN_HANDOVER"
MENU
chmod +x "$work/menu"
cat >"$work/run.sh" <<RUN
cd "$work" || exit 1
export QDN_SETTINGS="$work/qdn.conf" SHELL=/bin/sh PS1='shell> '
"$bin/fieldcheck"
echo "fieldcheck ended with \$?"
RUN

echo "typing, Backspace, arrows and F2"
e2e_start "sh $work/run.sh"
e2e_wait_for "FIELD CHECK"
e2e_wait_for "Text: █▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬"
e2e_type "hello"
e2e_wait_for "Text: HELLO█▬"
e2e_keys F2
e2e_wait_for "Entered (1): [HELLO]"
e2e_type "abc"
e2e_keys BSpace Left
e2e_wait_for "Text: A█▬"
e2e_type 'x"y'
e2e_keys Enter
e2e_wait_for 'Entered (2): [AX"Y]'
e2e_keys F5 Right Enter          # F5 is disabled; Right types a blank past the old value
e2e_wait_for "Entered (3): [ ]"

echo "the command screen"
e2e_keys C-d
e2e_wait_for "PERFORM DOS FUNCTION"
e2e_wait_for "Current drive and directory: $work"
e2e_wait_for "Enter DOS function to perform:█"
e2e_type "printf '<%s>' \"a b\";echo hi"   # as typed: Caps Lock does not apply here
e2e_keys Enter
e2e_wait_for "<a b>hi"
e2e_wait_for "Press [ENTER] to return to QDN Plus..."
e2e_keys a F1 M-1 C-c             # other keys ring the bell and the prompt stays
sleep 0.5
e2e_wait_for "Press [ENTER] to return to QDN Plus..."
e2e_expect_absent "PERFORM DOS FUNCTION"
e2e_keys Escape
e2e_wait_for "PERFORM DOS FUNCTION"
e2e_expect_absent "<a b>hi"
e2e_type "nosuchcommand"
e2e_keys Enter
e2e_wait_for "not found"
e2e_wait_for "Press [ENTER] to return to QDN Plus..."
e2e_keys Enter
e2e_wait_for "PERFORM DOS FUNCTION"
e2e_keys Enter                    # no command: an interactive shell
e2e_wait_for "shell>"
e2e_type "echo in the shell"
e2e_keys Enter
e2e_wait_for "in the shell"
e2e_type "EXIT"                   # as the screen says (the shells know only exit)
e2e_keys Enter
e2e_wait_for "PERFORM DOS FUNCTION"
e2e_keys Escape                   # escape action 1 of the program: the menu exit
e2e_wait_for "menu started with /"
e2e_stop

echo "the interrupt screen"
e2e_start "sh $work/run.sh"
e2e_wait_for "FIELD CHECK"
e2e_type "abc"
e2e_keys C-c
e2e_wait_for "CTRL-C PRESSED"
e2e_wait_for "PRESS [X] TO EXIT TO SYSTEM - OR - ANY OTHER KEY TO RESUME PROGRAM"
e2e_keys b
e2e_wait_for "FIELD CHECK"
e2e_wait_for "Text: █▬"
e2e_keys C-c
e2e_wait_for "CTRL-C PRESSED"
e2e_keys x                        # Caps Lock is on: the plain key is the capital X
e2e_wait_for "fieldcheck ended with 0"
e2e_stop

echo "Esc leaves through the menu exit"
e2e_start "sh $work/run.sh"
e2e_wait_for "FIELD CHECK"
e2e_type "abc"
e2e_keys Escape
e2e_wait_for "menu started with /"
echo "PASS"
