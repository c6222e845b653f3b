#!/usr/bin/env bash
# Builds kyrn and runs every test: in a release build, once on one thread
# and once on eight (the output must not change); then under
# AddressSanitizer + UndefinedBehaviorSanitizer, where clang is present in a
# build that also makes the two fuzz targets, whose seed corpora are then
# replayed through them; then the learner and driver tests and the
# end-to-end cases on eight threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

scripts/build.sh build

for threads in 1 8; do
  echo "Release suite with KYRN_THREADS=$threads"
  KYRN_THREADS=$threads ctest --test-dir build --output-on-failure -j "$jobs"
done

# The sanitizer build skips the benchmarks and optimises lightly: it exists to
# run the suite with every memory and undefined-behaviour check on. Where
# clang is present (scripts/setup.sh then installs libFuzzer's runtime), clang
# makes it with every library instrumented for libFuzzer, so that the same
# build also makes the two fuzz targets; elsewhere g++ makes it without them.
sanitizer_env=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
               UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
if command -v clang >/dev/null && command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ scripts/build.sh build-fuzz -DKYRN_FUZZ=ON -DKYRN_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Asan
  env "${sanitizer_env[@]}" ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
  # Every seed input run once through its fuzz target (no fuzzing): a target
  # that no longer builds, or an input that now fails, fails the run.
  echo "Fuzz targets: their seed corpora"
  for target in parser_fuzz:corpus program_fuzz:program-corpus; do
    log=build-fuzz/${target%%:*}.log
    env "${sanitizer_env[@]}" build-fuzz/tests/fuzz/${target%%:*} -runs=0 \
      -dict=tests/fuzz/kyrn.dict -artifact_prefix=build-fuzz/ "tests/fuzz/${target#*:}" \
      >"$log" 2>&1 || { tail -40 "$log"; echo "The seed corpus of ${target%%:*} fails" >&2; exit 1; }
  done
else
  scripts/build.sh build-asan -DKYRN_SANITIZE=ON -DKYRN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Asan
  env "${sanitizer_env[@]}" ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi

# Data races of the concurrent learning: only what learns runs is built.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Asan -DKYRN_TSAN=ON -DKYRN_BUILD_BENCH=OFF \
  >/dev/null
cmake --build build-tsan --target learner_tests driver_tests kyrn
KYRN_THREADS=8 TSAN_OPTIONS=halt_on_error=1 \
  ctest --test-dir build-tsan -R '^(learner|driver|e2e)$' --output-on-failure -j "$jobs"

echo "All tests passed."
