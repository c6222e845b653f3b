#!/usr/bin/env python3
"""Writes a large two-class problem with noisy labels, for measuring how
learning time grows with the rows:

    bench/make-noisy.py 6000 > /tmp/noisy-6000.kyrn
    KYRN_THREADS=1 valgrind --tool=callgrind build/driver/kyrn /tmp/noisy-6000.kyrn
    bench/make-noisy.py --mode tf 25000 > /tmp/noisy-tf-25000.kyrn
    /usr/bin/time build/driver/kyrn /tmp/noisy-tf-25000.kyrn > /dev/null

The events hold four continuous attributes x0 .. x3, uniform in 0..1000
with three decimals and distinct within each attribute, a nominal n of
three values that does not matter, and the class c: p when x0 < 500 or
x1 < 100, otherwise q, the label flipped in a share of the events (--noise,
0.02 by default). One run per class, in the default mode or, with
--mode tf, in mode tf; no tests. A fixed seed makes the same file on every
machine.
"""
import argparse
import random


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("rows", type=int, help="number of training events")
    parser.add_argument("--mode", choices=("default", "tf"), default="default",
                        help="the runs' learning mode")
    parser.add_argument("--noise", type=float, default=0.02,
                        help="share of the events whose label is flipped")
    parser.add_argument("--seed", type=int, default=20260350)
    args = parser.parse_args()
    if not 1 <= args.rows <= 1000001:
        parser.error("the rows must lie between 1 and 1000001 (distinct values)")
    if not 0 <= args.noise <= 1:
        parser.error("--noise must lie between 0 and 1")
    rng = random.Random(args.seed)

    mode = " mode = tf" if args.mode == "tf" else ""
    print(f"""description {{
  Generated: {args.rows} events, four continuous attributes of distinct
  values, class p when x0 < 500 or x1 < 100, {args.noise:g} of the labels
  flipped.
}}
attributes {{
  x0 continuous 0, 1000
  x1 continuous 0, 1000
  x2 continuous 0, 1000
  x3 continuous 0, 1000
  n nominal {{ a, b, c }}
  c nominal {{ p, q }}
}}
runs {{
  output = c
  random_seed = 4242
  rp {{ consequent = [c = p]{mode} }}
  rq {{ consequent = [c = q]{mode} }}
}}
events {{""")
    # Thousandths of 0..1000, each drawn once per attribute.
    columns = [rng.sample(range(1000001), args.rows) for _ in range(4)]
    for i in range(args.rows):
        x = [column[i] / 1000 for column in columns]
        p = x[0] < 500 or x[1] < 100
        if rng.random() < args.noise:
            p = not p
        fields = [f"{v:.3f}" for v in x] + [rng.choice("abc"), "p" if p else "q"]
        print("  " + ", ".join(fields))
    print("}")


if __name__ == "__main__":
    main()
