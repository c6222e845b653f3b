/*
 * Tests the two shuffling steps that prepare events. splitTrainingEvents keeps a truncated share
 * of the training events and moves the rest behind any testing events already present.
 * subsampleEvents cuts a set down to a truncated share. Both draw on the shared shuffle generator,
 * so tests that compare orders reset it first. Events are numbered 1 to n, so a check can see that
 * nothing is lost or duplicated.
 */
#include "driver/EventSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "representation/Random.h"

namespace {

// n events numbered 1 .. n.
EventSet numbered(int n) {
  EventSet set;
  for (int i = 1; i <= n; ++i) {
    Event event;
    event.setNumber(i);
    // Only the number is set, since these helpers compare events by number alone.
    set.push_back(event);
  }
  return set;
}

std::vector<int> numbers(const EventSet& set) {
  std::vector<int> result;
  for (const Event& event : set) result.push_back(event.getNumber());
  return result;
}

std::vector<int> sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(EventSplitTest, SplitKeepsTheTruncatedShare) {
  struct Case {
    int n;
    double ratio;
    bool splits;
    std::size_t kept;
  } cases[] = {
      {10, 0.75, true, 7}, {4, 0.5, true, 2}, {5, 1.0, true, 5}, {3, 0.5, false, 0},
      {1, 1.0, false, 0},  {0, 1.0, false, 0}, {2, 0.99, false, 0}, {1000, 0.3, true, 300},
  };
  // The kept count is n × ratio, truncated: 10 × 0.75 = 7.5 keeps 7, and 5 × 1.0 keeps all five
  // and moves none. Each refused case would leave one event or none, e.g. 3 × 0.5 = 1.5 gives 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EventSet training = numbered(c.n);
    EventSet testing;
    ASSERT_EQ(splitTrainingEvents(training, testing, c.ratio), c.splits);
    if (!c.splits) {
      // Nothing changes, order included.
      EXPECT_EQ(numbers(training), numbers(numbered(c.n)));
      EXPECT_TRUE(testing.empty());
      continue;
    }
    EXPECT_EQ(training.size(), c.kept);
    EXPECT_EQ(testing.size(), c.n - c.kept);
    std::vector<int> all = numbers(training);
    const std::vector<int> moved = numbers(testing);
    all.insert(all.end(), moved.begin(), moved.end());
    // All numbers together, sorted, must be 1 to n once each, so the split only moves events and
    // never drops or copies them.
    EXPECT_EQ(sorted(all), numbers(numbered(c.n)));
  }
}

TEST(EventSplitTest, SplitMovesTheShuffledTailBehindExistingTestingEvents) {
  // Resetting before both the split and the reference shuffle makes them draw the same sequence,
  // so the split's order must equal a plain shuffle of 1 to 10.
  resetShuffleGenerator();
  EventSet training = numbered(10);
  EventSet testing = numbered(2);
  ASSERT_TRUE(splitTrainingEvents(training, testing, 0.75));
  resetShuffleGenerator();
  EventSet shuffled = numbered(10);
  randomShuffle(shuffled.begin(), shuffled.end());
  const std::vector<int> order = numbers(shuffled);
  EXPECT_EQ(numbers(training), std::vector<int>(order.begin(), order.begin() + 7));
  // The events already in testing stay in front, followed by the 3 moved from the tail of the
  // shuffle.
  std::vector<int> expected = {1, 2};
  expected.insert(expected.end(), order.begin() + 7, order.end());
  EXPECT_EQ(numbers(testing), expected);
}

TEST(EventSplitTest, SubsampleKeepsATruncatedShare) {
  struct Case {
    int n;
    double percentage;
    std::size_t kept;
    bool untouched;  // same events in the same order
  } cases[] = {
      {3, 0.5, 1, false},  {1, 0.5, 0, false},   {10, 0.99, 9, false}, {10, 1.0, 10, true},
      {10, 0.0, 10, true}, {10, -0.5, 10, true}, {10, 1.5, 10, true},  {0, 0.5, 0, true},
  };
  // The kept count is n × share, truncated: 3 × 0.5 gives 1, and 1 × 0.5 empties the set. A share
  // of 1 or more, or of 0 or less, leaves the set unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percentage);
    EventSet set = numbered(c.n);
    subsampleEvents(set, c.percentage);
    EXPECT_EQ(set.size(), c.kept);
    if (c.untouched) {
      EXPECT_EQ(numbers(set), numbers(numbered(c.n)));
    }
    const std::vector<int> all = numbers(numbered(c.n));
    // Whatever is kept must be one of the original numbers.
    for (int number : numbers(set)) {
      EXPECT_TRUE(std::find(all.begin(), all.end(), number) != all.end());
    }
  }
}

TEST(EventSplitTest, SameStartSameResult) {
  std::vector<int> first;
  for (int round = 0; round < 2; ++round) {
    resetShuffleGenerator();
    EventSet training = numbered(50);
    EventSet testing;
    // 50 × 0.6 keeps 30 events and moves 20; halving each leaves 15 and 10.
    ASSERT_TRUE(splitTrainingEvents(training, testing, 0.6));
    subsampleEvents(training, 0.5);
    subsampleEvents(testing, 0.5);
    std::vector<int> result = numbers(training);
    const std::vector<int> moved = numbers(testing);
    result.insert(result.end(), moved.begin(), moved.end());
    if (round == 0) {
      first = result;
      EXPECT_EQ(result.size(), 15u + 10u);
    } else {
      // The same generator start must give the same split and the same samples, in the same order.
      EXPECT_EQ(result, first);
    }
  }
}

}  // namespace
