#include "preparation/AttributeDiscrPowerPromise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// v {a, b}, a continuous n, an integer i and cls {x, y, z}; runs X [cls=x]
// and Y [cls=y]. No run covers z. Rows are "v, n, i, cls".
class PromiseTest : public ::testing::Test {
 protected:
  PromiseTest() {
    v_ = b_.nominal("v", {"a", "b"});
    n_ = b_.continuous("n");
    i_ = b_.integer("i");
    b_.nominal("cls", {"x", "y", "z"});
    runs_["X"] = b_.run("[cls=x]", "X");
    runs_["Y"] = b_.run("[cls=y]", "Y");
  }

  double overClasses(Attribute* attr, const std::vector<std::string>& rows) {
    EventSet events = b_.events(rows);
    return AttributeDiscrPowerPromise().evaluate(attr, events, runs_);
  }
  double forRun(Attribute* attr, const std::vector<std::string>& rows, const std::string& run) {
    EventSet events = b_.events(rows);
    return AttributeDiscrPowerPromise().evaluateForRun(attr, events, runs_.at(run));
  }

  ProblemBuilder b_;
  Attribute* v_;
  Attribute* n_;
  Attribute* i_;
  KyRuns runs_;
};

TEST_F(PromiseTest, NominalAttribute) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
    double all, forX, forY;
  } cases[] = {
      {"worked example",
       {"a, 0, 0, x", "a, 0, 0, x", "a, 0, 0, x", "b, 0, 0, x", "b, 0, 0, y"},
       4.0 / 7.0, 0.75, 0.5},
      // (B - 1) / (T - 1); per class both 6 > 2 and 4 > 3.
      {"single value taken by every event", {"a, 0, 0, x | 6", "a, 0, 0, y | 4"},
       5.0 / 9.0, 0.6, 0.4},
      {"every value in one event of weight 1", {"a, 0, 0, x", "b, 0, 0, y"}, 0.0, 1.0, 1.0},
      {"each value twice in one class", {"a, 0, 0, x", "a, 0, 0, x", "b, 0, 0, y", "b, 0, 0, y"},
       1.0, 1.0, 1.0},
      {"no event in any class", {"a, 0, 0, z", "a, 0, 0, z", "b, 0, 0, z"}, 0.0, 0.0, 0.0},
      {"only unknown and not applicable", {"?, 0, 0, x", "N/A, 0, 0, y", "?, 0, 0, x"}, 0.0,
       0.0, 0.0},
      // For X, P = 1 against N = 2 does not count (1 is not above 1.0).
      {"one against two", {"a, 0, 0, x", "a, 0, 0, y", "a, 0, 0, y"}, 0.5, 0.0, 2.0 / 3.0},
      {"two against three", {"a, 0, 0, x | 2", "a, 0, 0, y | 3"}, 0.5, 0.4, 0.6},
      // An event of class "*" belongs to both classes.
      {"event in two classes", {"a, 0, 0, *", "a, 0, 0, x"}, 1.0, 1.0, 0.5},
      // Unclassed events still weigh in T(v) of a counting value.
      {"unclassed event", {"a, 0, 0, x", "a, 0, 0, x", "a, 0, 0, z"}, 0.5, 2.0 / 3.0, 0.0},
      // "*" names no value: only the two a events count.
      {"irrelevant value", {"*, 0, 0, y", "a, 0, 0, x", "a, 0, 0, x"}, 1.0, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(overClasses(v_, c.rows), c.all);
    EXPECT_DOUBLE_EQ(forRun(v_, c.rows, "X"), c.forX);
    EXPECT_DOUBLE_EQ(forRun(v_, c.rows, "Y"), c.forY);
  }
}

TEST_F(PromiseTest, NeutralWithoutRunsOrEvents) {
  EventSet none;
  KyRuns noRuns;
  EventSet some = b_.events({"a, 0, 0, x", "b, 0, 0, y"});
  AttributeDiscrPowerPromise measure;
  for (Attribute* attr : {v_, n_, i_}) {
    EXPECT_EQ(measure.evaluate(attr, none, runs_), 1.0);
    EXPECT_EQ(measure.evaluate(attr, some, noRuns), 1.0);
  }
}

TEST_F(PromiseTest, NumbersAreRatedByTheirNearestInteger) {
  const struct {
    double x;
    int rounded;
  } cases[] = {{2.5, 3},    {2.49, 2},      {-0.5, 0},     {-0.51, -1}, {0.4999, 0},
               {0.5, 1},    {150, 100},     {99.5, 100},   {99.49, 99}, {-1000, -100},
               {-99.5, -99}, {-99.51, -100}, {-1e308, -100}, {1e308, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(static_cast<int>(promiseScaleIndex(c.x)) - 100, c.rounded);
  }
}

TEST_F(PromiseTest, NumericAttribute) {
  // 2.5 and 3.4 round to 3 (x, x); 1.5, 2.49 and 1.6 to 2 (x, x, y).
  const std::vector<std::string> rows = {"a, 2.5, 3, x", "a, 3.4, 3, x", "a, 1.5, 2, x",
                                         "b, 2.49, 2, x", "b, 1.6, 2, y"};
  EXPECT_DOUBLE_EQ(overClasses(n_, rows), 5.0 / 7.0);
  EXPECT_DOUBLE_EQ(overClasses(i_, rows), 5.0 / 7.0);
  // Numbers are not rated per class.
  EXPECT_EQ(forRun(n_, rows, "X"), 1.0);
  EXPECT_EQ(forRun(i_, rows, "Y"), 1.0);
  // "*" counts as -100 and joins -1000; "?" and "N/A" take no part.
  EXPECT_DOUBLE_EQ(overClasses(n_, {"a, *, 0, x", "a, -1000, 0, x", "a, 7, 0, y", "a, 7, 0, y",
                                    "a, ?, 0, y", "a, N/A, 0, x"}),
                   1.0);
  // Every value apart: nothing to rate.
  EXPECT_EQ(overClasses(n_, {"a, 1, 0, x", "a, 2, 0, y", "a, 3, 0, x"}), 0.0);
}

TEST_F(PromiseTest, DiscretizedAttribute) {
  // Points 1, 1.0000001 and 5: the first two print alike ("%f") and so
  // count the same events.
  Attribute* d = b_.discretized("d", {1.0, 1.0000001, 5.0});
  auto rows = [](const std::vector<std::string>& values) {
    std::vector<std::string> out;
    for (const std::string& value : values) out.push_back("a, 0, 0, " + value);
    return out;
  };
  const std::vector<std::string> alike = rows({"x, 1", "y, 1", "y, 5", "y, 5"});
  // Values 0 and 1 both (T 2, B 1), value 2 (T 2, B 2): 1/3 (not 1/2).
  EXPECT_DOUBLE_EQ(overClasses(d, alike), 1.0 / 3.0);
  // For Y: 0.5 from each of the alike values, 1 from value 2.
  EXPECT_DOUBLE_EQ(forRun(d, alike, "Y"), 2.0 / 3.0);
  // Over all classes "*" is the first value; per class it is no value.
  const std::vector<std::string> star = rows({"x, *", "x, 1", "y, 5", "y, 5"});
  EXPECT_DOUBLE_EQ(overClasses(d, star), 1.0);
  EXPECT_DOUBLE_EQ(forRun(d, star, "X"), 1.0);
  EXPECT_DOUBLE_EQ(forRun(d, rows({"y, *", "x, 1", "y, 5"}), "Y"), 1.0);
}

}  // namespace
