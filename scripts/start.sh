#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo store (once) and starts the suite's menu on
# it. Reports are printed to demo/PRINTER.OUT.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
bash scripts/build.sh build
export LANG=${LANG:-C.UTF-8}

demo=$top/demo
if [ ! -f "$demo/KEYS.FIL" ]; then
  echo "Making the demo store in $demo"
  build/bin/mkdemo "$demo"
fi
if [ ! -f "$demo/qdn.conf" ]; then
  cat >"$demo/qdn.conf" <<CONF
# Settings of this station (see README.md). Relative paths are taken from this directory.
data_directory = .
sort_directory = .
program_directory = ../build/bin
printer = file:PRINTER.OUT
# every print job is also kept here, to be read again from the menu (R)
report_shelf = reports
# the master password of the item editor (see README.md)
master_password_hash = pbkdf2-sha256:200000:51444e2064656d6f2073746174696f6e:cb50619ec91589bf34a43ca66cd89e441ad6235a6ffa63c48271ffa65f5978b6
# the levels of the item editor's add, edit and remove (the demo's passwords: OWNER 1, MANAGER 2,
# CLERK 3; a lower level number opens a higher one)
password_levels = 8=3, 9=2, 10=1
CONF
fi
exec build/bin/menu --settings "$demo/qdn.conf"
