#include "preparation/AttributeDiscrPowerGainRatio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// v {a, b}, k {k1, k2} (k1 in every row), numbers n (continuous) and i
// (integer), cls {c1, c2, c3, none}; one run per class c1 .. c3, none
// covered by no run. Rows are "v, cls" (the rest filled in by row()).
class GainRatioTest : public ::testing::Test {
 protected:
  GainRatioTest() {
    v_ = b_.nominal("v", {"a", "b"});
    k_ = b_.nominal("k", {"k1", "k2"});
    n_ = b_.continuous("n");
    i_ = b_.integer("i");
    b_.nominal("cls", {"c1", "c2", "c3", "none"});
    for (const char* name : {"c1", "c2", "c3"}) {
      runs_[name] = b_.run(std::string("[cls=") + name + "]", name);
    }
  }

  // "a, c1 | 3" -> "a, k1, 1, 1, c1 | 3".
  static std::vector<std::string> rows(const std::vector<std::string>& shortRows) {
    std::vector<std::string> out;
    for (const std::string& r : shortRows) {
      const size_t comma = r.find(',');
      out.push_back(r.substr(0, comma) + ", k1, 1, 1" + r.substr(comma));
    }
    return out;
  }
  double overClasses(Attribute* attr, const std::vector<std::string>& shortRows) {
    EventSet events = b_.events(rows(shortRows));
    return AttributeDiscrPowerGainRatio().evaluate(attr, events, runs_);
  }
  double forRun(Attribute* attr, const std::vector<std::string>& shortRows,
                const std::string& run) {
    EventSet events = b_.events(rows(shortRows));
    return AttributeDiscrPowerGainRatio().evaluateForRun(attr, events, runs_.at(run));
  }

  ProblemBuilder b_;
  Attribute* v_;
  Attribute* k_;
  Attribute* n_;
  Attribute* i_;
  KyRuns runs_;
};

const std::vector<std::string> kThreeOfA = {"a, c1", "a, c1", "a, c2", "b, c2"};

std::vector<std::string> plus(std::vector<std::string> rows, const std::string& row) {
  rows.push_back(row);
  return rows;
}

TEST_F(GainRatioTest, OverAllClasses) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
    double expected;
  } cases[] = {
      {"values match the classes", {"a, c1", "a, c1", "b, c2", "b, c2"}, 1.0},
      {"values independent of the class", {"a, c1", "b, c1", "a, c2", "b, c2"}, 0.0},
      // HC 1, HCA 0.688722, HA 0.811278.
      {"three of a", kThreeOfA, 0.383689},
      // T = 5, W(c1) = 3, but "?" is counted for no value.
      {"with an unknown value", plus(kThreeOfA, "?, c1"), 0.463258},
      {"with an unclassed event", plus(kThreeOfA, "a, none"), 0.356743},
      {"with weight 3", {"a, c1", "a, c1", "a, c2", "b, c2 | 3"}, 0.459148},
      {"three classes", {"a, c1", "b, c1", "a, c2", "b, c3"}, 0.5},
      // "*" is counted for no value but weighs in T and in its class.
      {"with an irrelevant value", {"*, c1", "a, c1", "b, c2"}, 0.869070},
      // An event of class "*" is in every class.
      {"event in every class", {"a, *", "a, c1", "b, c2", "b, c2"}, 0.811278},
      // Split information 0: nothing tells the classes apart.
      {"constant attribute", {"a, c1", "a, c2", "a, c3"}, 0.0},
      {"no value counted", {"?, c1", "N/A, c2"}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(overClasses(v_, c.rows), c.expected, 1e-6);
  }
  EXPECT_EQ(overClasses(k_, kThreeOfA), 0.0);
}

TEST_F(GainRatioTest, ForOneRunAgainstItsNegation) {
  const std::vector<std::string> events = {"a, c1", "b, c1", "a, c2", "b, c3"};
  // a and b are equally frequent in c1 and in [cls=c2,c3,none].
  EXPECT_NEAR(forRun(v_, events, "c1"), 0.0, 1e-12);
  EXPECT_NEAR(forRun(v_, events, "c2"), 0.311278, 1e-6);
  EXPECT_NEAR(forRun(v_, events, "c3"), 0.311278, 1e-6);
  // The negation holds the unclassed value none too; an event of class "?"
  // is in neither class, one of class "*" in both.
  EXPECT_NEAR(forRun(v_, plus(events, "b, none"), "c1"), 0.0205707, 1e-6);
  EXPECT_NEAR(forRun(v_, plus(events, "b, ?"), "c2"), 0.280735, 1e-6);
}

TEST_F(GainRatioTest, WithoutRunsOnlyTheSplitRemains) {
  EventSet events = b_.events(rows({"a, c1", "a, c1", "b, c2"}));
  KyRuns none;
  EXPECT_EQ(AttributeDiscrPowerGainRatio().evaluate(v_, events, none), 0.0);
}

TEST_F(GainRatioTest, NumbersAndEmptySetsRateNeutrally) {
  AttributeDiscrPowerGainRatio measure;
  EventSet events = b_.events(rows(kThreeOfA));
  EventSet empty;
  for (Attribute* attr : {n_, i_}) {
    EXPECT_EQ(measure.evaluate(attr, events, runs_), 1.0);
    EXPECT_EQ(measure.evaluateForRun(attr, events, runs_.at("c1")), 1.0);
  }
  EXPECT_EQ(measure.evaluate(v_, empty, runs_), 1.0);
  EXPECT_EQ(measure.evaluateForRun(v_, empty, runs_.at("c1")), 1.0);
}

TEST_F(GainRatioTest, DiscretizedAttribute) {
  // Intervals [0, 1) and [1, 2].
  Attribute* d = b_.discretized("d", {0.0, 1.0, 2.0}, false);
  const std::vector<std::string> withStar = {"a, k1, 1, 1, c1, *", "a, k1, 1, 1, c1, 0.5",
                                             "a, k1, 1, 1, c2, 1.5"};
  EventSet events = b_.events(withStar);
  // "*" is counted for the first interval: the values match the classes.
  EXPECT_NEAR(AttributeDiscrPowerGainRatio().evaluate(d, events, runs_), 1.0, 1e-12);
}

}  // namespace
