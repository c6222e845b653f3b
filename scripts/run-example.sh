#!/usr/bin/env bash
# Builds kyrn and runs it on the example problem under examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build
if [ -x build/driver/kyrn ]; then
  build/driver/kyrn examples/weather.kyrn
else
  echo "kyrn is built as libraries only so far; the program comes with the driver."
fi
