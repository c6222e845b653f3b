#!/usr/bin/env bash
# End-to-end tests: runs the built kyrn on every case under tests/e2e/cases and
# compares standard output, standard error and the exit code with the case's
# expected files. Lines that hold timings are masked on both sides (mask.sed).
#
# A case is a folder holding:
#   args      the command-line arguments, one line, split by the shell (quotes
#             hold blanks or an empty argument; nothing is expanded); paths
#             are relative to the case folder, where kyrn runs: in a copy
#             of the cases and of the examples, made for the run, so that a
#             file a case writes (a report) lands outside the source tree
#   stdout    expected standard output   (masked)
#   stderr    expected standard error    (masked)
#   exit      expected exit code
#
# Usage: run_cases.sh path/to/kyrn [case-name...]
# To regenerate the expected files after an intended change of output:
#   KYRN_REGENERATE=1 tests/e2e/run_cases.sh build/driver/kyrn [case-name...]
# and review the diff before committing it.
set -u
kyrn=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
mask="$here/mask.sed"

cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
  for d in "$here"/cases/*/; do cases+=("$(basename "$d")"); done
fi

failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The copy keeps the layout that the cases' paths take: ../name for another
# case, ../../../../examples for the examples.
mkdir -p "$tmp/tree/tests/e2e"
cp -a "$here/cases" "$tmp/tree/tests/e2e/cases"
cp -a "$here/../../examples" "$tmp/tree/examples"
for name in "${cases[@]}"; do
  dir="$here/cases/$name"
  [ -f "$dir/args" ] || { echo "e2e: $name has no args file"; failed=1; continue; }
  run="$tmp/tree/tests/e2e/cases/$name"
  # Split as the shell splits words, quotes included ('' is an empty
  # argument), with nothing expanded.
  mapfile -d '' -t argv < <(xargs -r printf '%s\0' <"$dir/args")
  # A case that aborts leaves no core file among the case's files (and the
  # shell's own note of the abort goes nowhere).
  (cd "$run" && ulimit -c 0 && "$kyrn" "${argv[@]}" >"$tmp/stdout" 2>"$tmp/stderr" </dev/null) \
    2>/dev/null
  code=$?
  sed -f "$mask" "$tmp/stdout" >"$tmp/stdout.masked"
  sed -f "$mask" "$tmp/stderr" >"$tmp/stderr.masked"
  echo "$code" >"$tmp/exit"
  if [ -n "${KYRN_REGENERATE:-}" ]; then
    cp "$tmp/stdout.masked" "$dir/stdout"
    cp "$tmp/stderr.masked" "$dir/stderr"
    cp "$tmp/exit" "$dir/exit"
    echo "e2e: regenerated $name"
    continue
  fi
  ok=1
  for part in stdout stderr; do
    if ! diff -u "$dir/$part" "$tmp/$part.masked" >"$tmp/diff"; then
      echo "e2e: $name: $part differs"; head -40 "$tmp/diff"; ok=0
    fi
  done
  if ! diff -q "$dir/exit" "$tmp/exit" >/dev/null; then
    echo "e2e: $name: exit code $(cat "$tmp/exit"), expected $(cat "$dir/exit")"; ok=0
  fi
  if [ $ok -eq 1 ]; then echo "e2e: $name ok"; else failed=1; fi
done
exit $failed
