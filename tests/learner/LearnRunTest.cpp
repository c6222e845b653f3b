#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "learner/KyLearner.h"
#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/SelectorText.h"

namespace {

// No rule of the set holds a covered-event list.
bool listsEmpty(const RuleSet& rules) {
  for (const Rule& rule : rules) {
    if (!rule.coveredPositives.empty() || !rule.coveredNegatives.empty() ||
        !rule.coveredNewPositives.empty()) {
      return false;
    }
  }
  return true;
}

// x {a, b}, y {c, d}, class {yes, no}; events (a, c, yes), (a, d, no),
// (b, c, no); the run learns [class = yes].
class TinyProblemTest : public ::testing::Test {
 protected:
  TinyProblemTest() {
    b_.nominal("x", {"a", "b"});
    b_.nominal("y", {"c", "d"});
    b_.nominal("class", {"yes", "no"});
    run_ = b_.run("[class=yes]");
  }

  bool learn(const std::vector<std::string>& rows = {"a, c, yes", "a, d, no", "b, c, no"}) {
    EXPECT_TRUE(b_.split(rows, run_, positives_, negatives_));
    return KyLearner().learnRun(positives_, negatives_, run_, true);
  }

  ProblemBuilder b_;
  KyRun run_;
  EventSet positives_;
  EventSet negatives_;
};

TEST_F(TinyProblemTest, CoverOfEachMode) {
  const struct {
    const char* name;
    LearningMode mode;
    bool optimize;
    LearnRulesMode seeding;
    std::vector<std::string> cover;
    int p, n;
    double q;
    int u;
    std::vector<std::string> removed;
    double averageStarSize;
  } cases[] = {
      // The seed's extension against (a, d) is [y=c], specialised against
      // (b, c) to [x=a][y=c]; in tf the rule is ranked by its positives.
      {"tf", MODE_TF, true, LEARN_RULES_STANDARD, {"[x=a] [y=c] "}, 1, -1, -1000.0, 1, {}, 1.0},
      {"atf", MODE_ATF, false, LEARN_RULES_STANDARD, {"[x=a] [y=c] "}, 1, 0, 1.0, -1, {}, 1.0},
      // The default: atf with range optimisation, which finds no selector
      // to change or drop (each alone has Q 0.25, the rule 1.0).
      {"default", MODE_ATF, true, LEARN_RULES_STANDARD, {"[x=a] [y=c] "}, 1, 0, 1.0, -1, {}, 1.0},
      {"multi-seed", MODE_ATF, true, LEARN_RULES_MULTI_SEED, {"[x=a] [y=c] "}, 1, 0, 1.0, -1,
       {}, 1.0},
      // pd keeps the extension against (b, c) beside the specialised rule;
      // that rule, subsumed by [x=a], moves to the removed rules.
      {"pd", MODE_PD, false, LEARN_RULES_STANDARD, {"[x=a] "}, 1, 1, 0.25, -1,
       {"[x=a] [y=c] "}, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run_ = b_.run("[class=yes]");
    run_.mode_ = c.mode;
    run_.optimize_ruleset_ = c.optimize;
    run_.learn_rules_mode_ = c.seeding;
    ASSERT_TRUE(learn());
    EXPECT_EQ(run_.total_positive_weight_, 1u);
    EXPECT_EQ(run_.total_negative_weight_, 2u);
    EXPECT_EQ(run_.num_positives_, 1);
    EXPECT_EQ(run_.num_negatives_, 2);
    EXPECT_EQ(run_.num_stars_, 1);
    EXPECT_EQ(run_.average_star_size_, c.averageStarSize);
    EXPECT_EQ(ruleComplexes(run_.cover_), c.cover);
    EXPECT_EQ(ruleComplexes(run_.removed_rules_), c.removed);
    const Rule& rule = run_.cover_.front();
    EXPECT_EQ(rule.p, c.p);
    EXPECT_EQ(rule.n, c.n);
    EXPECT_DOUBLE_EQ(rule.q, c.q);
    EXPECT_EQ(rule.u, c.u);
    EXPECT_EQ(rule.getComplex().getSelectorPositions(), &run_.selector_positions_);
    EXPECT_GE(run_.cpu_seconds_, 0.0);
    // The lists pointed into the positives and negatives of the call.
    EXPECT_TRUE(listsEmpty(run_.cover_));
    EXPECT_TRUE(listsEmpty(run_.removed_rules_));
  }
}

TEST_F(TinyProblemTest, IgnoredAttributesLeaveTheEventsBeforeTheSecondPreparation) {
  // Without y the positive (a) matches the negative (a): the second
  // ambiguity pass keeps it as a positive and drops the negative.
  run_.ignore_attributes_.insert(b_.find("y"));
  ASSERT_TRUE(learn());
  EXPECT_EQ(run_.num_negatives_, 1);
  EXPECT_EQ(run_.total_negative_weight_, 1u);
  EXPECT_EQ(run_.selector_positions_.size(), 1u);
  EXPECT_EQ(ruleComplexes(run_.cover_), (std::vector<std::string>{"[x=a] "}));
  EXPECT_EQ(run_.cover_.front().n, 0);
}

TEST_F(TinyProblemTest, ASeedWithoutAStarIsDropped) {
  // Nothing tells the second positive apart from a negative: it is dropped
  // as a seed and stays uncovered, and learning ends.
  run_.ambiguity_ = AMBIGUITY_DO_NOT_CHECK;
  ASSERT_TRUE(learn({"a, c, yes", "?, ?, yes", "a, d, no", "b, c, no"}));
  EXPECT_EQ(run_.num_positives_, 2);
  EXPECT_EQ(run_.num_stars_, 1);
  EXPECT_EQ(ruleComplexes(run_.cover_), (std::vector<std::string>{"[x=a] [y=c] "}));
}

TEST_F(TinyProblemTest, UncoveredPositivesAreThoseTheFinalCoverLeaves) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
    LearningMode mode;
    int minimumU;
    std::vector<std::string> cover;
    uint32_t uncovered;
  } cases[] = {
      {"all covered", {"a, c, yes", "a, d, no", "b, c, no"}, MODE_ATF, 1, {"[x=a] [y=c] "}, 0},
      // A positive of unknown values is no ambiguity, and no rule covers it.
      {"one rule", {"a, c, yes", "?, ?, yes | 3", "a, d, no", "b, c, no"}, MODE_ATF, 1,
       {"[x=a] [y=c] "}, 3},
      // Two rules, u 2 and 1: truncation takes the second.
      {"truncated", {"a, c, yes | 2", "b, d, yes", "a, d, no", "b, c, no"}, MODE_TF, 2,
       {"[x=a] [y=c] "}, 1},
      {"truncated to none", {"a, c, yes | 2", "b, d, yes", "a, d, no", "b, c, no"}, MODE_TF, 5,
       {}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run_ = b_.run("[class=yes]");
    run_.mode_ = c.mode;
    run_.minimum_u_ = c.minimumU;
    positives_.clear();
    negatives_.clear();
    EXPECT_EQ(learn(c.rows), !c.cover.empty());
    EXPECT_EQ(ruleComplexes(run_.cover_), c.cover);
    EXPECT_EQ(run_.uncovered_positive_weight_, c.uncovered);
  }
}

TEST_F(TinyProblemTest, ModeTestKeepsTheEarlierResults) {
  run_.mode_ = MODE_TEST;
  run_.cover_ = b_.rules({"[x=b]"});
  run_.num_positives_ = 7;
  run_.num_stars_ = 3;
  EXPECT_FALSE(learn());
  EXPECT_EQ(ruleComplexes(run_.cover_), (std::vector<std::string>{"[x=b] "}));
  EXPECT_EQ(run_.num_positives_, 7);
  EXPECT_EQ(run_.num_stars_, 3);
}

TEST_F(TinyProblemTest, NoNegativesLearnsNothing) {
  run_.cover_ = b_.rules({"[x=b]"});
  EventSet positives = b_.events({"a, c, yes"});
  EventSet negatives;
  EXPECT_FALSE(KyLearner().learnRun(positives, negatives, run_, true));
  EXPECT_EQ(run_.cover_.size(), 1u);
}

TEST_F(TinyProblemTest, ANegativeProbeMakesNoStar) {
  // Only a probe of 0 is raised to 1; below 0 the loop never runs.
  run_.rule_improvement_np_coverage_probe_ = -1;
  EXPECT_FALSE(learn());
  EXPECT_TRUE(run_.cover_.empty());
  EXPECT_EQ(run_.num_stars_, 0);
  EXPECT_EQ(run_.average_star_size_, 0.0);
  EXPECT_FALSE(std::isnan(run_.average_star_size_));
}

// x continuous; singleton positives at the odd numbers 1 .. 2k-1 between
// negatives at the even numbers 0 .. 2k, so that each star covers its seed
// alone; optionally a cluster of positives at 100, 101, ... with a negative
// at 200, whose star covers the whole cluster.
class CoveringLoopTest : public ::testing::Test {
 protected:
  CoveringLoopTest() {
    b_.continuous("x");
    b_.nominal("class", {"yes", "no"});
  }

