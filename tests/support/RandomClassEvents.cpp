/*
 * The constructor makes n, cls, x and i in that order, which fixes the layout order of every
 * event. events() seeds the shared generator with 5, so each call draws the same 300 events for
 * the same xs.
 */
#include "tests/support/RandomClassEvents.h"

#include <string>

#include "representation/Random.h"

RandomClassProblem::RandomClassProblem()
    : n(b.nominal("n", {"a", "b", "c"})),
      cls(b.nominal("cls", {"p", "q", "r"})),
      x(b.continuous("x")),
      i(b.integer("i", 0, 5)) {}

EventSet RandomClassProblem::events(const std::vector<double>& xs, bool episodes) {
  const char* classes[] = {"p", "q", "r"};
  const char* names[] = {"a", "b", "c"};
  setRandomSeed(5);
  EventSet events;
  for (int k = 0; k < 300; ++k) {
    Event e(b.layout());
    e.setValue(n, std::string(names[randomBelow(3)]));
    e.setValue(cls, std::string(classes[randomBelow(3)]));
    // x takes one of xs, chosen by a random index below xs.size().
    e.setValue(x, xs[randomBelow(static_cast<unsigned>(xs.size()))]);
    // i draws only 0, 1 or 2, though its domain runs to 5.
    e.setValue(i, static_cast<double>(randomBelow(3)));
    // One draw in twelve picks a case: cases 0 to 4 each set one meta value, and the other seven
    // leave the event as drawn.
    switch (randomBelow(12)) {
      case 0: e.setUnknown(cls); break;
      case 1: e.setUnknown(x); break;
      case 2: e.setIrrelevant(n); break;
      case 3: e.setNotApplicable(i); break;
      case 4: e.setIrrelevant(cls); break;
      default: break;
    }
    // Refreshed after the switch, which may have set a meta value.
    e.updateHasMetaValues();
    if (episodes) e.setEpisode(static_cast<int>(randomBelow(2)));
    // Weight is 1 or 2, and numbers run from 1.
    e.setWeight(1 + static_cast<int>(randomBelow(2)));
    e.setNumber(k + 1);
    events.push_back(e);
  }
  return events;
}
