#!/usr/bin/env bash
# Writes the example cross-validation problem machines.kyrn (the definitions,
# asking for 10 folds) and machines.data (1000 bare event rows): synthetic
# machine inspections labelled ok, worn or faulty by a few rules, with 5% of
# the labels changed. A fixed-seed generator of our own (Park-Miller) makes
# the files the same on every machine and awk version.
#
#   build/driver/kyrn examples/machines.kyrn examples/machines.data
set -euo pipefail
cd "$(dirname "$0")"

cat > machines.kyrn <<'KYRN'
description {
  Synthetic machine inspections: is the machine ok, worn or faulty? Ten-fold
  cross-validation over the 1000 inspections of machines.data.
}
attributes {
  temperature continuous 20, 120
  vibration continuous 0, 10
  load nominal { light, normal, heavy }
  maintenance nominal { recent, due, overdue }
  age continuous 0, 30
  noise nominal { quiet, humming, grinding }
  state nominal { ok, worn, faulty }
}
runs {
  output = state
  random_seed = 20261216
  cross_validation = 10
  ok { consequent = [state = ok] }
  worn { consequent = [state = worn] }
  faulty { consequent = [state = faulty] }
}
tests {
  inspection {
    runs = ok, worn, faulty
    method = gauge
  }
}
KYRN

awk -v rows=1000 -v seed=20261216 '
function draw() { seed = (seed * 16807) % 2147483647; return seed / 2147483647 }
function pick(n) { return int(draw() * n) }
BEGIN {
  split("light normal heavy", loads, " ")
  split("recent due overdue", services, " ")
  split("quiet humming grinding", noises, " ")
  split("ok worn faulty", states, " ")
  for (i = 1; i <= rows; i++) {
    load = loads[1 + pick(3)]
    service = services[1 + pick(3)]
    age = pick(30)
    temp = 40 + pick(40) + (load == "heavy" ? 25 : 0)
    vib = int(draw() * 40) / 10 + (age > 20 ? 3 : 0)
    noise = noises[1 + (vib > 5 ? 1 + pick(2) : pick(2))]
    state = 1
    if (service == "overdue" || age > 20 || vib > 4.5) state = 2
    if (temp > 95 || noise == "grinding" || (vib > 6 && service != "recent")) state = 3
    if (draw() < 0.05) state = 1 + pick(3)
    printf "%.1f, %.1f, %s, %s, %d, %s, %s\n", temp, vib, load, service, age, noise,
           states[state] > "machines.data"
  }
}'
