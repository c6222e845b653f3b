#include "representation/NumericValueSums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "representation/Complex.h"
#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

const double kMax = std::numeric_limits<double>::max();

// The walk of Complex::computeSelectorEvaluations over one attribute's
// values.
WeightPair walk(const std::map<double, WeightPair>& values, const Range& r) {
  WeightPair sum(0, 0);
  for (auto value = values.lower_bound(r.getLower());
       value != values.end() && !(value->first > r.getUpper()); ++value) {
    sum.first += value->second.first;
    sum.second += value->second.second;
  }
  return sum;
}

// The sums equal the walk for random tables and ranges: bounds on, between
// and beyond the values, inverted, open, not a number; weights that
// overflow; an attribute the table lacks.
TEST(NumericValueSumsTest, SumAsTheWalkAdds) {
  ProblemBuilder b;
  Attribute* x = b.continuous("x");
  Attribute* y = b.integer("y");
  Attribute* absent = b.continuous("z");
  NumericValueDistribution distribution;
  setRandomSeed(3);
  for (int k = 0; k < 300; ++k) {
    distribution[x][randomBelow(1000) / 10.0 - 20.0] =
        WeightPair(randomBelow(5), k % 50 == 0 ? 4000000000u : randomBelow(5));
  }
  for (int k = -5; k <= 5; ++k) distribution[y][k] = WeightPair(1, 2);
  NumericValueSums sums;
  sums.assign(distribution);
  EXPECT_TRUE(sums.of(distribution));
  EXPECT_FALSE(sums.of(NumericValueDistribution()));
  const double nan = std::nan("");
  std::vector<Range> ranges = {Range(-kMax, kMax), Range(kMax, -kMax), Range(kMax, kMax),
                               Range(nan, 3), Range(2, nan), Range(5, 5), Range(7, 3),
                               Range(-kMax, 0), Range(0, kMax)};
  for (int k = 0; k < 300; ++k) {
    const double a = randomBelow(1200) / 10.0 - 30.0;
    ranges.push_back(Range(a, a + randomBelow(400) / 10.0));
  }
  for (const Range& r : ranges) {
    for (Attribute* attr : {x, y}) {
      WeightPair sum;
      ASSERT_TRUE(sums.sum(attr, r, sum));
      const WeightPair expected = walk(distribution[attr], r);
      EXPECT_EQ(sum, expected) << r.getLower() << " " << r.getUpper();
    }
    WeightPair none(9, 9);
    EXPECT_TRUE(sums.sum(absent, r, none));
    EXPECT_EQ(none, WeightPair(0, 0));
  }
  // A value that is not a number: that attribute is not summed.
  distribution[absent][nan] = WeightPair(1, 1);
  sums.assign(distribution);
  WeightPair sum;
  EXPECT_FALSE(sums.sum(absent, Range(0, 1), sum));
  EXPECT_TRUE(sums.sum(x, Range(0, 1), sum));
  // Made again after the table changed: an attribute it lost sums to 0.
  distribution.erase(y);
  distribution[x][-20.0].first += 7;
  sums.assign(distribution);
  ASSERT_TRUE(sums.sum(y, Range(-kMax, kMax), sum));
  EXPECT_EQ(sum, WeightPair(0, 0));
  ASSERT_TRUE(sums.sum(x, Range(-kMax, kMax), sum));
  EXPECT_EQ(sum, walk(distribution[x], Range(-kMax, kMax)));
}

// Sums brought up to a table whose weights of the events' values changed in
// place equal the walk of the changed table: values held by several
// events, by none of the table, "?" and "*", weights that fall to 0 or
// wrap, sums not yet made.
TEST(NumericValueSumsTest, UpdatedAsTheTableChanges) {
  ProblemBuilder b;
  Attribute* x = b.continuous("x");
  Attribute* y = b.integer("y");
  NumericValueDistribution distribution;
  setRandomSeed(8);
  for (int k = 0; k < 200; ++k) {
    distribution[x][randomBelow(500) / 10.0] = WeightPair(1 + randomBelow(4), randomBelow(3));
  }
  for (int k = 0; k <= 5; ++k) distribution[y][k] = WeightPair(3, 1);
  distribution[x][1.5] = WeightPair(4000000000u, 1);
  distribution[x][0.1] = WeightPair(2, 0);
  const EventSet events = b.events({"1.5, 2", "1.5, 3", "?, 4", "*, 2", "99.5, 9", "0.1, 0"});
  NumericValueSums sums;
  sums.assign(distribution);
  NumericValueSums unmade;
  unmade.assign(distribution);
  WeightPair sum;
  ASSERT_TRUE(sums.sum(x, Range(0, 1), sum));
  std::vector<const Event*> changed;
  for (const Event& e : events) changed.push_back(&e);
  // As the removal of covered positives changes them: first weights down,
  // none below 0; and one change that wraps.
  distribution[x][1.5].first -= 4000000001u;
  distribution[x][0.1].first = 0;
  distribution[y][2].first = 0;
  distribution[y][3].first = 1;
  sums.update(changed);
  unmade.update(changed);
  for (const Range& r : {Range(-kMax, kMax), Range(0, 1), Range(1.5, 1.5), Range(1, 2),
                         Range(0.1, 40), Range(2, 3), Range(3, 5)}) {
    for (Attribute* attr : {x, y}) {
      for (const NumericValueSums* made : {&sums, &unmade}) {
        ASSERT_TRUE(made->sum(attr, r, sum));
        EXPECT_EQ(sum, walk(distribution[attr], r)) << r.getLower() << " " << r.getUpper();
      }
    }
  }
}

