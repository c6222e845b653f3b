/*
 * Checks what KyLearner::setDefaultLEFs writes into a KyRun: the three criterion lists (partial
 * star, star, sort) for each learning mode, the coverage probe, and the weight and value tables
 * counted from the positive and negative events. Each check installs through the fixture's events
 * and reads the lists back through describe(), so a list is compared as one string. Empty lists
 * get the mode's full defaults, while given lists get a criterion appended only where the checks
 * show one is missing. A last test checks the prefix of each module's revision string.
 */
#include "learner/KyLearner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/ProblemBuilder.h"

namespace {

// "Name tolerance" per criterion, joined by ", ".
std::string describe(const LEF& lef) {
  std::ostringstream out;
  for (const auto& c : lef) {
    // tellp() is still 0 before the first criterion, so only later criteria get the separator, and
    // an empty LEF gives "", as MODE_TEST expects.
    if (out.tellp() > 0) out << ", ";
    out << c->getName() << " " << c->getTolerance();
  }
  return out.str();
}

// Only pd's partial-star defaults start with MaxNewPositivesQ, which the end of
// EmptyLEFsGetTheDefaultsOfTheMode reads back as the list's first Q criterion.
const char kPartialPd[] =
    "MaxNewPositivesQ 0, MaxNewPositives 0, MinNumSelectors 0, MinComplexity 0, MinCost 0";
const char kPartial[] = "MaxNewPositives 0, MinNumSelectors 0, MinComplexity 0, MinCost 0";
const char kStarQ[] =
    "MaxQ 0.3, MaxNewPositives 0.3, MinNumSelectors 0.3, MinComplexity 0.3, MinCost 0.3";
// tf's star defaults are kStarQ without its leading MaxQ.
const char kStarTf[] = "MaxNewPositives 0.3, MinNumSelectors 0.3, MinComplexity 0.3, MinCost 0.3";

// Two positives and one negative, with a total positive weight of 3 and a negative weight of 1, as
// ProbeAndValueTables checks.
class DefaultLEFsTest : public ::testing::Test {
 protected:
  DefaultLEFsTest() {
    b_.nominal("color", {"red", "blue"});
    b_.continuous("x");
    positives_ = b_.events({"red, 1.5 | 2", "blue, ?"});
    negatives_ = b_.events({"blue, 2"});
  }

  // A fresh KyLearner for each call, so anything one installation leaves behind can only be in the
  // run.
  void install(KyRun& run) { EXPECT_TRUE(KyLearner().setDefaultLEFs(positives_, negatives_, run)); }

