#include "preparation/UnknownValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// The value tables of `run` computed from the two sets, as the learner
// computes them before it handles unknown values.
void computeTables(const EventSet& positives, const EventSet& negatives, KyRun& run) {
  computeValueDistributions(positives, negatives, run.value_distribution_,
                            run.numeric_value_distribution_, run.total_positive_weight_,
                            run.total_negative_weight_);
}

// The value of `attr` in every event, as text ("?", "N/A", "*", a value
// name, or the number for a continuous or integer attribute).
std::vector<std::string> values(const EventSet& events, const Attribute* attr) {
  std::vector<std::string> result;
  for (const Event& e : events) {
    std::string text;
    if (e.isUnknown(attr)) {
      text = "?";
    } else if (!e.getValue(attr, text)) {
      double v = 0.0;
      e.getValue(attr, v);
      text = std::to_string(v);
    }
    result.push_back(text);
  }
  return result;
}

std::vector<int> numbers(const EventSet& events) {
  std::vector<int> result;
  for (const Event& e : events) result.push_back(e.getNumber());
  return result;
}

// color {red, blue}, size {s, m, l}, x continuous, n integer.
class UnknownValuesTest : public ::testing::Test {
 protected:
  UnknownValuesTest() {
    color_ = b_.nominal("color", {"red", "blue"});
    size_ = b_.linear("size", {"s", "m", "l"});
    x_ = b_.continuous("x");
    n_ = b_.integer("n");
  }

  ProblemBuilder b_;
  Attribute* color_;
  Attribute* size_;
  Attribute* x_;
  Attribute* n_;
};

