#!/usr/bin/env bash
# Runs each fuzz target for a while on a seed corpus made afresh in a temporary directory:
#   tests/fuzz/run.sh BUILD-DIR SECONDS
# A failing input is kept in BUILD-DIR/fuzz-artifacts; the script then fails.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD-DIR SECONDS" >&2
  exit 2
fi
bin=$(cd "$1" && pwd)/tests/fuzz
artifacts=$(cd "$1" && pwd)/fuzz-artifacts
seconds=$2
corpus=$(mktemp -d "${TMPDIR:-/tmp}/qdn-fuzz-XXXXXX")
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$artifacts"

"$bin/fuzz_seeds" "$corpus"
status=0
for target in line_items hand_over records key_decoder log_lines print_interpreter export_cells \
  journal; do
  mkdir -p "$corpus/$target"
  echo "fuzz_$target: ${seconds}s"
  if ! "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/fuzz_$target-" -print_final_stats=1 \
      "$corpus/$target" >"$corpus/$target.log" 2>&1; then
    tail -n 40 "$corpus/$target.log" >&2
    echo "fuzz_$target FAILED; inputs kept in $artifacts" >&2
    status=1
  else
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$corpus/$target.log" || true
  fi
done
exit $status
