#!/usr/bin/env bash
# Keeps the input-language reference (docs/input-language.md) true to the
# program:
#
#  1. Every keyword and every symbol of two or more characters that the
#     scanner knows (the rules of input/Scanner.l), and every word that an
#     option table accepts (the one-word string literals of the files in
#     OPTION_FILES below), appears in the reference as code: in a code span
#     or in a fenced block. Letter case is ignored for words, as the program
#     ignores it. The lists are read from the sources each time, so a keyword
#     or option word added to the program without documenting it fails here.
#  2. Every block fenced as ```kyrn is a complete problem: the built kyrn
#     reads and runs it with exit code 0.
#
# Usage: check_reference.sh path/to/kyrn
set -u
set -f  # patterns of the scanner are read as text, never as file names
[ $# -eq 1 ] || { echo "usage: $0 path/to/kyrn"; exit 2; }
kyrn=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
doc="$root/docs/input-language.md"

# The files whose tables match option names and option values. A string
# literal that is one word (adjacent literals joined first, as the compiler
# joins them) is an accepted word; messages hold blanks and are passed over.
OPTION_FILES=(
  input/OptionWords.cpp
  input/RunOptionActions.cpp
  input/RunGroupActions.cpp
  input/RunActions.cpp
  input/ConstructionActions.cpp
  input/HypothesisActions.cpp
  testing/TestOptions.cpp
  learner/LEF.cpp
)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
  echo "docs: $*"
  failed=1
}

[ -f "$doc" ] || { echo "docs: no reference at $doc"; exit 1; }

# ---- The reference's code: fenced blocks whole, and inline code spans. ----
# The spans alone also go to "spans": a one-letter word is documented only
# as a span of its own, since as a word it stands in many a code sample.
awk -v spans="$tmp/spans" '
  /^```/ { fenced = !fenced; next }
  fenced { print; next }
  {
    line = $0
    while (match(line, /`[^`]+`/)) {
      span = substr(line, RSTART + 1, RLENGTH - 2)
      print span
      print span >spans
      line = substr(line, RSTART + RLENGTH)
    }
  }
' "$doc" >"$tmp/code"

# ---- Keywords and symbols of the scanner. ----
# The rules section lies between the first two "%%" lines. A rule that
# begins with (?i:...) or with a quoted text names keywords or symbols; its
# pattern is the text up to the first blank.
awk '/^%%/ { part++; next } part == 1' "$root/input/Scanner.l" |
  grep -E '^(\(\?i:|")' | awk '{ print $1 }' >"$tmp/patterns"
: >"$tmp/keywords"
: >"$tmp/symbols"
while IFS= read -r pattern; do
  # Quoted texts are symbols (one character alone is punctuation).
  grep -o '"[^"]*"' <<<"$pattern" | tr -d '"' | awk 'length($0) >= 2' >>"$tmp/symbols"
  rest=$(sed 's/"[^"]*"//g' <<<"$pattern")
  for body in $(grep -o '(?i:[^)]*)' <<<"$rest"); do
    body=${body#"(?i:"}
    body=${body%")"}
    IFS='|' read -r -a alternatives <<<"$body"
    for alternative in "${alternatives[@]}"; do
      if [[ $alternative =~ ^[A-Za-z_-]+$ ]]; then
        echo "$alternative" >>"$tmp/keywords"
      elif [[ ${alternative//"[_-]?"/} =~ ^[A-Za-z_-]+$ ]]; then
        # Optional separators: the spellings with none, all "_" and all "-".
        for separator in "" "_" "-"; do
          echo "${alternative//"[_-]?"/$separator}" >>"$tmp/keywords"
        done
      else
        fail "cannot read the scanner pattern '$alternative' of input/Scanner.l"
      fi
    done
  done
done <"$tmp/patterns"

# ---- Words of the option tables. ----
: >"$tmp/words"
for file in "${OPTION_FILES[@]}"; do
  [ -f "$root/$file" ] || { fail "no option table file $file"; continue; }
  sed -e 's://.*$::' -e '/^[[:space:]]*#include/d' "$root/$file" | tr '\n' ' ' |
    sed 's/"[[:space:]]*"//g' | grep -o '"[A-Za-z][A-Za-z0-9_]*"' | tr -d '"' >>"$tmp/words"
done

keyword_count=$(sort -u "$tmp/keywords" | wc -l)
word_count=$(sort -u "$tmp/words" | wc -l)
[ "$keyword_count" -ge 40 ] || fail "only $keyword_count scanner keywords read from input/Scanner.l"
[ "$word_count" -ge 100 ] || fail "only $word_count option words read from the option tables"

missing=0
for word in $(sort -u "$tmp/keywords" "$tmp/words"); do
  if [ ${#word} -eq 1 ]; then
    found=$(grep -cixF -- "$word" "$tmp/spans")
  else
    found=$(grep -ciwF -- "$word" "$tmp/code")
  fi
  if [ "$found" -eq 0 ]; then
    fail "'$word' is not documented in docs/input-language.md"
    missing=$((missing + 1))
  fi
done
while IFS= read -r symbol; do
  if [[ $symbol =~ ^[A-Za-z0-9_]+$ ]]; then
    grep -qwF -- "$symbol" "$tmp/code" && continue
  else
    grep -qF -- "$symbol" "$tmp/code" && continue
  fi
  fail "the symbol '$symbol' is not documented in docs/input-language.md"
  missing=$((missing + 1))
done < <(sort -u "$tmp/symbols")
echo "docs: $keyword_count keywords, $(sort -u "$tmp/symbols" | wc -l) symbols and" \
  "$word_count option words looked up, $missing missing"

# ---- Every ```kyrn block runs. ----
awk -v dir="$tmp" '
  /^```kyrn[[:space:]]*$/ { n++; file = sprintf("%s/block-%02d.kyrn", dir, n); line[n] = NR; next }
  /^```/ { file = ""; next }
  file != "" { print > file }
  END { for (i = 1; i <= n; i++) print i, line[i] > (dir "/blocks") }
' "$doc"
blocks=0
[ -f "$tmp/blocks" ] || fail "no \`\`\`kyrn block in docs/input-language.md"
while read -r number line; do
  blocks=$((blocks + 1))
  file=$(printf '%s/block-%02d.kyrn' "$tmp" "$number")
  (cd "$tmp" && "$kyrn" "$file" >"$tmp/stdout" 2>"$tmp/stderr" </dev/null)
  code=$?
  if [ $code -ne 0 ]; then
    fail "the kyrn block at line $line of docs/input-language.md exits with $code:"
    tail -n 5 "$tmp/stdout" "$tmp/stderr"
  fi
done < <(cat "$tmp/blocks" 2>/dev/null)
echo "docs: $blocks kyrn blocks run"

[ $failed -eq 0 ] && echo "docs: ok"
exit $failed
