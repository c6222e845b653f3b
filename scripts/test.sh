#!/usr/bin/env bash
# Builds kyrn and runs every test: once in a release build, once under
# AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitizer build skips the benchmarks and optimises lightly: it exists to
# run the suite with every memory and undefined-behaviour check on.
scripts/build.sh build-asan -DKYRN_SANITIZE=ON -DKYRN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
echo "All tests passed."
