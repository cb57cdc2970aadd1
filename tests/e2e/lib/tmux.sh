# Helpers for end-to-end checks of the real binaries in a detached tmux session of 80 x 25.
# Source it, then: e2e_start 'COMMAND'; e2e_keys Escape; e2e_wait_for 'TEXT'; e2e_screen.
# Every session has a private socket and is killed by that socket when the script exits.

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
