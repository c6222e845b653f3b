/*
 * Checks EventSet, a sequence of Event rows, and EventSetPtr, a list of pointers into such a set.
 * The tests cover how a set prints with a row separator and how it sums total and covered weights.
 * They also check how it finds the least and greatest known numeric value, and how negatives are
 * ordered by match degree against a seed. The fixture lays out a nominal color and a continuous x,
 * and every row text lists their values in that order.
 */
#include "representation/EventSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "tests/support/ProblemBuilder.h"

namespace {

class EventSetTest : public ::testing::Test {
 protected:
  // The initializers call b_ first, which works because b_ is declared before color_ and x_ and so
  // is built before them.
  EventSetTest() : color_(b_.nominal("color", {"red", "green"})), x_(b_.continuous("x")) {}

  EventSet events(std::initializer_list<const char*> rows) {
    EventSet set;
    // Rows are numbered from 1 in list order, so the last printed column runs 1, 2 and so on.
    int number = 1;
    for (const char* r : rows) {
      set.push_back(b_.event(r));
      set.back().setNumber(number++);
    }
    return set;
  }

  ProblemBuilder b_;
  Attribute* color_;
  Attribute* x_;
};

TEST_F(EventSetTest, Printing) {
  const EventSet set = events({"red, 1", "?, 2"});
  std::ostringstream plain;
  plain << set;
  // Each row prints weight, significance and number after its values; the row with a special value
  // ends in its marker and a newline of its own before the set's separator.
  EXPECT_EQ(plain.str(),
            "red, 1,     1, 1, 1\n"
            "?, 2,     1, 1, 2 # meta-values are present\n\n");
  std::ostringstream separated;
  set.print(separated, "\n         ");
  EXPECT_EQ(separated.str(),
            "red, 1,     1, 1, 1\n         "
            "?, 2,     1, 1, 2 # meta-values are present\n\n         ");
  std::ostringstream defaulted;
  set.print(defaulted, "");
  EXPECT_EQ(defaulted.str(), plain.str());
  std::ostringstream none;
  none << EventSet();
  EXPECT_EQ(none.str(), "");
}

TEST_F(EventSetTest, Weights) {
  EventSet set = events({"red, 1", "green, 5", "red, *", "green, ?"});
  set[1].setWeight(3);
  // The weights are 1, 3, 1 and 1, for a total of 6. [x=0..2] takes "red, 1" and the irrelevant
  // "red, *" for 2 but not the unknown x of "green, ?". [color=green] takes 3 + 1 = 4, and the
  // empty complex takes all 6.
  EXPECT_EQ(set.getTotalWeight(), 6);
  EXPECT_EQ(EventSet().getTotalWeight(), 0);
  // Covered with unknownCovered false and irrelevantCovered true.
  EXPECT_EQ(set.getCoveredWeight(b_.complex("[x=0..2]")), 2);
  EXPECT_EQ(set.getCoveredWeight(b_.complex("[color=green]")), 4);
  EXPECT_EQ(set.getCoveredWeight(b_.complex("")), 6);
}

TEST_F(EventSetTest, MinAndMaxValues) {
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(EventSet().getMinValue(x_), 0.0);
  EXPECT_EQ(EventSet().getMaxValue(x_), 0.0);
  const EventSet unknown = events({"red, ?", "red, N/A", "red, *"});
  // With no known x value the minimum comes back as the largest double and the maximum as its
  // negative, while an empty set gives 0 for both.
  EXPECT_EQ(unknown.getMinValue(x_), largest);
  EXPECT_EQ(unknown.getMaxValue(x_), -largest);
  const EventSet known = events({"red, 3", "red, ?", "green, -1.5", "red, 7", "red, *"});
  EXPECT_EQ(known.getMinValue(x_), -1.5);
  EXPECT_EQ(known.getMaxValue(x_), 7);
}

TEST_F(EventSetTest, PointerLists) {
  EXPECT_TRUE(EventSetPtr(EventSet()).empty());
  const EventSet set = events({"red, 1", "green, 2", "red, 3"});
  EventSetPtr pointers(set);
  ASSERT_EQ(pointers.size(), 3u);
  EXPECT_EQ(pointers.front(), &set[0]);
  EXPECT_EQ(pointers.back(), &set[2]);
  pointers.pop_front();
  // assign rebuilds the list from the set, so the row dropped by pop_front comes back.
  pointers.assign(set);
  EXPECT_EQ(pointers.size(), 3u);
  EXPECT_EQ(pointers.front(), &set[0]);
}

TEST_F(EventSetTest, NearestNegativeByMatchDegree) {
  const BasicComplex seed = b_.event("red, 5");
  const EventSet negatives = events({"green, 9", "red, 1", "red, 1", "green, 5"});
  const MatchDegreeLessPredicate less(&seed);
  // The first of the best-matching negatives wins ties.
  const auto best = std::max_element(negatives.begin(), negatives.end(), less);
  // std::max_element keeps the first of equal greatest elements, so the two equal "red, 1" rows
  // resolve to index 1.
  EXPECT_EQ(best - negatives.begin(), 1);
  EXPECT_TRUE(less(negatives[0], negatives[1]));
  EXPECT_FALSE(less(negatives[1], negatives[2]));
}

TEST_F(EventSetTest, CopiesAndRanges) {
  const EventSet set = events({"red, 1", "green, 2", "red, 3"});
  // The range constructor copies rows 2 and 3 with their numbers and their layout.
  const EventSet tail(set.begin() + 1, set.end());
  ASSERT_EQ(tail.size(), 2u);
  EXPECT_EQ(tail[0].getNumber(), 2);
  EXPECT_EQ(tail[0].getSelectorPositions(), b_.layout());
}

}  // namespace
