#!/usr/bin/env bash
# Installs what is missing, checks the format of the lines the last commit changed
# (scripts/check-format.sh), then builds and runs every test: the normal build, the sanitizer
# build (address, undefined) and a short run of each fuzz target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
export LANG=C.UTF-8
jobs=$(nproc)

bash scripts/install-deps.sh
bash scripts/check-format.sh

bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

bash scripts/build.sh build-sanitize -DQDN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQDN_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQDN_FUZZ=ON -DQDN_TESTS=OFF \
  -DQDN_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_seeds fuzz_line_items fuzz_hand_over fuzz_records \
  fuzz_key_decoder fuzz_log_lines fuzz_print_interpreter fuzz_export_cells fuzz_journal
bash tests/fuzz/run.sh build-fuzz 10

# The Debian package from a Release build, as a packager makes it (warnings not errors there, so
# the log is checked for them here), then tried unpacked and installed.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DQDN_TESTS=OFF -DQDN_BENCH=OFF \
  >/dev/null
if ! cmake --build build-package >build-package/build.log 2>&1 ||
  grep -q 'warning:' build-package/build.log; then
  cat build-package/build.log
  echo "The Release build failed or has warnings." >&2
  exit 1
fi
bash tests/package/package_test.sh build-package

echo "All tests passed."
