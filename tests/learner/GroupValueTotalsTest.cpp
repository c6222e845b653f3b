#include "learner/GroupValueTotals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "learner/KyRun.h"
#include "learner/SplitMergeOrder.h"
#include "learner/kyfunction.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/RandomClassEvents.h"

namespace {

// Random events with no two numbers of one merge key.
EventSet groupEvents(RandomClassProblem& problem) {
  return problem.events({0.0, 1.5, 1.50001, 12.25, -3.0}, false);
}

// The tables made from `totals` for the run's events, after checking that
// they are those counted from the events: the discrete ones and P and N,
// and the numeric ones unless `numbers` is false (a number that is not a
// number equals nothing).
struct SharedTables {
  ValueDistribution discrete;
  NumericValueDistribution numeric;
};
SharedTables expectTablesAsCounted(const EventSet& positives, const EventSet& negatives,
                                   const GroupValueTotals& totals, bool numbers) {
  ValueDistribution counted;
  NumericValueDistribution countedNumbers;
  SharedTables shared;
  unsigned P = 0, N = 0, sharedP = 0, sharedN = 0;
  computeValueDistributions(positives, negatives, counted, countedNumbers, P, N);
  computeValueDistributions(positives, negatives, totals, shared.discrete, shared.numeric,
                            sharedP, sharedN);
  EXPECT_EQ(shared.discrete, counted);
  if (numbers) {
    EXPECT_EQ(shared.numeric, countedNumbers);
  }
  EXPECT_EQ(sharedP, P);
  EXPECT_EQ(sharedN, N);
  return shared;
}

// A run's tables made from its group's totals are those counted from its
// events, for every class value of the group's merged split; a run that
// lost an event gets its tables counted.
TEST(GroupValueTotalsTest, TablesAreThoseCounted) {
  RandomClassProblem problem;
  ProblemBuilder& b = problem.b;
  Attribute* cls = problem.cls;
  Attribute* x = problem.x;
  const EventSet events = groupEvents(problem);
  SplitMergeOrder order;
  ASSERT_TRUE(order.build(events, cls));
  GroupValueTotals totals;
  ASSERT_TRUE(totals.build(events, cls));
  for (const bool lost : {false, true}) {
    for (const char* value : {"p", "q", "r"}) {
      SCOPED_TRACE(std::string(value) + (lost ? ", an event lost" : ""));
      KyRun run = b.run(std::string("[cls=") + value + "]");
      EventSet positives, negatives;
      ASSERT_TRUE(splitMergedEventsForRun(events, order, positives, negatives, run));
      if (lost) negatives.erase(negatives.begin() + 3);
      const SharedTables shared = expectTablesAsCounted(positives, negatives, totals, true);
      EXPECT_EQ(shared.discrete.count(cls), 0u);
      ASSERT_EQ(shared.numeric.at(x).count(0.0), 1u);
      EXPECT_FALSE(std::signbit(shared.numeric.at(x).find(0.0)->first));
    }
  }
}

// Events whose tables could differ from a run's counted ones are not
// counted for the group.
TEST(GroupValueTotalsTest, RefusesEventsThatCannotServe) {
  RandomClassProblem problem;
  ProblemBuilder& b = problem.b;
  Attribute* cls = problem.cls;
  Attribute* x = problem.x;
  const struct {
    const char* what;
    std::function<void(Event&)> change;
  } cases[] = {
      {"zeros of both signs", [x](Event& e) { e.setValue(x, -0.0); }},
      {"not a number", [x](Event& e) { e.setValue(x, std::nan("")); }},
      {"no weight", [](Event& e) { e.setWeight(0); }},
      {"numbers of one merge key", [x](Event& e) { e.setValue(x, 1.500001); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EventSet events = groupEvents(problem);
    Event changed = events.front();
    changed.setValue(cls, std::string("p"));
    changed.setValue(x, 0.0);
    events.push_back(changed);
    c.change(events.back());
    GroupValueTotals totals;
    EXPECT_FALSE(totals.build(events, cls));
    KyRun run = b.run("[cls=p]");
    EventSet positives, negatives;
    ASSERT_TRUE(splitEventsForRun(events, positives, negatives, run));
    expectTablesAsCounted(positives, negatives, totals, false);
  }
}

}  // namespace
