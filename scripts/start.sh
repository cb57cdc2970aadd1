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
# The store and its settings the first time; a store or settings already there are kept.
build/bin/mkdemo "$demo" --settings ../build/bin
exec build/bin/menu --settings "$demo/qdn.conf"
