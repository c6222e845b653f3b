#!/usr/bin/env python3
"""Writes a wide problem: many attributes, few events.

Attributes a1 .. aN. By default odd N are continuous with integer values
0-9 and even N nominal with values p, q, r; with --continuous every
attribute is continuous (integer values 0-9). The class is "yes" when
(a1 > 5) differs from (a2 = p) (with --continuous: from (a2 < 3)), the
label flipped with probability 0.05; with --random-labels it is "yes" or
"no" at random. With --unknowns N, N fields of the training rows (the
label left alone) hold "?" instead, picked by a generator of their own, so
the other values stay those written without the option. Python's
random.seed(5) makes the same files everywhere.

Two forms:
  --kyrn    STEM.kyrn: attributes, one run per class (mode = tf with
            --mode tf), a test of both runs with the default options, the
            training events and the testing events;
  --c45     STEM.names, STEM.data and STEM.test (no test file when
            --test-rows is 0) for `kyrn -f STEM`.

  bench/make-wide.py --kyrn /tmp/wide                 # 1 000 x 300 / 300
  bench/make-wide.py --kyrn --mode tf /tmp/wide-tf
  bench/make-wide.py --c45 --attributes 2000 --rows 200 --random-labels /tmp/wide-random
  bench/make-wide.py --c45 --attributes 10000 --rows 20 --continuous /tmp/wide-continuous
  bench/make-wide.py --c45 --attributes 10000 --rows 20 --continuous --unknowns 200 /tmp/wide-unknown
  build/driver/kyrn /tmp/wide.kyrn > /dev/null
"""
import argparse
import random


def attribute_kinds(count, all_continuous):
    """True for a continuous attribute, False for a nominal one (a1 first)."""
    return [all_continuous or n % 2 == 1 for n in range(1, count + 1)]


def make_rows(kinds, count, random_labels):
    """`count` rows of values, the label last."""
    rows = []
    for _ in range(count):
        values = [str(random.randint(0, 9)) if continuous else random.choice("pqr")
                  for continuous in kinds]
        if random_labels:
            label = random.choice(("yes", "no"))
        else:
            first = int(values[0]) > 5
            second = int(values[1]) < 3 if kinds[1] else values[1] == "p"
            positive = first != second
            if random.random() < 0.05:
                positive = not positive
            label = "yes" if positive else "no"
        rows.append(values + [label])
    return rows


def put_unknowns(rows, count):
    """Sets `count` distinct value fields of `rows` to "?" (the label stays)."""
    fields = [(r, a) for r in range(len(rows)) for a in range(len(rows[r]) - 1)]
    if count > len(fields):
        raise ValueError("more unknown values than fields")
    for r, a in random.Random(45).sample(fields, count):
        rows[r][a] = "?"


def write_kyrn(stem, kinds, train, test, mode):
    run_mode = " mode = tf" if mode == "tf" else ""
    with open(stem + ".kyrn", "w") as out:
        out.write("description {\n  A wide problem: %d attributes, %d training and %d testing"
                  " events.\n}\n" % (len(kinds), len(train), len(test)))
        out.write("domains {\n  letters nominal { p, q, r }\n}\n")
        out.write("attributes {\n")
        for n, continuous in enumerate(kinds, 1):
            out.write("  a%d %s\n" % (n, "continuous 0, 9" if continuous else "letters"))
        out.write("  class nominal { yes, no }\n}\n")
        out.write("runs {\n  output = class\n  random_seed = 5\n")
        for label in ("yes", "no"):
            out.write("  class_%s { consequent = [class = %s]%s }\n" % (label, label, run_mode))
        out.write("}\n")
        out.write("tests {\n  t1 {\n    runs = class_yes, class_no\n  }\n}\n")
        for section, rows in (("events", train), ("tevents", test)):
            if not rows:
                continue  # an empty section is not valid input
            out.write(section + " {\n")
            for row in rows:
                out.write("  " + ", ".join(row) + "\n")
            out.write("}\n")


def write_c45(stem, kinds, train, test):
    with open(stem + ".names", "w") as out:
        out.write("yes, no.\n\n")
        for n, continuous in enumerate(kinds, 1):
            out.write("a%d: %s.\n" % (n, "continuous" if continuous else "p, q, r"))
    for suffix, rows in ((".data", train), (".test", test)):
        if not rows:
            continue
        with open(stem + suffix, "w") as out:
            for row in rows:
                out.write(",".join(row) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("stem", help="path of the files to write, without extension")
    form = parser.add_mutually_exclusive_group(required=True)
    form.add_argument("--kyrn", action="store_true", help="one file of the input language")
    form.add_argument("--c45", action="store_true", help="C4.5 files for kyrn -f")
    parser.add_argument("--attributes", type=int, default=1000)
    parser.add_argument("--rows", type=int, default=300, help="training events")
    parser.add_argument("--test-rows", type=int, default=None,
                        help="testing events (default: as many as --rows)")
    parser.add_argument("--random-labels", action="store_true")
    parser.add_argument("--continuous", action="store_true", help="every attribute continuous")
    parser.add_argument("--unknowns", type=int, default=0,
                        help='fields of the training rows that hold "?"')
    parser.add_argument("--mode", choices=("default", "tf"), default="default",
                        help="the runs' learning mode (--kyrn only)")
    args = parser.parse_args()
    if args.attributes < 2:
        parser.error("at least two attributes")
    if not 0 <= args.unknowns <= args.attributes * args.rows:
        parser.error("--unknowns must lie between 0 and the training rows' value fields")
    test_rows = args.rows if args.test_rows is None else args.test_rows

    random.seed(5)
    kinds = attribute_kinds(args.attributes, args.continuous)
    train = make_rows(kinds, args.rows, args.random_labels)
    test = make_rows(kinds, test_rows, args.random_labels)
    put_unknowns(train, args.unknowns)
    if args.kyrn:
        write_kyrn(args.stem, kinds, train, test, args.mode)
    else:
        write_c45(args.stem, kinds, train, test)


if __name__ == "__main__":
    main()