  ProblemBuilder b_;
  EventSet positives_;
  EventSet negatives_;
};

TEST_F(DefaultLEFsTest, EmptyLEFsGetTheDefaultsOfTheMode) {
  const struct {
    LearningMode mode;
    bool exceptions;
    LearningMode learnt;
    const char* partial;
    const char* star;
    const char* sort;
  } cases[] = {
      {MODE_PD, false, MODE_PD, kPartialPd, kStarQ, "MaxQ 0"},
      {MODE_ATF, false, MODE_ATF, kPartial, kStarQ, "MaxQ 0"},
      {MODE_TF, false, MODE_TF, kPartial, kStarTf, "MaxPositives 0"},
      {MODE_TEST, false, MODE_TEST, "", "", "MaxQ 0"},
      // Exceptions turn tf into pd, with pd's defaults.
      {MODE_TF, true, MODE_PD, kPartialPd, kStarQ, "MaxQ 0"},
      {MODE_ATF, true, MODE_ATF, kPartial, kStarQ, "MaxQ 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    KyRun run;
    run.mode_ = c.mode;
    run.exceptions_ = c.exceptions;
    install(run);
    // Only tf with exceptions changes mode, to pd, and then gets pd's lists rather than tf's.
    EXPECT_EQ(run.mode_, c.learnt);
    EXPECT_EQ(describe(run.LEF_partial_star_), c.partial);
    EXPECT_EQ(describe(run.LEF_star_), c.star);
    EXPECT_EQ(describe(run.LEF_sort_), c.sort);
    // The flag starts false in a default KyRun and is set by installation in every mode listed
    // here.
    EXPECT_TRUE(run.optimize_ranges_on_new_positives_);
    // A second installation changes no LEF.
    install(run);
    EXPECT_EQ(describe(run.LEF_partial_star_), c.partial);
    EXPECT_EQ(describe(run.LEF_star_), c.star);
    EXPECT_EQ(describe(run.LEF_sort_), c.sort);
  }
  KyRun run;
  run.mode_ = MODE_PD;
  install(run);
  EXPECT_EQ(run.LEF_partial_star_.getFirstQCriterion()->getName(), "MaxNewPositivesQ");
}

TEST_F(DefaultLEFsTest, GivenLEFsAreCompletedOnlyWhereLaterStepsNeedIt) {
  for (LearningMode mode : {MODE_PD, MODE_ATF, MODE_TF, MODE_TEST}) {
    SCOPED_TRACE(static_cast<int>(mode));
    KyRun run;
    run.mode_ = mode;
    run.LEF_partial_star_.addCriterion("MinNumSelectors", 0.0);
    run.LEF_star_.addCriterion("MaxQ", 0.2);
    run.LEF_sort_.addCriterion("MinCost", 0.0);
    // Installing twice shows each completion is appended once: the second call finds the criterion
    // already there.
    install(run);
    install(run);
    EXPECT_EQ(describe(run.LEF_partial_star_),
              mode == MODE_PD ? "MinNumSelectors 0, MaxNewPositivesQ 1" : "MinNumSelectors 0");
    EXPECT_EQ(describe(run.LEF_star_), "MaxQ 0.2, MaxNewPositives 1");
    EXPECT_EQ(describe(run.LEF_sort_), "MinCost 0");
  }
  KyRun run;
  run.mode_ = MODE_PD;
  run.LEF_partial_star_.addCriterion("MaxQ", 0.1);
  run.LEF_star_.addCriterion("MinCost", 0.1);
  run.LEF_star_.addCriterion("MaxNewPositives", 0.5);
  install(run);
  // A partial list holding a Q criterion gets no MaxNewPositivesQ, and a star list that already
  // has MaxNewPositives gets nothing added.
  EXPECT_EQ(describe(run.LEF_partial_star_), "MaxQ 0.1");
  EXPECT_EQ(describe(run.LEF_star_), "MinCost 0.1, MaxNewPositives 0.5");
}

TEST_F(DefaultLEFsTest, ProbeAndValueTables) {
  KyRun run;
  run.rule_improvement_np_coverage_probe_ = 0;
  install(run);
  // A probe of 0 is raised to 1, while the negative -3 below is left as given.
  EXPECT_EQ(run.rule_improvement_np_coverage_probe_, 1);
  run.rule_improvement_np_coverage_probe_ = -3;
  install(run);
  EXPECT_EQ(run.rule_improvement_np_coverage_probe_, -3);

  EXPECT_EQ(run.total_positive_weight_, 3u);
  EXPECT_EQ(run.total_negative_weight_, 1u);
  Attribute* color = b_.find("color");
  Attribute* x = b_.find("x");
  EXPECT_EQ(run.value_distribution_.at(color),
            (std::vector<WeightPair>{{2, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}));
  EXPECT_EQ(run.value_distribution_.at(x),
            (std::vector<WeightPair>{{1, 0}, {0, 0}, {0, 0}}));
  EXPECT_EQ(run.uncovered_value_distribution_, run.value_distribution_);
  EXPECT_EQ(run.uncovered_numeric_value_distribution_, run.numeric_value_distribution_);
  EXPECT_EQ(run.numeric_value_distribution_.size(), 1u);

  // The tables are rebuilt from the events of every call.
  run.uncovered_value_distribution_.clear();
  EventSet fewer = b_.events({"red, 1.5"});
  // The new positive set of weight 1 replaces the old totals, and the uncovered tables are copied
  // again from the full ones.
  EXPECT_TRUE(KyLearner().setDefaultLEFs(fewer, negatives_, run));
  EXPECT_EQ(run.total_positive_weight_, 1u);
  EXPECT_EQ(run.uncovered_value_distribution_, run.value_distribution_);

  // Without the tables they stay as they were.
  run.uncovered_value_distribution_.clear();
  // With false as the fourth argument, the positive weight keeps the 1 of the previous call and
  // the cleared uncovered table stays empty.
  EXPECT_TRUE(KyLearner().setDefaultLEFs(positives_, negatives_, run, false));
  EXPECT_EQ(run.total_positive_weight_, 1u);
  EXPECT_TRUE(run.uncovered_value_distribution_.empty());
}

TEST(KyLearnerRevisionTest, IdentifiesTheModule) {
  // rfind with position 0 matches only at the start, so each check is a prefix test.
  EXPECT_EQ(learnerRevisionId().rfind("$Id: KyLearner.cpp,v ", 0), 0u);
  EXPECT_EQ(lefRevisionId().rfind("$Id: LEF.cpp,v ", 0), 0u);
  EXPECT_EQ(lefCriterionRevisionId().rfind("$Id: LEFCriterion.cpp,v ", 0), 0u);
}

}  // namespace
