# A private CUPS scheduler for tests, in a temporary directory, leaving /etc/cups alone.
# Source it, then: cups_start DIR; cups_raw_queue NAME PORT; ...; cups_stop.
# Clients are pointed at it through CUPS_SERVER (exported by cups_start).

cups_start() {
  CUPS_DIR=$1
  mkdir -p "$CUPS_DIR"/{spool,state,cache,tmp,log}
  cat >"$CUPS_DIR/cupsd.conf" <<CONF
Listen $CUPS_DIR/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cat >"$CUPS_DIR/cups-files.conf" <<CONF
ServerRoot $CUPS_DIR
RequestRoot $CUPS_DIR/spool
StateDir $CUPS_DIR/state
CacheDir $CUPS_DIR/cache
TempDir $CUPS_DIR/tmp
AccessLog $CUPS_DIR/log/access_log
ErrorLog $CUPS_DIR/log/error_log
PageLog $CUPS_DIR/log/page_log
CONF
  /usr/sbin/cupsd -f -c "$CUPS_DIR/cupsd.conf" -s "$CUPS_DIR/cups-files.conf" &
  CUPS_PID=$!
  export CUPS_SERVER=$CUPS_DIR/cups.sock
  # lpstat -r succeeds whether or not the scheduler answers: read what it says instead.
  local tries=0
  until [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]; do
    if ! kill -0 "$CUPS_PID" 2>/dev/null || [ "$tries" -ge 200 ]; then
      echo "cupsd did not start (see its log below)" >&2
      cat "$CUPS_DIR/log/error_log" >&2 2>/dev/null || true
      cups_stop
      return 1
    fi
    sleep 0.05
    tries=$((tries + 1))
  done
}

# cups_raw_queue NAME PORT: a raw queue that delivers to a listener on 127.0.0.1:PORT.
cups_raw_queue() { lpadmin -p "$1" -E -v "socket://127.0.0.1:$2"; }

cups_stop() {
  [ -n "${CUPS_PID:-}" ] || return 0
  kill -TERM "$CUPS_PID" 2>/dev/null || true
  local tries=0
  while kill -0 "$CUPS_PID" 2>/dev/null && [ "$tries" -lt 100 ]; do
    sleep 0.05
    tries=$((tries + 1))
  done
  kill -KILL "$CUPS_PID" 2>/dev/null || true
  wait "$CUPS_PID" 2>/dev/null || true
  CUPS_PID=
}
