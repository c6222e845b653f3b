#!/usr/bin/env bash
# Writes the example problem unknowns.kyrn (the definitions, every run
# inducing its unknown values) and unknowns.data (400 bare event rows):
# synthetic loan applications labelled approve, review or reject by a few
# rules, about one value in ten unknown ("?"). A fixed-seed generator of our
# own (Park-Miller) makes the files the same on every machine and awk
# version.
#
#   build/driver/kyrn examples/unknowns.kyrn examples/unknowns.data
set -euo pipefail
cd "$(dirname "$0")"

cat > unknowns.kyrn <<'KYRN'
description {
  Synthetic loan applications with unknown values: approve, review or
  reject? Each run fills the unknown values of its events by induction
  before it learns. The 400 applications are in unknowns.data.
}
attributes {
  income continuous 0, 200
  years integer 0, 40
  housing nominal { rent, own, family }
  history linear { poor, fair, good }
  purpose nominal { car, home, study, other }
  decision nominal { approve, review, reject }
}
runs {
  output = decision
  random_seed = 20261217
  split_events = 0.75
  approve {
    consequent = [decision = approve]
    handling_unknown_values = induction
  }
  review {
    consequent = [decision = review]
    handling_unknown_values = induction
  }
  reject {
    consequent = [decision = reject]
    handling_unknown_values = induction
  }
}
tests {
  loans {
    runs = approve, review, reject
    method = gauge
  }
}
KYRN

awk -v rows=400 -v seed=20261217 '
function draw() { seed = (seed * 16807) % 2147483647; return seed / 2147483647 }
function pick(n) { return int(draw() * n) }
function maybe(value) { return draw() < 0.1 ? "?" : value }
BEGIN {
  split("rent own family", homes, " ")
  split("poor fair good", histories, " ")
  split("car home study other", purposes, " ")
  split("approve review reject", decisions, " ")
  for (i = 1; i <= rows; i++) {
    years = pick(30)
    home = homes[1 + pick(3)]
    history = histories[1 + (years > 10 ? 1 + pick(2) : pick(3))]
    purpose = purposes[1 + pick(4)]
    income = int((20 + pick(80) + (home == "own" ? 40 : 0)) * 2) / 2
    decision = 2
    if (history == "good" && income >= 60) decision = 1
    if (history == "poor" || (income < 40 && purpose != "study")) decision = 3
    if (draw() < 0.05) decision = 1 + pick(3)
    printf "%s, %s, %s, %s, %s, %s\n", maybe(sprintf("%.1f", income)), maybe(years),
           maybe(home), maybe(history), maybe(purpose), decisions[decision] > "unknowns.data"
  }
}'
