#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh DIR [cmake options...]. Warnings are
# errors here, in every build the developers and the test command make.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake -S "$top" -B "$dir" -G Ninja -DQDN_WERROR=ON "$@" >/dev/null
cmake --build "$dir"
