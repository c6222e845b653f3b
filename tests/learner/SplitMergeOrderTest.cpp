#include "learner/SplitMergeOrder.h"

#include <gtest/gtest.h>

#include <string>

#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/RandomClassEvents.h"

namespace {

// Splitting with the group's merge order gives what splitting and then
// merging both sets gives: the same events, in the same order, with the
// same weights, for every class value of random events with repeated
// values, "?", "N/A" and "*" and events without a class value, with episodes
// given or not; a run with two output attributes is split as before and
// left to handleAmbiguities to merge.
TEST(SplitMergeOrderTest, SplitsAsSplittingThenMerging) {
  for (const bool episodes : {false, true}) {
    SCOPED_TRACE(episodes ? "episodes" : "no episodes");
    RandomClassProblem problem;
    ProblemBuilder& b = problem.b;
    const EventSet events = problem.events({0.0, 1.5, 1.500001, 12.25, 1234.5, -3.0}, episodes);
    const char* classes[] = {"p", "q", "r"};
    SplitMergeOrder order;
    ASSERT_TRUE(order.build(events, problem.cls));
    EXPECT_EQ(order.size(), events.size());
    auto same = [](const EventSet& got, const EventSet& expected) {
      ASSERT_EQ(got.size(), expected.size());
      for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].toString(true, true), expected[k].toString(true, true)) << k;
        EXPECT_EQ(got[k].getNumber(), expected[k].getNumber()) << k;
        EXPECT_EQ(got[k].getWeight(), expected[k].getWeight()) << k;
      }
    };
    for (const char* value : classes) {
      SCOPED_TRACE(value);
      KyRun plain = b.run(std::string("[cls=") + value + "]");
      KyRun merged = plain;
      EventSet positives, negatives, mergedPositives, mergedNegatives;
      ASSERT_TRUE(splitEventsForRun(events, positives, negatives, plain));
      mergeIdenticalEvents(positives);
      mergeIdenticalEvents(negatives);
      ASSERT_TRUE(
          splitMergedEventsForRun(events, order, mergedPositives, mergedNegatives, merged));
      EXPECT_TRUE(merged.events_merged_);
      same(mergedPositives, positives);
      same(mergedNegatives, negatives);
      EXPECT_LT(mergedNegatives.size(), 200u);  // some events merged
    }
    KyRun twoOutputs = b.run("[cls=p] [n=a]");
    EventSet positives, negatives, mergedPositives, mergedNegatives;
    ASSERT_TRUE(splitEventsForRun(events, positives, negatives, twoOutputs));
    KyRun merged = b.run("[cls=p] [n=a]");
    ASSERT_TRUE(splitMergedEventsForRun(events, order, mergedPositives, mergedNegatives, merged));
    EXPECT_FALSE(merged.events_merged_);
    same(mergedPositives, positives);
    same(mergedNegatives, negatives);
    // A run without negatives: nothing is copied.
    KyRun everything = b.run("[cls=p,q,r]");
    EXPECT_FALSE(
        splitMergedEventsForRun(events, order, mergedPositives, mergedNegatives, everything));
    EXPECT_TRUE(mergedPositives.empty());
    EXPECT_TRUE(mergedNegatives.empty());
    EXPECT_FALSE(everything.events_merged_);
  }
}

}  // namespace