TEST_F(UnknownValuesTest, DispatchByCode) {
  const struct {
    UnknownValueHandling code;
    bool result;
    std::vector<std::string> positiveColors;
    std::vector<std::string> negativeColors;
  } cases[] = {
      {UNKNOWN_PROGRAM_SELECTED, true, {"red", "?", "red"}, {"?", "blue"}},
      {UNKNOWN_ESTIMATE, true, {"red", "red", "red"}, {"blue", "blue"}},
      {UNKNOWN_REMOVE_EXAMPLES, true, {"red", "red"}, {"blue"}},
      {UNKNOWN_INSIDE_KY, true, {"red", "?", "red"}, {"?", "blue"}},
      {5, false, {"red", "?", "red"}, {"?", "blue"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    KyRun run;
    run.handling_unknown_values_ = c.code;
    EventSet positives = b_.events({"red, s, 1, 1", "?, s, 1, 1", "red, m, 2, 2"});
    EventSet negatives = b_.events({"?, l, 3, 3", "blue, l, 3, 3"});
    computeTables(positives, negatives, run);
    EXPECT_EQ(handleUnknownValues(run, positives, negatives), c.result);
    EXPECT_EQ(values(positives, color_), c.positiveColors);
    EXPECT_EQ(values(negatives, color_), c.negativeColors);
  }
}

TEST_F(UnknownValuesTest, InductionStopsAtTheFirstFailure) {
  KyRun run;
  run.handling_unknown_values_ = UNKNOWN_INDUCTION;
  // No positives: the negatives are left as they are.
  EventSet positives;
  EventSet negatives = b_.events({"?, l, 3, 3", "blue, l, 3, 3", "blue, l, 3, 3"});
  EXPECT_FALSE(handleUnknownValues(run, positives, negatives));
  EXPECT_EQ(negatives.size(), 3u);
  EXPECT_EQ(values(negatives, color_), (std::vector<std::string>{"?", "blue", "blue"}));

  // No negatives: false, with the positives induced. color is red wherever
  // size is s and blue wherever it is m.
  positives = b_.events({"red, s, 1, 1", "blue, m, 1, 1", "?, s, 1, 1"});
  negatives.clear();
  computeTables(positives, negatives, run);
  EXPECT_FALSE(handleUnknownValues(run, positives, negatives));
  std::vector<std::string> colors = values(positives, color_);
  ASSERT_EQ(colors.size(), 3u);
  for (size_t i = 0; i < positives.size(); ++i) {
    std::string sizeValue;
    positives[i].getValue(size_, sizeValue);
    EXPECT_EQ(colors[i], sizeValue == "s" ? "red" : "blue") << i;
  }
}

TEST_F(UnknownValuesTest, RemovalKeepsOrderAndOtherSpecialValues) {
  EventSet positives = b_.events({"red, s, 1, 1", "?, s, 1, 1", "red, N/A, 2, 2", "red, s, ?, 1",
                                  "*, *, *, *", "blue, m, 4, ?", "blue, l, 5, 5"});
  EventSet negatives = b_.events({"?, l, 3, 3", "blue, l, 3, 3", "?, ?, ?, ?"});
  EXPECT_TRUE(removeExamplesWithUnknowns(positives, negatives));
  EXPECT_EQ(numbers(positives), (std::vector<int>{1, 3, 5, 7}));
  EXPECT_EQ(numbers(negatives), (std::vector<int>{2}));

  // Every event unknown somewhere: the set ends empty.
  EventSet unknown = b_.events({"?, s, 1, 1", "red, s, 1, ?"});
  EventSet none;
  EXPECT_TRUE(removeExamplesWithUnknowns(unknown, none));
  EXPECT_TRUE(unknown.empty());
}

TEST_F(UnknownValuesTest, RemovalReachesIgnoredAttributes) {
  // The events still hold the attributes the run ignores when unknown
  // values are handled.
  KyRun run;
  run.handling_unknown_values_ = UNKNOWN_REMOVE_EXAMPLES;
  run.ignore_attributes_.insert(n_);
  EventSet positives = b_.events({"red, s, 1, ?", "red, s, 1, 1"});
  EventSet negatives = b_.events({"blue, l, 3, 3"});
  EXPECT_TRUE(handleUnknownValues(run, positives, negatives));
  EXPECT_EQ(numbers(positives), (std::vector<int>{2}));
}

TEST_F(UnknownValuesTest, DiscreteEstimateIsTheHeaviestValueOfTheClass) {
  const struct {
    const char* name;
    std::vector<std::string> positives;
    std::string estimate;
  } cases[] = {
      // Equal weights: the lower index.
      {"tie", {"red, s, 1, 1 | 3", "blue, s, 1, 1 | 3", "?, s, 1, 1"}, "red"},
      {"heavier", {"red, s, 1, 1 | 2", "blue, s, 1, 1 | 3", "?, s, 1, 1"}, "blue"},
      // Unknown weight 5 against at most 4: "?" stays.
      {"unknown heaviest", {"red, s, 1, 1 | 4", "blue, s, 1, 1 | 1", "?, s, 1, 1 | 5"}, "?"},
      // Unknown weight 4 against 4: the value.
      {"unknown tied", {"red, s, 1, 1", "blue, s, 1, 1 | 4", "?, s, 1, 1 | 4"}, "blue"},
      // Nothing known in the class.
      {"all unknown", {"?, s, 1, 1", "?, s, 1, 1 | 2"}, "?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyRun run;
    EventSet positives = b_.events(c.positives);
    EventSet negatives = b_.events({"red, l, 3, 3 | 9"});
    computeTables(positives, negatives, run);
    EXPECT_TRUE(estimateUnknownValues(run, positives, negatives));
    const Event& estimated = positives.back();
    EXPECT_EQ(values({estimated}, color_).front(), c.estimate);
    EXPECT_EQ(estimated.hasMetaValues(), c.estimate == "?");
    if (c.estimate != "?") {
      // The block holds the value alone.
      EXPECT_TRUE(estimated.isCoveredBy(b_.complex("[color=" + c.estimate + "]"), false, false));
    }
  }
}

TEST_F(UnknownValuesTest, ClassesAreEstimatedApart) {
  KyRun run;
  EventSet positives = b_.events({"red, s, 1, 1 | 3", "blue, m, 2, 2", "?, ?, ?, ?"});
  EventSet negatives = b_.events({"red, l, 6, 5", "blue, l, 8, 7 | 3", "?, ?, ?, ?"});
  computeTables(positives, negatives, run);
  EXPECT_TRUE(estimateUnknownValues(run, positives, negatives));
  EXPECT_EQ(values({positives.back()}, color_).front(), "red");
  EXPECT_EQ(values({positives.back()}, size_).front(), "s");
  EXPECT_EQ(values({negatives.back()}, color_).front(), "blue");
  EXPECT_EQ(values({negatives.back()}, size_).front(), "l");
  double v = 0.0;
  ASSERT_TRUE(negatives.back().getValue(x_, v));
  EXPECT_DOUBLE_EQ(v, 7.5);
  ASSERT_TRUE(negatives.back().getValue(n_, v));
  EXPECT_DOUBLE_EQ(v, 6.0);  // 6.5 truncated
  // Every unknown value estimated, none left: the flag clears.
  EXPECT_FALSE(positives.back().hasMetaValues());
  EXPECT_FALSE(negatives.back().hasMetaValues());
}

TEST_F(UnknownValuesTest, NumericEstimateIsTheWeightedMean) {
  const struct {
    const char* name;
    std::vector<std::string> positives;
    double x;
    double n;
  } cases[] = {
      {"1.0 x1 and 2.0 x3", {"red, s, 1.0, 2", "red, s, 2.0, 3 | 3", "red, s, ?, ?"}, 1.75, 2.0},
      // The integer mean 2.75 is stored as 2.
      {"integer 2.75", {"red, s, 0, 2", "red, s, 0, 3 | 3", "red, s, ?, ?"}, 0.0, 2.0},
      // -1.5 is stored as -1.
      {"integer -1.5", {"red, s, -2, -1", "red, s, -1, -2", "red, s, ?, ?"}, -1.5, -1.0},
      // Values whose sum passes the largest double have their mean all the
      // same, and the largest accepted value its own (never the largest
      // double, which reads as "?").
      {"-1e308 twice", {"red, s, -1e308, 1", "red, s, -1e308, 1", "red, s, ?, ?"}, -1e308, 1.0},
      {"both signs past the doubles",
       {"red, s, 1.5e308, 1 | 2", "red, s, -1.5e308, 1", "red, s, 1.2e308, 1", "red, s, ?, ?"},
       0.675e308, 1.0},
      {"the largest negative double",
       {"red, s, -1.7976931348623157e308, 1 | 3", "red, s, ?, ?"}, -Range::kMax, 1.0},
      {"the largest accepted value",
       {"red, s, 1.7976931348623155e308, 1 | 3", "red, s, ?, ?"}, 1.7976931348623155e308, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyRun run;
    EventSet positives = b_.events(c.positives);
    EventSet negatives = b_.events({"blue, l, 30, 30"});
    computeTables(positives, negatives, run);
    EXPECT_TRUE(estimateUnknownValues(run, positives, negatives));
    const Event& estimated = positives.back();
    double v = 0.0;
    ASSERT_TRUE(estimated.getValue(x_, v));
    // Exactly: the largest double is the next one above the largest
    // accepted value.
    EXPECT_EQ(v, c.x);
    ASSERT_TRUE(estimated.getValue(n_, v));
    EXPECT_EQ(v, c.n);
    // A point interval.
    EXPECT_TRUE(estimated.isCoveredBy(b_.complex("[n=" + std::to_string(c.n) + "]"), false,
                                      false));
    EXPECT_FALSE(estimated.hasMetaValues());
  }
}

TEST_F(UnknownValuesTest, EstimationLeavesOtherSpecialValuesAndUnusableEstimates) {
  KyRun run;
  // No positive knows x: it stays "?" and the event keeps its flag, as do
  // the events with "N/A" and "*".
  EventSet positives = b_.events({"red, s, ?, 1", "N/A, s, ?, 1", "*, *, ?, *"});
  EventSet negatives = b_.events({"blue, l, 3, 3"});
  computeTables(positives, negatives, run);
  EXPECT_TRUE(estimateUnknownValues(run, positives, negatives));
  EXPECT_EQ(values(positives, x_), (std::vector<std::string>{"?", "?", "?"}));
  EXPECT_EQ(values(positives, color_), (std::vector<std::string>{"red", "N/A", "*"}));
  for (const Event& e : positives) EXPECT_TRUE(e.hasMetaValues());

  // Without value tables nothing can be estimated.
  KyRun bare;
  EventSet unknown = b_.events({"?, ?, ?, ?"});
  EXPECT_TRUE(estimateUnknownValues(bare, unknown, negatives));
  EXPECT_EQ(values(unknown, color_).front(), "?");
  EXPECT_EQ(values(unknown, x_).front(), "?");
}

}  // namespace
