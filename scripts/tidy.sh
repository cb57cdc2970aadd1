#!/usr/bin/env bash
# Runs the checks of the top-level .clang-tidy over the project's sources, from the compile
# commands of a configured build: scripts/tidy.sh BUILD-DIR [FILE-REGEX]. Any finding fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: scripts/tidy.sh BUILD-DIR [FILE-REGEX]}
folders='platform|frame|records|cuslabel|cusstats|invregst|franlog|merch|listings|preview|tools|tests|bench'
files=${2:-"^$top/($folders)/"}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json" >&2; exit 1; }
run-clang-tidy-14 -p "$build" -quiet -j "$(nproc)" "$files"
