#!/usr/bin/env bash
# The hand-over file lives no longer than its chain of programs, in a real terminal: it is gone
# after X on the Ctrl-C screen, after a termination of the program and a hang-up of the menu
# (both sent to the process named in the file's name); and a start removes the file a killed
# chain of this user left behind, leaving alone those of chains still running.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_field_check_menu "HAND OVER VIDEO"
# run.sh in place of the plain one: after the chain, whether the terminal is back in line mode
# (ncurses left it so).
e2e_run_script menu "\"$bin/menu\" --settings store/store.conf
status=\$?
stty -a | grep -qw icanon && echo 'the terminal is in line mode'
(exit \$status)"
prefix="qdn-handover-$(id -u)-"

# fail MESSAGE: the message and the temporary directory, then the end of the script.
fail() {
  echo "FAIL: $1; the temporary directory holds: $(ls -A "$work/tmp")" >&2
  e2e_screen >&2
  exit 1
}

# The one hand-over file of the run, and the process its name holds.
hand_over_file() {
  local files=("$work"/tmp/"$prefix"*)
  [ "${#files[@]}" = 1 ] && [ -f "${files[0]}" ] || fail "not one hand-over file"
  echo "${files[0]}"
}
process_of() { basename "$1" | cut -d- -f4; }

# start_program: the menu, then the field check as CUSLABEL; a session of its own each time.
start_program() {
  e2e_stop
  e2e_start_menu
  e2e_type "1"
  e2e_wait_for "FIELD CHECK"
}

echo "a killed chain's file is removed by the next start; a running chain's is kept"
gone=$(sh -c 'echo $$')
running=$$   # this script
echo state >"$work/tmp/${prefix}${gone}-AbCdEf"
echo state >"$work/tmp/${prefix}${running}-GhIjKl"
start_program
[ ! -e "$work/tmp/${prefix}${gone}-AbCdEf" ] || fail "the killed chain's file is still there"
[ -e "$work/tmp/${prefix}${running}-GhIjKl" ] || fail "the running chain's file was removed"
rm "$work/tmp/${prefix}${running}-GhIjKl"

echo "the file is named after the chain's process, which is the program's"
file=$(hand_over_file)
pid=$(process_of "$file")
[ "$(readlink -f "/proc/$pid/exe")" = "$(readlink -f "$bin/fieldcheck")" ] ||
  fail "process $pid is not the program"

echo "X on the Ctrl-C screen ends the program, and the file goes with it"
e2e_keys C-c
e2e_wait_for "CTRL-C PRESSED"
e2e_type "x"   # Caps Lock is on: the plain key gives the X
e2e_wait_for "menu ended with 0"
[ ! -e "$file" ] || fail "$file is left after X"
e2e_wait_for "the terminal is in line mode"

echo "a termination of the program deletes the file and gives the terminal back"
start_program
file=$(hand_over_file)
kill -TERM "$(process_of "$file")"
e2e_wait_for "menu ended with"
[ ! -e "$file" ] || fail "$file is left after SIGTERM"
e2e_wait_for "the terminal is in line mode"

echo "a hang-up of the menu the program came back to deletes the file"
start_program
e2e_keys Escape
e2e_wait_for "Returned from CUSLABEL"
file=$(hand_over_file)
kill -HUP "$(process_of "$file")"
e2e_wait_for "menu ended with"
[ ! -e "$file" ] || fail "$file is left after SIGHUP"
[ -z "$(ls -A "$work/tmp")" ] || fail "files are left behind"
echo "PASS"
