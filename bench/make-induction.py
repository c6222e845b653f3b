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

With --mixed it writes a group of several inducing runs instead:

    bench/make-induction.py --mixed 1000 > /tmp/mixed-1000.kyrn

20 attributes (8 continuous with one decimal in 0..100, 4 integer in
0..20, 8 nominal of 3 to 5 values), a class of 3 values that some of them
decide (one event in ten takes a class at random), one run per class that
induces its unknown values, and one value in five unknown ("?").
"""
import argparse
import random


def write_mixed(events, rng, no_handling):
    """The group of 20 attributes and 3 inducing runs (see --mixed)."""
    sizes = [3 + i % 3 for i in range(8)]
    handling = "" if no_handling else "\n    handling_unknown_values = induction"
    print(f"""description {{
  Generated: {events} events of 20 attributes, one value in five unknown,
  three runs inducing their unknown values.
}}
attributes {{""")
    for i in range(8):
        print(f"  c{i} continuous 0, 100")
    for i in range(4):
        print(f"  i{i} integer 0, 20")
    for i, size in enumerate(sizes):
        values = ", ".join(f"v{j}" for j in range(size))
        print(f"  n{i} nominal {{ {values} }}")
    print("  cls nominal { a, b, c }")
    print("}\nruns {\n  output = cls\n  random_seed = 4242")
    for name in "abc":
        print(f"  r{name} {{\n    consequent = [cls = {name}]{handling}\n  }}")
    print("}\nevents {")
    for _ in range(events):
        continuous = [round(rng.uniform(0, 100), 1) for _ in range(8)]
        integers = [rng.randint(0, 20) for _ in range(4)]
        nominals = [rng.randrange(size) for size in sizes]
        score = continuous[0] + continuous[1] / 2 + 5 * integers[0] + 20 * nominals[0]
        cls = "a" if score < 90 else "b" if score < 150 else "c"
        if rng.random() < 0.1:
            cls = rng.choice("abc")
        fields = [f"{v:.1f}" for v in continuous] + [str(v) for v in integers]
        fields += [f"v{v}" for v in nominals]
        fields = ["?" if rng.random() < 0.2 else f for f in fields]
        print("  " + ", ".join(fields + [cls]))
    print("}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("events", type=int, help="number of training events")
    parser.add_argument("--no-handling", action="store_true",
                        help="leave the unknown values alone")
    parser.add_argument("--seed", type=int, default=20260339)
    parser.add_argument("--mixed", action="store_true",
                        help="20 attributes of every type, 3 inducing runs")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    if args.mixed:
        write_mixed(args.events, rng, args.no_handling)
        return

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
