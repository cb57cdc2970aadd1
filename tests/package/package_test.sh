#!/usr/bin/env bash
# The Debian package, as a store's machine gets it: built from a Release build tree, checked
# with lintian, unpacked into a throwaway root, and its launcher, settings lookup, demo and
# manual pages tried there; where this runs as root, also installed with dpkg and removed.
#   bash tests/package/package_test.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

(cd "$build" && cpack -G DEB >/dev/null 2>&1)
deb=$(ls "$build"/qdn_*_*.deb)
version=$(dpkg-deb -f "$deb" Version)
echo "package: $(basename "$deb")"

# lintian: no errors; its warnings are shown.
lintian --fail-on error "$deb" ||
  fail "lintian reports errors"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg -x "$deb" "$root"
qdn=$root/usr/bin/qdn

# qdn --version and --help.
[ "$("$qdn" --version)" = "qdn $version" ] || fail "qdn --version: $("$qdn" --version)"
"$qdn" --help | grep -q -- "--demo" || fail "qdn --help names no --demo"

# The settings lookup, as a table: what is there, what is asked, and the file it takes.
home=$scratch/home
check_where() {  # EXPECTED ENVIRONMENT...
  local expected=$1 got status=0
  shift
  got=$(env -i PATH="$PATH" HOME="$home" "$@" "$qdn" --where 2>&1) || status=$?
  case $expected in
    status2:*)
      [ "$status" -eq 2 ] && [[ $got == *"${expected#status2:}"* ]] ||
        fail "lookup with $*: status $status, '$got'"
      ;;
    *) [ "$status" -eq 0 ] && [ "$got" = "$expected" ] || fail "lookup with $*: '$got', not $expected" ;;
  esac
}
mkdir -p "$home/.config/qdn" "$root/etc/qdn" "$scratch/other"
etc_settings=$root/etc/qdn/qdn.conf
user_settings=$home/.config/qdn/qdn.conf
named=$scratch/other/named.conf
check_where "status2:looked for" QDN_NONE=1
: >"$etc_settings"
check_where "$etc_settings" QDN_NONE=1
: >"$user_settings"
check_where "$user_settings" QDN_NONE=1
mkdir -p "$scratch/xdg/qdn"
: >"$scratch/xdg/qdn/qdn.conf"
check_where "$scratch/xdg/qdn/qdn.conf" XDG_CONFIG_HOME="$scratch/xdg"
: >"$named"
check_where "$named" QDN_SETTINGS="$named"
check_where "status2:no settings file $scratch/missing.conf" QDN_SETTINGS="$scratch/missing.conf"
# A file named on the command line wins over the environment, and must be there.
status=0
got=$(env -i PATH="$PATH" HOME="$home" QDN_SETTINGS="$named" "$qdn" --settings "$scratch/x" \
  2>&1) || status=$?
[ "$status" -eq 2 ] && [[ $got == *"no settings file $scratch/x"* ]] ||
  fail "--settings of a missing file: status $status, '$got'"
rm -f "$etc_settings" "$user_settings" "$named"

# The settings file is trusted only when nobody but its owner may write it, wherever it is.
printf 'data_directory = .\n' >"$user_settings"
chmod 0666 "$user_settings"
status=0
got=$(env -i PATH="$PATH" HOME="$home" "$qdn" 2>&1 </dev/null) || status=$?
[ "$status" -eq 2 ] && [[ $got == *"$user_settings"* ]] ||
  fail "a settings file anyone may write was used: status $status, '$got'"
rm -f "$user_settings"

# The manual pages read without warnings.
for page in $(cd "$root" && find usr/share/man -name '*.gz'); do
  warnings=$(MANWIDTH=80 man --warnings -l "$root/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

# qdn --demo DIR up to the menu's first screen, in a real terminal.
source "$top/tests/e2e/lib/tmux.sh"
e2e_begin "$root/usr/lib/qdn"
e2e_run_script menu "env HOME=$home \"$qdn\" --demo \"$work/demo\""
e2e_start_menu || fail "qdn --demo showed no menu"
[ -f "$work/demo/KEYS.FIL" ] && [ -f "$work/demo/qdn.conf" ] || fail "qdn --demo made no store"
e2e_leave_suite || fail "the menu of qdn --demo did not end with 0"

# The commands of the launcher on the demo store: the store check and an export.
demo_settings=$work/demo/qdn.conf
env HOME="$home" "$qdn" --settings "$demo_settings" --check >"$scratch/check.txt" ||
  fail "qdn --check on the demo store: status $?, $(grep FAULT "$scratch/check.txt" | head -3)"
env HOME="$home" "$qdn" --settings "$demo_settings" export customers -o "$scratch/customers.csv" \
  2>/dev/null || fail "qdn export customers"
head -1 "$scratch/customers.csv" | grep -q '^store,number,' || fail "the export has no header row"

# Installed for real where we may, and removed again without a trace but the conffile's purge.
if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W qdn >/dev/null 2>&1; then
  dpkg -i "$deb" >/dev/null || fail "dpkg -i"
  [ "$(qdn --version)" = "qdn $version" ] || fail "installed qdn --version"
  [ -f /etc/qdn/qdn.conf.example ] || fail "no /etc/qdn/qdn.conf.example"
  dpkg --purge qdn >/dev/null || fail "dpkg --purge"
  [ ! -e /usr/bin/qdn ] && [ ! -e /usr/lib/qdn ] && [ ! -e /etc/qdn ] ||
    fail "files left after the purge"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package tests passed"
