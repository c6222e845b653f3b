#!/usr/bin/env python3
"""Writes a problem whose one run induces its unknown values, for measuring
the induction's time and memory:

    bench/make-induction.py 3000 > /tmp/induction-3000.kyrn
    /usr/bin/time -v build/driver/kyrn /tmp/induction-3000.kyrn > /dev/null

The events hold a continuous x (one value in ten unknown, "?"), a
continuous k that is distinct in every event, and two nominal attributes:
a, and the class c that the run learns. Every distinct known x among the
run's positives becomes a run of its own in the induction of x. With
--no-handling the run leaves the unknown values alone, for comparison.
A fixed seed makes the same file on every machine.
"""
import argparse
import random


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("events", type=int, help="number of training events")
    parser.add_argument("--no-handling", action="store_true",
                        help="leave the unknown values alone")
    parser.add_argument("--seed", type=int, default=20260339)
    args = parser.parse_args()
    rng = random.Random(args.seed)

    handling = "" if args.no_handling else "\n    handling_unknown_values = induction"
    print(f"""description {{
  Generated: {args.events} events, x unknown in one event in ten, k distinct
  in every event.
}}
attributes {{
  x continuous 0, 100
  k continuous 0, {args.events * 10}
  a nominal {{ p, q, r }}
  c nominal {{ yes, no }}
}}
runs {{
  output = c
  random_seed = 4242
  r1 {{
    consequent = [c = yes]{handling}
  }}
}}
events {{""")
    keys = rng.sample(range(args.events * 10), args.events)
    for i in range(args.events):
        a = rng.choice("pqr")
        x = round(min(99.999, max(0.0, rng.gauss({"p": 30, "q": 50, "r": 70}[a], 12))), 3)
        yes = (x > 45) != (a == "q")
        if rng.random() < 0.05:
            yes = not yes
        shown = "?" if rng.random() < 0.1 else f"{x:.3f}"
        print(f"  {shown}, {keys[i]}, {a}, {'yes' if yes else 'no'}")
    print("}")


if __name__ == "__main__":
    main()
