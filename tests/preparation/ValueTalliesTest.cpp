/*
 * Checks that ValueTallies counts, for each value of one attribute, the total event weight and the
 * weight in each class. The counts come either from an event set, class complexes and a
 * ValueTextRule, or from weights the caller adds. The fixture builds a three-value nominal
 * attribute, a discretized one whose first two points print alike, and two class complexes; listed
 * flattens the tallies so that whole results compare at once.
 */
#include "preparation/ValueTallies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProblemBuilder.h"

namespace {

// "total/class0/class1" for every value of the tallies.
std::vector<std::string> listed(const ValueTallies& t) {
  std::vector<std::string> out;
  // Class weights follow the total in class index order, so one class gives texts such as "5/4".
  for (unsigned v = 0; v < t.valueCount(); ++v) {
    std::string s = std::to_string(t.total(v));
    for (size_t c = 0; c < t.classCount(); ++c) s += "/" + std::to_string(t.classWeight(v, c));
    out.push_back(s);
  }
  return out;
}

class ValueTalliesTest : public ::testing::Test {
 protected:
  ValueTalliesTest() {
    v_ = b_.nominal("v", {"a", "b", "c"});
    // Points 1, 1.0000001 (printing alike) and 5.
    d_ = b_.discretized("d", {1.0, 1.0000001, 5.0});
    b_.nominal("cls", {"x", "y"});
    x_ = b_.complex<Complex>("[cls=x]");
    y_ = b_.complex<Complex>("[cls=y]");
  }

  ProblemBuilder b_;
  Attribute* v_;
  Attribute* d_;
  Complex x_;
  Complex y_;
};

TEST_F(ValueTalliesTest, NominalValuesByName) {
  const EventSet events =
      b_.events({"a, 1, x | 2", "a, 1, y", "b, 5, *", "?, 1, x", "N/A, 1, x", "*, 1, y"});
  const ClassMembership classes({&x_, &y_}, events);
  // Value a gets 2 from the weighted x event and 1 from the y event, 3 in all; the event of class
  // "*" counts once in the total and once in each class, giving b "1/1/1".
  for (ValueTextRule rule : {ValueTextRule::Name, ValueTextRule::NumberWhenDiscretized}) {
    // "?", "N/A" and "*" are counted for no value.
    EXPECT_EQ(listed(ValueTallies(v_, events, classes, rule)),
              (std::vector<std::string>{"3/2/1", "1/1/1", "0/0/0"}));
  }
}

TEST_F(ValueTalliesTest, DiscretizedValues) {
  const EventSet events = b_.events({"a, 1, x", "a, 5, y", "a, *, y"});
  const ClassMembership classes({&x_, &y_}, events);
  // The two values named 1.000000 count the same events; "*" reads as the
  // first value by number and as no value by name.
  EXPECT_EQ(listed(ValueTallies(d_, events, classes, ValueTextRule::NumberWhenDiscretized)),
            (std::vector<std::string>{"2/1/1", "2/1/1", "1/0/1"}));
  EXPECT_EQ(listed(ValueTallies(d_, events, classes, ValueTextRule::Name)),
            (std::vector<std::string>{"1/1/0", "1/1/0", "1/0/1"}));
}

TEST_F(ValueTalliesTest, ValuesFilledByTheCaller) {
  const EventSet events = b_.events({"a, 1, x", "b, 5, y"});
  const ClassMembership classes({&x_}, events);
  ValueTallies tallies(3, classes);
  // Class index 1 lies past the single class, yet its weight still joins the total: 4 + 1 = 5,
  // while class 0 shows 4.
  tallies.add(2, 0, 4);
  tallies.add(2, 1, 1);
  EXPECT_EQ(listed(tallies), (std::vector<std::string>{"0/0", "0/0", "5/4"}));
}

}  // namespace
