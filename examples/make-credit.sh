#!/usr/bin/env bash
# Writes the example C4.5 data set credit.names, credit.data (300 rows) and
# credit.test (100 rows): synthetic loan applicants labelled good or bad by a
# few rules, with 5% of the labels flipped. A fixed-seed generator of our own
# (Park-Miller) makes the files the same on every machine and awk version.
set -euo pipefail
cd "$(dirname "$0")"

cat > credit.names <<'NAMES'
| Synthetic loan applicants: will the loan be repaid?
good, bad.

age:            continuous.
income:         continuous.   | thousands per year
employment:     employed, self_employed, unemployed, retired.
housing:        own, rent, free.
debt_ratio:     continuous.
late_payments:  continuous.
ignore          | applicant_id: a running number, of no use for learning
NAMES

awk -v rows=400 -v seed=20261214 '
function draw() { seed = (seed * 16807) % 2147483647; return seed / 2147483647 }
function pick(n) { return int(draw() * n) }
BEGIN {
  split("employed self_employed unemployed retired", jobs, " ")
  split("own rent free", homes, " ")
  for (i = 1; i <= rows; i++) {
    age = 18 + pick(60)
    job = jobs[1 + (age >= 65 ? 3 : pick(10) < 6 ? 0 : pick(10) < 7 ? 1 : 2)]
    home = homes[1 + pick(3)]
    income = (job == "unemployed" ? 5 + pick(15) : job == "retired" ? 15 + pick(30) : 20 + pick(80))
    debt = int(draw() * 90) / 100
    late = (draw() < 0.7 ? pick(2) : pick(7))
    bad = late >= 3 || (debt > 0.6 && income < 40) || (job == "unemployed" && home == "rent")
    if (draw() < 0.05) bad = !bad
    line = sprintf("%d, %d, %s, %s, %.2f, %d, %d, %s", age, income, job, home, debt, late, i,
                   bad ? "bad" : "good")
    print line > (i <= 300 ? "credit.data" : "credit.test")
  }
}'
