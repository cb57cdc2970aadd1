#!/usr/bin/env bash
# CPU time an idle program uses while it waits for a key: the screen-check program is started
# in a detached tmux session, left alone for a few seconds, and its user + system time read from
# /proc before and after. Usage: bench/idle_cpu.sh BIN_DIR [SECONDS]
set -euo pipefail
bin=$(cd "$1" && pwd)
seconds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib/tmux.sh"

work=$(mktemp -d)
trap 'e2e_stop; rm -rf "$work"' EXIT
printf 'data_directory = .\nprogram_directory = .\nprinter = file:PRINTER.OUT\n' >"$work/qdn.conf"

e2e_start "cd $work && QDN_SETTINGS=$work/qdn.conf $bin/framecheck"
e2e_wait_for "SCREEN CHECK"
pid=$(pgrep -n -f "$bin/framecheck")
# Nanoseconds on the processor, all threads: the first field of schedstat.
cpu_ns() {
  local total=0 task
  for task in /proc/"$pid"/task/*; do total=$((total + $(cut -d' ' -f1 "$task/schedstat"))); done
  echo "$total"
}
before=$(cpu_ns)
sleep "$seconds"
after=$(cpu_ns)
echo "idle for ${seconds} s: $(( (after - before) / 1000 )) us of CPU"
