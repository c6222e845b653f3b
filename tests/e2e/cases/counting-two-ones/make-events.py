#!/usr/bin/env python3
"""Writes the events of the "two ones" problem into train.txt and test.txt.

Six attributes share the domain {1, 2, 3, 4}; they take the first 3, 3, 2,
3, 4 and 2 of its values, so there are 432 combinations. The class is yes
exactly when two of the six attributes take the value 1. test.txt holds all
432 combinations, train.txt 144 of them chosen by a fixed shuffle (a small
linear congruential generator, so the choice is the same everywhere).

Run it from this folder: python3 make-events.py
"""
import itertools

USED = [3, 3, 2, 3, 4, 2]


def rows():
    for values in itertools.product(*[range(1, n + 1) for n in USED]):
        cls = "yes" if values.count(1) == 2 else "no"
        yield ", ".join(str(v) for v in values) + ", " + cls


def shuffled(items):
    items = list(items)
    state = 20240917
    for i in range(len(items) - 1, 0, -1):
        state = (state * 1103515245 + 12345) % 2**31
        j = state % (i + 1)
        items[i], items[j] = items[j], items[i]
    return items


def write(name, lines):
    with open(name, "w") as out:
        for line in lines:
            out.write(line + "\n")


every = list(rows())
assert len(every) == 432
write("train.txt", sorted(shuffled(every)[:144], key=every.index))
write("test.txt", every)
