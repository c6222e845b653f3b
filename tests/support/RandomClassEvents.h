// Random events of a small classification problem, with repeated values,
// meta values and events without a class value, for the tests of what
// splits and counts a run group's events.
//
//   RandomClassProblem problem;
//   EventSet events = problem.events({0.0, 1.5, 12.25}, false);
//   KyRun run = problem.b.run("[cls=p]");
#ifndef KYRN_TESTS_SUPPORT_RANDOMCLASSEVENTS_H_
#define KYRN_TESTS_SUPPORT_RANDOMCLASSEVENTS_H_

#include <vector>

#include "representation/Attribute.h"
#include "representation/EventSet.h"
#include "tests/support/ProblemBuilder.h"

// A class attribute `cls` (p, q, r) and three others, `n` nominal (a, b,
// c), `x` continuous and `i` integer (0 to 5), on the builder's layout.
struct RandomClassProblem {
  RandomClassProblem();

  // 300 random events, with repeated values, "?", "N/A" and "*", some
  // without a class value, of weight 1 or 2, numbered from 1, `x` taking
  // the values `xs`; with episodes given when `episodes`. The same events
  // every time: the random seed is set to 5 first.
  EventSet events(const std::vector<double>& xs, bool episodes);

  ProblemBuilder b;
  Attribute* n;
  Attribute* cls;
  Attribute* x;
  Attribute* i;
};

#endif  // KYRN_TESTS_SUPPORT_RANDOMCLASSEVENTS_H_
