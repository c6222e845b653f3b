#!/usr/bin/env bash
# Builds kyrn and runs every test: in a release build, once on one thread
# and once on eight (the output must not change); then under
# AddressSanitizer + UndefinedBehaviorSanitizer; then the learner and driver
# tests and the end-to-end cases on eight threads under ThreadSanitizer;
# where clang is present, last, the seed corpora of the two fuzz targets
# replayed through them.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

scripts/build.sh build

# The fuzz targets (libFuzzer, so clang only; scripts/setup.sh installs its
# runtime) and only what they need, lightly optimised. They build in the
# background at the lowest priority, on the cores that the other builds and
# the test runs leave idle, in a process group of their own that is ended if
# this script stops early.
fuzz_pid=""
fuzz_log=$(mktemp)
stop_fuzz_build() {
  if [ -n "$fuzz_pid" ]; then kill -- -"$fuzz_pid" 2>/dev/null || true; fi
  rm -f "$fuzz_log"
}
trap stop_fuzz_build EXIT
if command -v clang >/dev/null && command -v clang++ >/dev/null; then
  set -m  # a process group of its own
  nice -n 19 bash -c 'CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
      -DCMAKE_BUILD_TYPE=Asan -DKYRN_FUZZ=ON -DKYRN_BUILD_TESTS=OFF -DKYRN_BUILD_BENCH=OFF &&
    cmake --build build-fuzz --target parser_fuzz program_fuzz' >"$fuzz_log" 2>&1 &
  fuzz_pid=$!
  set +m
fi

for threads in 1 8; do
  echo "Release suite with KYRN_THREADS=$threads"
  KYRN_THREADS=$threads ctest --test-dir build --output-on-failure -j "$jobs"
done

# The sanitizer build skips the benchmarks and optimises lightly: it exists to
# run the suite with every memory and undefined-behaviour check on.
scripts/build.sh build-asan -DKYRN_SANITIZE=ON -DKYRN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Data races of the concurrent learning: only what learns runs is built.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Asan -DKYRN_TSAN=ON -DKYRN_BUILD_BENCH=OFF \
  >/dev/null
cmake --build build-tsan --target learner_tests driver_tests kyrn
KYRN_THREADS=8 TSAN_OPTIONS=halt_on_error=1 \
  ctest --test-dir build-tsan -R '^(learner|driver|e2e)$' --output-on-failure -j "$jobs"

# Every seed input run once through its fuzz target (no fuzzing): a target
# that no longer builds, or an input that now fails, fails the run.
if [ -n "$fuzz_pid" ]; then
  echo "Fuzz targets: their seed corpora"
  status=0
  wait "$fuzz_pid" || status=$?
  fuzz_pid=""
  if [ $status -ne 0 ]; then
    cat "$fuzz_log"
    echo "The fuzz targets did not build" >&2
    exit 1
  fi
  for target in parser_fuzz:corpus program_fuzz:program-corpus; do
    build-fuzz/tests/fuzz/${target%%:*} -runs=0 -dict=tests/fuzz/kyrn.dict \
      -artifact_prefix=build-fuzz/ "tests/fuzz/${target#*:}" >/dev/null
  done
fi
echo "All tests passed."
