#!/usr/bin/env bash
# Reports that read back as themselves, round after round. Every problem
# under tests/e2e/rounds (NAME.kyrn, the definitions, with its rows in
# NAME.data, taken as the training and as the testing events, so that the
# tests list them in their own order) is learnt into r1.kyrn; r1.kyrn given
# back with -t on the same rows writes r2.kyrn, r2.kyrn writes r3.kyrn and r3.kyrn writes r4.kyrn.
# Checked, timings masked (mask.sed):
#   - r1 and r2 state the same rules and exceptions, given and learnt, each
#     with all its conditions, however many lines it takes (the figures a
#     learnt selector carries after ":", the counts of an exception and a
#     rule's statistics line and serial number after "#" aside), and
#     the reports of their strict tests are the same: each test whose
#     selectors are evaluated strictly and whose conjunction is not
#     flexible, taken alone (a flexible test measures widths, which read
#     back are those of the printed bounds, up to 0.0001 from the learnt
#     ones);
#   - r2, r3 and r4 are the same from the domains on (the Description block
#     gathers the names of the files of every round).
# A report without its domains, or an r1 that states no rule or no strict
# test, fails: there would be nothing to compare.
#
# Usage: read_back_rounds.sh path/to/kyrn [problem-name...]
set -u -o pipefail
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
# Every rule and exception the report states outside the comment blocks
# (which show alternative covers and the tests), one line each: a rule from
# its "<--" on with every line of conditions that follows it (each selector
# of a block's rule stands on its own line, and "|_" opens the exception),
# up to the first other line (an exception's counts, the statistics, a
# comment); the figures after a selector's ":" and a serial number after
# "#" dropped.
conditions() {
  body "$1" | awk '
    function finish() { if (rule != "") print rule; rule = "" }
    /^\(#/ { finish(); comment = 1 }
    !comment {
      if (rule != "" && /^ +(\[|\|_)/) {
        line = $0
        sub(/^ +/, "", line)
        rule = rule " " line
      } else {
        finish()
        if (/<--|\|_/) rule = $0
      }
    }
    /^#\)/ { comment = 0 }
    END { finish() }' | sed -E 's/ : [^]]*\]/]/g; s/ *#.*$//'
}
# The reports of the strict tests. The tests report inside one "(# " ...
# "#)" block after the debugging block, each from its "Class0 = " line on;
# a test's report is kept when its selectors are evaluated strictly and its
# conjunction is not flexible.
test_reports() {
  body "$1" | awk '
    function finish() {
      if (test ~ /Evaluation of Selectors   = strict/ &&
          test !~ /Evaluation of Conjunction = flexible/) printf "%s", test
      test = ""
    }
    /^\(# *$/ { on = 1; test = ""; next }
    on && /^#\)/ { finish(); on = 0; next }
    on && /^Class0 = / { finish() }
    on { test = test $0 "\n" }'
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
    for round in 1 2 3 4; do
      body "$dir/r$round.kyrn" >"$dir/body$round" && conditions "$dir/r$round.kyrn" >"$dir/conditions$round" &&
        test_reports "$dir/r$round.kyrn" >"$dir/tests$round" ||
        { echo "rounds: $name: r$round.kyrn cannot be taken apart"; ok=0; }
      [ -s "$dir/body$round" ] || { echo "rounds: $name: r$round.kyrn has no domains"; ok=0; }
    done
    [ -s "$dir/conditions1" ] || { echo "rounds: $name: r1.kyrn states no rule"; ok=0; }
    [ -s "$dir/tests1" ] || { echo "rounds: $name: r1.kyrn reports no strict test"; ok=0; }
  fi
  if [ $ok = 1 ]; then
    diff "$dir/conditions1" "$dir/conditions2" >"$dir/diff" ||
      { echo "rounds: $name: the conditions of r1 and r2 differ"; cat "$dir/diff"; ok=0; }
    diff "$dir/tests1" "$dir/tests2" >"$dir/diff" ||
      { echo "rounds: $name: the strict tests of r1 and r2 differ"; cat "$dir/diff"; ok=0; }
    for round in 3 4; do
      diff "$dir/body$((round - 1))" "$dir/body$round" >"$dir/diff" ||
        { echo "rounds: $name: r$((round - 1)) and r$round differ"; cat "$dir/diff"; ok=0; }
    done
  fi
  [ $ok = 1 ] && echo "rounds: $name: ok" || failed=1
done
exit $failed
