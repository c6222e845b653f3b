#!/usr/bin/env bash
# Reports that read back as themselves, round after round. Every problem
# under tests/e2e/rounds (NAME.kyrn, the definitions, with its rows in
# NAME.data, taken as the training and as the testing events, so that the
# tests list them in their own order) is learnt into r1.kyrn; r1.kyrn given
# back with -t on the same rows writes r2.kyrn, r2.kyrn writes r3.kyrn and r3.kyrn writes r4.kyrn.
# Checked, timings masked (mask.sed):
#   - r1 and r2 state the same conditions, in rules and exceptions, given
#     and learnt (the figures a learnt selector carries after ":" and a
#     rule's serial number after "#" aside), and
#     the reports of their strict tests are the same (a flexible test
#     measures widths, which read back are those of the printed bounds, up
#     to 0.0001 from the learnt ones);
#   - r2, r3 and r4 are the same from the domains on (the Description block
#     gathers the names of the files of every round).
#
# Usage: read_back_rounds.sh path/to/kyrn [problem-name...]
set -u
kyrn=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
mask="$here/mask.sed"

problems=("$@")
if [ ${#problems[@]} -eq 0 ]; then
  for f in "$here"/rounds/*.kyrn; do problems+=("$(basename "$f" .kyrn)"); done
fi

# The report from its domains on, timings masked.
body() { sed -f "$mask" "$1" | sed -n '/^domains$/,$p'; }
# The conditions of every rule and exception the report states (outside
# the comment blocks, which show alternative covers and the tests).
conditions() {
  body "$1" | awk '/^\(#/ { comment = 1 } !comment { print } /^#\)/ { comment = 0 }' |
    grep -E '<--|\|_' | sed -E 's/ : [^]]*\]/]/g; s/ *#.*$//'
}
# The reports of the strict tests: every "(# " ... "#)" block after the
# debugging block whose selectors are evaluated strictly.
test_reports() {
  body "$1" | awk '/^\(# *$/ { on = 1; block = "" }
                   on { block = block $0 "\n" }
                   /^#\)/ && on {
                     on = 0
                     if (block ~ /Evaluation of Selectors   = strict/) printf "%s", block
                   }'
}

failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for name in "${problems[@]}"; do
  rows="$here/rounds/$name.data"
  dir="$tmp/$name"
  mkdir -p "$dir"
  if ! (cd "$dir" && "$kyrn" "$here/rounds/$name.kyrn" "$rows" "$rows" -o r1.kyrn >log 2>&1); then
    echo "rounds: $name: learning failed"; cat "$dir/log"; failed=1; continue
  fi
  ok=1
  for round in 2 3 4; do
    if ! (cd "$dir" &&
          "$kyrn" -t "r$((round - 1)).kyrn" "$rows" "$rows" -o "r$round.kyrn" >log 2>&1); then
      echo "rounds: $name: r$((round - 1)).kyrn does not read back"; cat "$dir/log"; ok=0; break
    fi
  done
  if [ $ok = 1 ]; then
    diff <(conditions "$dir/r1.kyrn") <(conditions "$dir/r2.kyrn") >"$dir/diff" ||
      { echo "rounds: $name: the conditions of r1 and r2 differ"; cat "$dir/diff"; ok=0; }
    diff <(test_reports "$dir/r1.kyrn") <(test_reports "$dir/r2.kyrn") >"$dir/diff" ||
      { echo "rounds: $name: the strict tests of r1 and r2 differ"; cat "$dir/diff"; ok=0; }
    for round in 3 4; do
      diff <(body "$dir/r$((round - 1)).kyrn") <(body "$dir/r$round.kyrn") >"$dir/diff" ||
        { echo "rounds: $name: r$((round - 1)) and r$round differ"; cat "$dir/diff"; ok=0; }
    done
  fi
  [ $ok = 1 ] && echo "rounds: $name: ok" || failed=1
done
exit $failed
