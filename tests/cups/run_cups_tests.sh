#!/usr/bin/env bash
# Runs the CUPS tests against a private scheduler: starts it in a temporary directory, runs the
# tests with the clients pointed at it, and stops it again however the tests end. A scheduler
# that cannot be started fails the run. The tests make their own raw queue, named here, pointed
# at a loopback port they listen on.
# Usage: run_cups_tests.sh CUPS_TESTS [GTEST ARGUMENTS...]
set -euo pipefail
tests=${1:?usage: run_cups_tests.sh CUPS_TESTS [GTEST ARGUMENTS...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
export PATH=$PATH:/usr/sbin:/sbin  # lpadmin, cupsaccept and cupsreject live there

# shellcheck source=tests/cups/private_cupsd.sh
source "$here/private_cupsd.sh"
dir=$(mktemp -d /tmp/qdn-cups-XXXXXX)
finish() {
  cups_stop
  rm -rf "$dir"
}
trap finish EXIT
trap 'exit 143' INT TERM

if ! cups_start "$dir"; then
  echo "FAIL: the private CUPS scheduler did not start" >&2
  exit 1
fi
export QDN_CUPS_QUEUE=qdn_raw

# Bounded here, well inside the CTest timeout, so that the scheduler is always stopped.
status=0
timeout --kill-after=5 60 "$tests" "$@" || status=$?
[ "$status" -eq 124 ] && echo "FAIL: the CUPS tests did not end within 60 s" >&2
exit "$status"
