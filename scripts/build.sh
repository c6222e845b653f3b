#!/usr/bin/env bash
# Configures and builds kyrn in build/ (release, assertions on): every
# target, or with --target only the one named (and what it needs).
# Usage: scripts/build.sh [--target NAME] [build-dir [extra cmake arguments...]]
set -euo pipefail
cd "$(dirname "$0")/.."
target=()
if [ "${1:-}" = --target ]; then
  [ $# -ge 2 ] || { echo "usage: $0 [--target NAME] [build-dir [cmake arguments...]]" >&2; exit 2; }
  target=(--target "$2")
  shift 2
fi
scripts/setup.sh
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$dir" "${target[@]}"
