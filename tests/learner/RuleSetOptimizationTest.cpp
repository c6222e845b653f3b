// Minimal covers of a learnt cover and their alternatives.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// The selectors of every rule, without their statistics.
std::vector<std::string> printed(const RuleSet& rules) {
  std::vector<std::string> result;
  for (const Rule& r : rules) {
    std::ostringstream out;
    out << Complex(r.getComplex());
    result.push_back(out.str());
  }
  return result;
}

std::vector<std::vector<std::string>> printed(const std::vector<RuleSet>& covers) {
  std::vector<std::vector<std::string>> result;
  for (const RuleSet& cover : covers) result.push_back(printed(cover));
  return result;
}

// Positives e1, e2, e3 (y = p), negative e4 (y = q); e5 does not occur.
class MinimalCoverTest : public ::testing::Test {
 protected:
  MinimalCoverTest() {
    b_.nominal("id", {"e1", "e2", "e3", "e4", "e5"});
    b_.nominal("y", {"p", "q"});
    b_.nominal("class", {"yes", "no"});
    run_ = b_.run("[class=yes]");
    EXPECT_TRUE(b_.split({"e1, p, yes", "e2, p, yes", "e3, p, yes", "e4, q, no"}, run_,
                         positives_, negatives_));
    run_.total_positive_weight_ = 3;
    run_.total_negative_weight_ = 1;
  }

  // Optimises the cover of `texts` in place as the run's cover.
  std::vector<std::string> optimize(const std::vector<std::string>& texts) {
    run_.cover_ = b_.rules(texts, &run_.selector_positions_);
    learner_.optimizeRuleSet(run_.cover_, positives_, negatives_, run_);
    return printed(run_.cover_);
  }

  ProblemBuilder b_;
  KyRun run_;
  EventSet positives_;
  EventSet negatives_;
  KyLearner learner_;
};

TEST_F(MinimalCoverTest, PetricksProductFindsTheMinimalCovers) {
  // e1 is covered by R0 and R1, e2 by R1 and R2, e3 by none. Without the
  // quality filter the rule order stays as given.
  run_.minimum_q_percentage_ = 1.0;
  const std::vector<std::string> rules = {"[id=e1]", "[id=e1,e2]", "[id=e2]"};

  EXPECT_EQ(optimize(rules), std::vector<std::string>{"[id=e1,e2] "});
  EXPECT_TRUE(run_.alternative_covers_.empty());
  EXPECT_EQ(run_.uncovered_positive_weight_, 1u);

  run_.display_alternative_covers_ = true;
  EXPECT_EQ(optimize(rules), std::vector<std::string>{"[id=e1,e2] "});
  EXPECT_EQ(printed(run_.alternative_covers_),
            (std::vector<std::vector<std::string>>{{"[id=e1] ", "[id=e2] "}}));
  EXPECT_EQ(run_.uncovered_positive_weight_, 1u);
}

TEST_F(MinimalCoverTest, TheLeastComplexCoverWinsAndRulesWithoutPositivesGo) {
  run_.minimum_q_percentage_ = 1.0;
  run_.display_alternative_covers_ = true;
  // Both cover every positive; [id=e1,e2,e3][y=p] sorts first but costs
  // more. [id=e5] covers nothing.
  EXPECT_EQ(optimize({"[id=e1,e2,e3]", "[id=e5]", "[id=e1,e2,e3][y=p]"}),
            std::vector<std::string>{"[id=e1,e2,e3] "});
  EXPECT_EQ(printed(run_.alternative_covers_),
            (std::vector<std::vector<std::string>>{{"[id=e1,e2,e3] [y=p] "}}));
  EXPECT_EQ(run_.uncovered_positive_weight_, 0u);
}

TEST_F(MinimalCoverTest, TheCapKeepsTheCoversOfTheLaterRules) {
  run_.minimum_q_percentage_ = 1.0;
  run_.display_alternative_covers_ = true;
  run_.max_alternatives_ = 3;
  // Each rule covers every positive alone; the three that survive the cap
  // are the last three, and [y=p], the simplest, is not among them. Of
  // those, [id=e1,e2,e3,e5] written [id<>e4] is the least complex.
  EXPECT_EQ(optimize({"[y=p]", "[id=e1,e2,e3]", "[id=e1,e2,e3,e5]", "[id=e1,e2,e3][y=p]"}),
            std::vector<std::string>{"[id<>e4] "});
  EXPECT_EQ(printed(run_.alternative_covers_),
            (std::vector<std::vector<std::string>>{{"[id=e1,e2,e3] [y=p] "},
                                                   {"[id=e1,e2,e3] "}}));
}

TEST_F(MinimalCoverTest, RulesFarBelowTheBestQualityAreDiscarded) {
  // q: [id=e1,e2] 2/3, [id=e3] 1/3 (exactly half: stays), [id=e3,e4] below 0.
  // Gathering the best to the front reorders the rules.
  EXPECT_EQ(optimize({"[id=e3,e4]", "[id=e3]", "[id=e1,e2]"}),
            (std::vector<std::string>{"[id=e1,e2] ", "[id=e3] "}));
  EXPECT_TRUE(run_.removed_rules_.empty());

  // In mode tf nothing is filtered: [id=e3,e4] is the later rule covering
  // e3 and so is chosen for it.
  run_.mode_ = MODE_TF;
  EXPECT_EQ(optimize({"[id=e3]", "[id=e3,e4]", "[id=e1,e2]"}),
            (std::vector<std::string>{"[id=e3,e4] ", "[id=e1,e2] "}));
}

TEST_F(MinimalCoverTest, NoFilterWhenTheBestQualityIsNotPositive) {
  // Every rule covers the negative as much as a positive: the best q is
  // below 0, and the filter would discard the whole cover. The rules stay
  // in their order ([id=e1,e2,e4] has the best q).
  EXPECT_EQ(optimize({"[id=e1,e4]", "[id=e2,e4]", "[id=e1,e2,e4]"}),
            std::vector<std::string>{"[id=e1,e2,e4] "});
  run_.display_alternative_covers_ = true;
  EXPECT_EQ(optimize({"[id=e1,e4]", "[id=e2,e4]", "[id=e1,e2,e4]"}),
            std::vector<std::string>{"[id=e1,e2,e4] "});
  EXPECT_EQ(printed(run_.alternative_covers_),
            (std::vector<std::vector<std::string>>{{"[id=e1,e4] ", "[id=e2,e4] "}}));
  EXPECT_EQ(run_.uncovered_positive_weight_, 1u);
}

TEST_F(MinimalCoverTest, WithoutCoveredPositivesTheCoverStays) {
  run_.alternative_covers_.push_back(b_.rules({"[y=q]"}, &run_.selector_positions_));
  EXPECT_EQ(optimize({"[id=e4]", "[id=e5]"}),
            (std::vector<std::string>{"[id=e4] ", "[id=e5] "}));
  EXPECT_TRUE(run_.alternative_covers_.empty());
  EXPECT_EQ(run_.uncovered_positive_weight_, 3u);
}

TEST_F(MinimalCoverTest, ASingleRuleOrNoPositivesChangeNothing) {
  run_.uncovered_positive_weight_ = 99;
  EXPECT_EQ(optimize({"[id=e4]"}), std::vector<std::string>{"[id=e4] "});
  EXPECT_EQ(run_.uncovered_positive_weight_, 99u);

  positives_.clear();
  EXPECT_EQ(optimize({"[id=e4]", "[id=e1]"}), (std::vector<std::string>{"[id=e4] ", "[id=e1] "}));
  EXPECT_EQ(run_.uncovered_positive_weight_, 99u);
}

}  // namespace