  // Learns with the shuffle generator at its initial state, so that calls
  // see the positives in the same order.
  void learn(KyRun& run, int singletons, int cluster) {
    std::vector<std::string> rows;
    for (int i = 0; i < singletons; ++i) rows.push_back(std::to_string(2 * i + 1) + ", yes");
    for (int i = 0; i <= singletons; ++i) rows.push_back(std::to_string(2 * i) + ", no");
    for (int i = 0; i < cluster; ++i) rows.push_back(std::to_string(100 + i) + ", yes");
    if (cluster > 0) rows.push_back("200, no");
    EventSet positives;
    EventSet negatives;
    ASSERT_TRUE(b_.split(rows, run, positives, negatives));
    resetShuffleGenerator();
    EXPECT_TRUE(KyLearner().learnRun(positives, negatives, run, true));
  }

  KyRun run(LearningMode mode, int probe) {
    KyRun r = b_.run("[class=yes]");
    r.mode_ = mode;
    r.optimize_ruleset_ = false;
    r.rule_improvement_np_coverage_probe_ = probe;
    return r;
  }

  ProblemBuilder b_;
};

TEST_F(CoveringLoopTest, StarsBelowTheImprovementThresholdEndTheLoop) {
  // The cluster's star covers 40: the threshold becomes 2 (40 x 0.05), and
  // every later star, covering 1, stalls. The probe-th stalled star in a
  // row ends the loop with positives left: 7 stars more for probe 10 than
  // for probe 3, whatever the order of the seeds before the cluster's.
  KyRun three = run(MODE_ATF, 3);
  learn(three, 30, 40);
  KyRun ten = run(MODE_ATF, 10);
  learn(ten, 30, 40);
  EXPECT_EQ(ten.num_stars_ - three.num_stars_, 7);
  EXPECT_LT(ten.num_stars_, 31);

  // Best np 19: the threshold is 0 (0.95 truncated), no star stalls and
  // every positive seeds a star of its own or is covered.
  KyRun small = run(MODE_ATF, 3);
  learn(small, 30, 19);
  EXPECT_EQ(small.num_stars_, 31);

  // tf never stalls.
  KyRun tf = run(MODE_TF, 3);
  learn(tf, 30, 40);
  EXPECT_EQ(tf.num_stars_, 31);
}

TEST_F(CoveringLoopTest, AdditionalStarsFollowOnceAllPositivesAreCovered) {
  KyRun plain = run(MODE_ATF, 10);
  learn(plain, 10, 0);
  EXPECT_EQ(plain.num_stars_, 10);

  KyRun more = run(MODE_ATF, 10);
  more.additional_stars_ = 3;
  learn(more, 10, 0);
  EXPECT_EQ(more.num_stars_, 13);
  // A positive covered again is taken out of the uncovered tables again:
  // the counts stay at 0 rather than wrapping around.
  for (const auto& entry : more.uncovered_value_distribution_) {
    for (const WeightPair& pair : entry.second) EXPECT_EQ(pair.first, 0u);
  }
  for (const auto& entry : more.uncovered_numeric_value_distribution_) {
    for (const auto& value : entry.second) EXPECT_EQ(value.second.first, 0u) << value.first;
  }

  // With one positive there is no other seed to draw.
  KyRun one = run(MODE_ATF, 10);
  one.additional_stars_ = 3;
  learn(one, 1, 0);
  EXPECT_EQ(one.num_stars_, 1);
}

// Stars seeded once every positive is covered find the uncovered tables
// without positives. Tuned on those, every change of a selector ties and
// the rule loses all its conditions; a rule without condition then
// subsumed [a=x], or, kept by the rule-set optimisation when no rule is
// filtered out for its quality, became the cover.
TEST(AdditionalStarsTest, AdditionalStarsKeepTheCoverTheyJoin) {
  const struct {
    int additionalStars;
    double minimumQPercentage;
  } cases[] = {{0, 0.5}, {1, 0.5}, {2, 0.5}, {1, 1.0}, {2, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.additionalStars << " stars, " << c.minimumQPercentage);
    ProblemBuilder b;
    b.nominal("a", {"x", "y"});
    b.nominal("b", {"u", "v"});
    b.nominal("c", {"p", "q"});
    KyRun run = b.run("[c=p]");
    run.additional_stars_ = c.additionalStars;
    run.minimum_q_percentage_ = c.minimumQPercentage;
    EventSet positives;
    EventSet negatives;
    ASSERT_TRUE(b.split({"x, u, p", "x, v, p", "x, u, p", "y, u, q", "y, v, q", "y, v, q"}, run,
                        positives, negatives));
    ASSERT_TRUE(KyLearner().learnRun(positives, negatives, run, true));
    EXPECT_EQ(ruleComplexes(run.cover_), std::vector<std::string>{"[a=x] "});
    EXPECT_EQ(run.cover_.front().p, 3);
    EXPECT_EQ(run.cover_.front().n, 0);
  }
}

}  // namespace
