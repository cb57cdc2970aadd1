#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the normal build, the sanitizer
# build (address, undefined) and a short run of each fuzz target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
export LANG=C.UTF-8
jobs=$(nproc)

bash scripts/install-deps.sh

bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

bash scripts/build.sh build-sanitize -DQDN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQDN_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQDN_FUZZ=ON -DQDN_TESTS=OFF \
  -DQDN_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_seeds fuzz_line_items fuzz_hand_over fuzz_records \
  fuzz_key_decoder fuzz_log_lines fuzz_print_interpreter fuzz_journal
bash tests/fuzz/run.sh build-fuzz 10

echo "All tests passed."
