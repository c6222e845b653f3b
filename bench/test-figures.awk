# Sums the per-event tables of kyrn's tests (tests with full_report = true
# and the default tolerance 0), per test and over all cross-validation
# folds, from the standard output of kyrn run without -o:
#
#   build/driver/kyrn problem.kyrn rows test-rows | awk -f bench/test-figures.awk
#
# For each test, in the order met: the events tested (weights summed), those
# given no class ("Other"), those given several classes tied at the best
# degree, the Single accuracy and the Single precision as the report
# computes them, and the accuracy with ties split: an event given k classes,
# its own among them, counts as 1/k right.
BEGIN { FS = "\t" }
/^# -- Testing: / {
  test = $0
  sub(/^# -- Testing: /, "", test)
  if (!(test in events)) order[++tests] = test
  events[test] += 0
}
/^Class[0-9]+ = / { split($0, label, " = "); classes[label[1]] = 1 }
/\t\{ / {
  weight = $4
  assigned = $NF
  gsub(/[{} ]/, "", assigned)
  k = split(assigned, given, ",")
  events[test] += weight
  classifications[test] += weight * k
  if (k > 1) tied[test] += weight
  if (assigned == "Other") none[test] += weight
  for (i = 1; i <= k; i++) {
    if (given[i] == $1) {
      right[test] += weight
      split_right[test] += weight / k
    }
  }
}
END {
  n = length(classes)
  for (i = 1; i <= tests; i++) {
    t = order[i]
    e = events[t]
    c = classifications[t]
    precision = n > 1 ? (n * e - c) / ((n - 1) * c) : (c > 0 ? e / c : 0)
    printf "%s: %d events, %d without a class, %d tied; Single %.1f%%, Precision %.1f%%, ties split %.1f%%\n",
           t, e, none[t], tied[t], e ? 100 * right[t] / e : 0, 100 * precision,
           e ? 100 * split_right[t] / e : 0
  }
}
