#!/usr/bin/env bash
# A vt100's function keys in a real terminal: F5 to F10 come as ESC O and a letter of the
# keypad's (t, u, v, l, w, x, as its description says), and the programs read them as function
# keys, not as the keypad's digits; F1 and the cursor keys as ever.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
e2e_settings "$work/qdn.conf" "data_directory = ." "program_directory = ." \
  "printer = file:PRINTER.OUT"
e2e_run_script framecheck "\"$bin/framecheck\"" "QDN_SETTINGS=\"$work/qdn.conf\""

# bytes HEX... as the terminal sends them, then the key the program shows.
expect_bytes() {
  local shown=$1
  shift
  e2e_tmux send-keys -t "$E2E_SESSION" -H "$@"
  e2e_wait_for "Last key: $shown" 5
}

for term in vt100 vt220; do
  echo "TERM=$term"
  e2e_start_run "$term"
  e2e_wait_for "QDN PLUS BACK OFFICE - SCREEN CHECK"
  expect_bytes "extended 59 (F1)" 1b 4f 50
  if [ "$term" = vt100 ]; then
    expect_bytes "extended 63 (F5)" 1b 4f 74
    expect_bytes "extended 64 (F6)" 1b 4f 75
    expect_bytes "extended 65 (F7)" 1b 4f 76
    expect_bytes "extended 66 (F8)" 1b 4f 6c
    expect_bytes "extended 67 (F9)" 1b 4f 77
    expect_bytes "extended 68 (F10)" 1b 4f 78
  else  # a vt220 declares no keypad letters: they stay the keypad's
    expect_bytes "character 52" 1b 4f 74
  fi
  expect_bytes "extended 63 (F5)" 1b 5b 31 35 7e
  expect_bytes "extended 75 (Left)" 1b 4f 44
  e2e_stop
done
echo "PASS"
