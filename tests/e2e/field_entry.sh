#!/usr/bin/env bash
# The field editor in a real terminal: typing with the emulated Caps Lock, Backspace and the
# arrows, F2 as Enter, the command screen (a command with its output and prompt, the
# interactive shell, Esc to the escape action), the interrupt screen both ways, and Esc leaving
# through the menu exit.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

# Development mode builds the state from the store's configuration files in the work
# directory, which is also the program directory (with a menu that only says it started).
e2e_begin "$1"
e2e_configuration "$work"
e2e_settings "$work/qdn.conf" "data_directory = ." "program_directory = ." \
  "printer = file:PRINTER.OUT"
e2e_menu_stand_in "$work"
e2e_run_script fieldcheck "\"$bin/fieldcheck\"" \
  "QDN_SETTINGS=\"$work/qdn.conf\" SHELL=/bin/sh PS1='shell> '"

echo "typing, Backspace, arrows and F2"
e2e_start_run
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
e2e_start_run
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
e2e_start_run
e2e_wait_for "FIELD CHECK"
e2e_type "abc"
e2e_keys Escape
e2e_wait_for "menu started with /"
echo "PASS"