// Over many rounds of removals, as the covering loop makes them, sums
// brought up to the table equal sums made again from it: a few events at a
// time (each value looked up) or many (the whole column added up again),
// values that several events share, "?", values the table lacks, an
// attribute whose table is empty.
TEST(NumericValueSumsTest, UpdatedAsMadeAgainOverRandomRemovals) {
  ProblemBuilder b;
  Attribute* x = b.continuous("x");
  Attribute* y = b.integer("y");
  Attribute* none = b.continuous("z");
  NumericValueDistribution distribution;
  setRandomSeed(21);
  std::vector<std::string> rows;
  for (int k = 0; k < 600; ++k) {
    // Two events in three hold a value of their own; "?", 0.05 and a value
    // in twenty lie outside the table.
    const double value = randomBelow(3) == 0 ? randomBelow(40) / 10.0 : 10 + k / 10.0;
    const int whole = static_cast<int>(randomBelow(30));
    rows.push_back((randomBelow(50) == 0 ? std::string("?") : std::to_string(value)) + ", " +
                   std::to_string(whole) + ", " + (k % 7 == 0 ? "0.05" : "?"));
  }
  const EventSet events = b.events(rows);
  for (const Event& e : events) {
    for (Attribute* attr : {x, y}) {
      const Range& r = e.getRanges()[b.layout()->at(attr).rangeIndex];
      if (r.isUnknown() || randomBelow(20) == 0) continue;
      WeightPair& w = distribution[attr][r.getLower()];
      w.first += 1 + randomBelow(3);
      w.second += randomBelow(3);
    }
  }
  distribution[none];
  NumericValueSums sums;
  sums.assign(distribution);
  WeightPair sum;
  ASSERT_TRUE(sums.sum(x, Range(0, 1), sum));
  for (int round = 0; round < 60; ++round) {
    std::vector<const Event*> removed;
    const unsigned count = 1 + randomBelow(round % 3 == 0 ? 100 : 12);
    for (unsigned k = 0; k < count; ++k) removed.push_back(&events[randomBelow(600)]);
    for (const Event* e : removed) {
      for (Attribute* attr : {x, y, none}) {
        const Range& r = e->getRanges()[b.layout()->at(attr).rangeIndex];
        if (r.isUnknown()) continue;
        const auto entry = distribution[attr].find(r.getLower());
        if (entry == distribution[attr].end()) continue;
        entry->second.first = entry->second.first > 1 ? entry->second.first - 2 : 0u;
        if (round % 5 == 0) entry->second.second = 0;
      }
    }
    sums.update(removed);
    NumericValueSums fresh;
    fresh.assign(distribution);
    for (int k = 0; k < 40; ++k) {
      const double a = randomBelow(800) / 10.0 - 5;
      for (const Range& r : {Range(a, a + randomBelow(300) / 10.0), Range(-kMax, a),
                             Range(a, kMax)}) {
        for (Attribute* attr : {x, y, none}) {
          WeightPair expected;
          ASSERT_TRUE(fresh.sum(attr, r, expected));
          ASSERT_TRUE(sums.sum(attr, r, sum));
          ASSERT_EQ(sum, expected) << "round " << round << ": " << r.getLower() << " "
                                   << r.getUpper();
        }
      }
    }
  }
  ASSERT_TRUE(sums.sum(none, Range(-kMax, kMax), sum));
  EXPECT_EQ(sum, WeightPair(0, 0));
}

// Estimated selector statistics come out the same with the sums.
TEST(NumericValueSumsTest, EstimatesAlike) {
  ProblemBuilder b;
  b.nominal("color", {"red", "green", "blue"});
  Attribute* x = b.continuous("x");
  Attribute* i = b.integer("i", 0, 20);
  ValueDistribution discrete;
  discrete[b.find("color")] = {{3, 1}, {2, 2}, {0, 5}, {1, 1}, {0, 0}, {0, 0}};
  NumericValueDistribution numeric;
  setRandomSeed(5);
  for (int k = 0; k < 100; ++k) {
    numeric[x][randomBelow(100) / 4.0] = WeightPair(randomBelow(4), randomBelow(4));
    numeric[i][randomBelow(21)] = WeightPair(randomBelow(4), randomBelow(4));
  }
  NumericValueSums sums;
  sums.assign(numeric);
  for (const char* text : {"[color=red][x=2..10]", "[x>=7.25]", "[i<=4][x<=3]", "[i=3..17]",
                           "[color=red,blue]"}) {
    Complex walked = b.complex<Complex>(text);
    Complex summed = walked;
    const auto expected = walked.computeSelectorEvaluations(discrete, numeric, 500, 400);
    EXPECT_EQ(summed.computeSelectorEvaluations(discrete, numeric, 500, 400, &sums), expected)
        << text;
    ASSERT_EQ(summed.getSelectorEvaluations().size(), walked.getSelectorEvaluations().size());
    for (auto s = summed.getSelectorEvaluations().begin(),
              w = walked.getSelectorEvaluations().begin();
         s != summed.getSelectorEvaluations().end(); ++s, ++w) {
      EXPECT_EQ(s->second.positives_, w->second.positives_) << text;
      EXPECT_EQ(s->second.negatives_, w->second.negatives_) << text;
    }
  }
}

}  // namespace
