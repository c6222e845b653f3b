#!/usr/bin/env bash
# Builds kyrn and runs it on the example problem under examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build
build/driver/kyrn examples/weather.kyrn
