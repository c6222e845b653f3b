#!/usr/bin/env bash
# Builds the kyrn program alone (no tests, no benchmarks) and runs it on the
# example problem under examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --target kyrn build
build/driver/kyrn examples/weather.kyrn
