#!/usr/bin/env bash
# Installs what is missing, builds, and starts the suite on this terminal.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
bash scripts/build.sh build
export LANG=${LANG:-C.UTF-8}
exec build/bin/framecheck
