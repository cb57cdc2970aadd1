# Helpers for end-to-end checks of the real binaries in a detached tmux session of 80 x 25.
# Source it, then set up the walk's own directory and start the session:
#   e2e_begin "$1"                      $bin (the binaries) and a fresh work directory $work
#   e2e_demo_store store                a complete demo store made by mkdemo, or
#   e2e_configuration DIR [COMPANY]     only the configuration files a store must have
#   e2e_link menu [AS]                  a binary linked into $work/programs
#   e2e_menu_stand_in DIR               a menu that only says it was started
#   e2e_settings FILE LINE...           a settings file
#   e2e_run_script NAME 'COMMAND' [ENV] $work/run.sh, the command the session runs
#   e2e_start_run [TERM]                the session on run.sh
# or, for a walk through the menu, all of that at once:
#   e2e_demo_menu [--no-printer] PROG...  the menu and PROGs on the demo store
#   e2e_field_check_menu COMPANY        the menu with the field check as CUSLABEL
#   e2e_start_menu [TERM]               the session, once the menu is shown
# then: e2e_keys Escape; e2e_type 'text'; e2e_wait_for 'TEXT'; e2e_screen; on a walk through
# the menu also e2e_leave_for_menu PROG TOKEN, e2e_expect_printed [CODES], e2e_leave_suite.
# Every session has a private socket and is killed by that socket when the script exits; the
# work directory goes with it.

E2E_SOCKET=$(mktemp -u /tmp/qdn-e2e-XXXXXX)
E2E_SESSION=qdn
E2E_COLUMNS=${E2E_COLUMNS:-80}
E2E_ROWS=${E2E_ROWS:-25}

e2e_tmux() { tmux -S "$E2E_SOCKET" "$@"; }

e2e_stop() {
  e2e_tmux kill-server 2>/dev/null || true
  rm -f "$E2E_SOCKET"
}
trap e2e_stop EXIT

# e2e_begin BINARIES: $bin, the directory of the built binaries, and $work, a fresh directory
# with programs/ (the program directory) and tmp/ (the temporary directory of the run); both
# the session and $work are gone when the script exits.
e2e_begin() {
  bin=$(cd "$1" && pwd)
  work=$(mktemp -d)
  mkdir -p "$work/programs" "$work/tmp"
  trap 'e2e_stop; rm -rf "$work"' EXIT
}

# e2e_demo_store DIR: the demo store of mkdemo in $work/DIR.
e2e_demo_store() { "$bin/mkdemo" "$work/$1" >/dev/null; }

# e2e_items COUNT VALUE: the value on COUNT lines.
e2e_items() {
  local i
  for ((i = 0; i < $1; i++)); do echo "$2"; done
}

# e2e_configuration DIR [COMPANY]: the four configuration files of a store in DIR, with the
# number of items each must have and nothing else; the company name first.
e2e_configuration() {
  local dir=$1 company=${2:-COMPANY}
  mkdir -p "$dir"
  { echo "\"$company\""; e2e_items 124 '"COMPANY"'; e2e_items 20 0; } >"$dir/COMPANY.DTA"
  e2e_items 25 '"DAILY"' >"$dir/DAILY.DTA"
  e2e_items 1688 0 >"$dir/PRICES.DTA"
  e2e_items 208 '"OPTION"' >"$dir/OPTIONS.DTA"
}

# e2e_link BINARY [AS]: $work/programs/AS (BINARY when not given) links to the built binary.
e2e_link() { ln -s "$bin/$1" "$work/programs/${2:-$1}"; }

# e2e_menu_stand_in DIR: a menu in DIR that only says it was started, with its hand-over file.
e2e_menu_stand_in() {
  cat >"$1/menu" <<'MENU'
#!/bin/sh
echo "menu started with $QDN_HANDOVER"
MENU
  chmod +x "$1/menu"
}

# e2e_settings FILE LINE...: a settings file of these lines.
e2e_settings() {
  local file=$1
  shift
  printf '%s\n' "$@" >"$file"
}

# e2e_run_script NAME COMMAND [ENVIRONMENT]: $work/run.sh, which runs COMMAND in $work with no
# hand-over file or settings from outside, $work/tmp as the temporary directory and the
# variables of ENVIRONMENT ("A=1 B=2"), then says "NAME ended with STATUS".
e2e_run_script() {
  cat >"$work/run.sh" <<RUN
cd "$work" || exit 1
unset QDN_HANDOVER QDN_SETTINGS XDG_RUNTIME_DIR
export TMPDIR="$work/tmp" ${3:-}
$2
echo "$1 ended with \$?"
RUN
}

# e2e_run_menu SETTINGS [ENVIRONMENT]: $work/run.sh runs the menu on the settings file
# SETTINGS (from $work).
e2e_run_menu() { e2e_run_script menu "\"$bin/menu\" --settings $1" "${2:-}"; }

