// The coverage-ratio preparation of a test (Test::prepareCoverageRatio).
#include <gtest/gtest.h>

#include "learner/KyRun.h"
#include "testing/Tests.h"
#include "tests/support/ProblemBuilder.h"

namespace {

class CoverageRatioTest : public ::testing::Test {
 protected:
  CoverageRatioTest() {
    b_.nominal("color", {"red", "blue"});
    b_.nominal("size", {"s", "l"});
    b_.nominal("cls", {"yes", "no"});
    runs_["yes"] = b_.run("[cls=yes]", "yes");
    runs_["no"] = b_.run("[cls=no]", "no");
    test_.getRuns() = {"yes", "no"};
  }

  // A rule over the builder's layout with the given p (-1: not computed).
  Rule rule(const char* complex, int p = -1, const char* exception = "") {
    Rule r = b_.rule(complex);
    r.p = p;
    if (exception[0] != '\0') r.getException() = b_.complex<ComplexException>(exception);
    return r;
  }

  ProblemBuilder b_;
  KyRuns runs_;
  ::Test test_;
};

TEST_F(CoverageRatioTest, RunsWithPositiveWeightAreLeftAlone) {
  runs_["yes"].total_positive_weight_ = 7;
  runs_["no"].total_positive_weight_ = 5;
  runs_["yes"].cover_.push_back(rule("[color=red]"));
  EXPECT_TRUE(test_.prepareCoverageRatio(b_.events({"red, s, yes"}), runs_));
  EXPECT_EQ(runs_["yes"].total_positive_weight_, 7u);
  EXPECT_EQ(runs_["yes"].total_negative_weight_, 0u);
  EXPECT_EQ(runs_["yes"].cover_.front().p, -1);
}

// A run without rules scores 0 whatever its weight: without weight (a run
// that learnt no rule, read back from a report that writes no block for
// it) it leaves the learnt totals of the others alone.
TEST_F(CoverageRatioTest, ARunWithoutRulesAsksForNoTotals) {
  runs_["yes"].total_positive_weight_ = 7;
  runs_["yes"].total_negative_weight_ = 3;
  runs_["yes"].cover_.push_back(rule("[color=red]", 2));
  const EventSet events = b_.events({"red, s, yes", "blue, l, no"});
  EXPECT_TRUE(test_.prepareCoverageRatio(events, runs_));
  EXPECT_EQ(runs_["yes"].total_positive_weight_, 7u);
  EXPECT_EQ(runs_["yes"].total_negative_weight_, 3u);
  EXPECT_EQ(runs_["no"].total_positive_weight_, 0u);
  EXPECT_EQ(runs_["no"].total_negative_weight_, 0u);
  // Once it holds a rule, its missing weight asks for every run's.
  runs_["no"].cover_.push_back(rule("[size=l]"));
  EXPECT_TRUE(test_.prepareCoverageRatio(events, runs_));
  EXPECT_EQ(runs_["yes"].total_positive_weight_, 1u);
  EXPECT_EQ(runs_["no"].total_positive_weight_, 1u);
  EXPECT_EQ(runs_["no"].cover_.front().p, 1);
}

TEST_F(CoverageRatioTest, FillsTotalsAndMissingCoveragesFromTheEventsUnderTest) {
  runs_["yes"].total_positive_weight_ = 20;  // learnt
  runs_["yes"].cover_.push_back(rule("[color=red]", 12));
  runs_["no"].cover_.push_back(rule("[size=l]"));
  runs_["no"].cover_.push_back(rule("[color=blue]", -1, "[size=l]"));
  const EventSet events = b_.events({
      "red, s, yes | 3",
      "blue, l, no | 2",
      "blue, s, no",
      "red, l, no",
      "blue, l, *",  // "*" satisfies either consequent here
      "red, s, ?",   // "?" satisfies none
  });
  // Events an ignore-events rule matches still count.
  test_.getIgnoreEvents() = b_.rules({"[color=blue]"});
  EXPECT_TRUE(test_.prepareCoverageRatio(events, runs_));

  const KyRun& yes = runs_["yes"];
  EXPECT_EQ(yes.total_positive_weight_, 4u);  // 3 + the "*" event
  EXPECT_EQ(yes.total_negative_weight_, 5u);
  EXPECT_EQ(yes.cover_.front().p, 12);  // a learnt p stays

  const KyRun& no = runs_["no"];
  EXPECT_EQ(no.total_positive_weight_, 5u);  // 2 + 1 + 1 + "*"
  EXPECT_EQ(no.total_negative_weight_, 4u);
  const Rule& large = no.cover_.front();
  EXPECT_EQ(large.p, 4);  // "blue, l" x 2, "red, l", "blue, l, *"
  EXPECT_DOUBLE_EQ(large.s, 4.0);
  EXPECT_TRUE(large.coveredPositives.empty());
  // Positives inside the exception raise its count, not p.
  const Rule& blue = no.cover_.back();
  EXPECT_EQ(blue.p, 1);
  EXPECT_EQ(blue.getException().getP(), 3);
}

TEST_F(CoverageRatioTest, AClassWithoutPositivesEndsWithZeros) {
  runs_["yes"].cover_.push_back(rule("[color=red]"));
  runs_["unnamed"] = b_.run("[color=red]", "unnamed");  // not a run of the test
  EXPECT_TRUE(test_.prepareCoverageRatio(b_.events({"red, s, no", "blue, s, no"}), runs_));
  EXPECT_EQ(runs_["yes"].total_positive_weight_, 0u);
  EXPECT_EQ(runs_["yes"].total_negative_weight_, 2u);
  EXPECT_EQ(runs_["yes"].cover_.front().p, 0);
  // The two classes split the events: P of one is N of the other.
  EXPECT_EQ(runs_["no"].total_positive_weight_, 2u);
  EXPECT_EQ(runs_["no"].total_negative_weight_, 0u);
  EXPECT_EQ(runs_["unnamed"].total_positive_weight_, 0u);
  EXPECT_EQ(runs_["unnamed"].total_negative_weight_, 0u);
}

}  // namespace