# e2e_demo_menu [--no-printer] PROGRAM...: the demo store in $work/store, the menu and the
# PROGRAMs linked, $work/store.conf naming them with a short message pause and the printer file
# $printout (unless --no-printer), and run.sh running the menu on it.
e2e_demo_menu() {
  local printer=("printer = file:PRINTER.OUT") program
  if [ "${1:-}" = --no-printer ]; then
    printer=()
    shift
  fi
  printout=$work/PRINTER.OUT
  e2e_demo_store store
  e2e_link menu
  for program in "$@"; do e2e_link "$program"; done
  e2e_settings "$work/store.conf" \
    "# paths relative to this file" \
    "data_directory = store" \
    "program_directory = programs" \
    "sort_directory = tmp" \
    "${printer[@]}" \
    "report_shelf = reports" \
    "message_pause = 300"
  e2e_run_menu store.conf
}

# e2e_field_check_menu COMPANY: the menu with the field check in place of CUSLABEL, on a store
# of nothing but its configuration (in $work/store/data) named by $work/store/store.conf, and
# run.sh running the menu on it.
e2e_field_check_menu() {
  e2e_configuration "$work/store/data" "$1"
  e2e_link menu
  e2e_link fieldcheck cuslabel
  e2e_settings "$work/store/store.conf" \
    "data_directory = data" \
    "program_directory = ../programs" \
    "printer = file:PRINTER.OUT"
  e2e_run_menu store/store.conf
}

# e2e_start_run [TERM]: the session on $work/run.sh.
e2e_start_run() { e2e_start "sh $work/run.sh" "${1:-}"; }

# e2e_start_menu [TERM]: the session on $work/run.sh, once it shows the menu.
e2e_start_menu() {
  e2e_start_run "${1:-}"
  e2e_wait_for "QDN PLUS - BACK OFFICE MENU"
}

# e2e_leave_for_menu PROGRAM [TOKEN]: [F10] in PROGRAM, then the menu's line about it: what it
# printed onto the report shelf, else "Returned from PROGRAM". The token is not shown.
e2e_leave_for_menu() {
  e2e_keys F10
  e2e_wait_for "QDN PLUS - BACK OFFICE MENU" 15
  e2e_wait_for_pattern "Returned from $1|$1 printed [0-9]+ reports?"
}

# e2e_leave_suite: Esc on the menu, and the menu ends with 0.
e2e_leave_suite() {
  e2e_keys Escape
  e2e_wait_for "menu ended with 0"
}

# e2e_start COMMAND [TERM]: the command in a new session, TERM as given (tmux-256color).
e2e_start() {
  local term=${2:-tmux-256color}
  e2e_tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x "$E2E_COLUMNS" -y "$E2E_ROWS" \
    "export TERM=$term LANG=C.UTF-8; $1; sleep 30"
  e2e_tmux set -g status off
  e2e_tmux set -g escape-time 0
}

# e2e_keys KEY...: tmux key names (F1, Escape, Enter, M-1, BSpace); a pause after each.
e2e_keys() {
  local key
  for key in "$@"; do
    e2e_tmux send-keys -t "$E2E_SESSION" "$key"
    sleep 0.15
  done
}

# e2e_type TEXT: literal text.
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; sleep 0.15; }

e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }
e2e_screen_colours() { e2e_tmux capture-pane -p -e -t "$E2E_SESSION"; }

# e2e_wait_for TEXT [SECONDS]: until the screen shows the text; fails with the screen shown.
e2e_wait_for() {
  local text=$1 limit=${2:-10} waited=0
  while ! e2e_screen | grep -qF -- "$text"; do
    sleep 0.1
    waited=$((waited + 1))
    if [ "$waited" -ge $((limit * 10)) ]; then
      echo "FAIL: '$text' did not appear; the screen was:" >&2
      e2e_screen >&2
      return 1
    fi
  done
}

# e2e_wait_for_pattern REGEX [SECONDS]: e2e_wait_for, for an extended regular expression.
e2e_wait_for_pattern() {
  local pattern=$1 limit=${2:-10} waited=0
  while ! e2e_screen | grep -qE -- "$pattern"; do
    sleep 0.1
    waited=$((waited + 1))
    if [ "$waited" -ge $((limit * 10)) ]; then
      echo "FAIL: /$pattern/ did not appear; the screen was:" >&2
      e2e_screen >&2
      return 1
    fi
  done
}

# e2e_expect_absent TEXT: fails, with the screen shown, when the text is on the screen.
e2e_expect_absent() {
  if e2e_screen | grep -qF -- "$1"; then
    echo "FAIL: '$1' is still shown:" >&2
    e2e_screen >&2
    return 1
  fi
}

# e2e_pane_pid: the process id of the command in the pane (the shell wrapping it).
e2e_pane_pid() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_pid}'; }

# e2e_expect_printed [CODES]: fails unless the printer file $printout holds something and, when
# CODES are given (hex bytes run together, "1b32"), starts with them.
e2e_expect_printed() {
  local codes=${1:-} start
  [ -s "$printout" ] || { echo "FAIL: nothing printed" >&2; return 1; }
  [ -n "$codes" ] || return 0
  start=$(head -c $((${#codes} / 2)) "$printout" | od -An -tx1 | tr -d ' \n')
  [ "$start" = "$codes" ] || { echo "FAIL: the printout starts $start, not $codes" >&2; return 1; }
}
