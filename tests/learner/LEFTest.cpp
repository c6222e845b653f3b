/*
 * Checks LEF, an ordered list of criteria added by name. The tests cover name matching, the Q and
 * new-positive queries, ownership across copy and assignment, and the blocks printed for a run.
 * The StarLEFTest fixture splits six events of a small problem into positives and negatives and
 * treats all positives as uncovered. Its stars are reduced, evaluated, sorted and searched for the
 * best group through reduceStar, evaluate, sortStar and selectBest. Each criterion in turn narrows
 * the star, and the rule statistics each step fills decide which later steps still run.
 */
#include "learner/LEF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// "Name tolerance" per criterion, joined by ", ".
std::string describe(const LEF& lef) {
  // tellp is positive only after the first entry, so ", " goes between entries and never before
  // the first.
  std::ostringstream out;
  for (const auto& c : lef) {
    if (out.tellp() > 0) out << ", ";
    out << c->getName() << " " << c->getTolerance();
  }
  return out.str();
}

TEST(LEFTest, CriteriaAreAddedByNameWithoutRegardToCase) {
  LEF lef;
  EXPECT_FALSE(lef.usesQ());
  EXPECT_FALSE(lef.usesNewPositives());
  EXPECT_EQ(lef.getFirstQCriterion(), nullptr);

  EXPECT_TRUE(lef.addCriterion("maxq", 0.3));
  EXPECT_TRUE(lef.usesQ());
  EXPECT_EQ(describe(lef), "MaxQ 0.3");
  // Only whole names are accepted. A longer name or a bare prefix is rejected, and a rejected name
  // adds nothing.
  EXPECT_FALSE(lef.addCriterion("foo", 0.1));
  EXPECT_FALSE(lef.addCriterion("MaxQQ", 0.1));
  EXPECT_FALSE(lef.addCriterion("Max", 0.1));
  EXPECT_EQ(lef.size(), 1u);

  const char* names[] = {"MinNumSelectors",       "MaxNumSelectors",
                         "MaxNewPositives",       "MaxPositives",
                         "MinNegatives",          "MaxEstimatedPositives",
                         "MaxEstimatedNewPositives", "MinEstimatedNegatives",
                         "MaxQ",                  "MaxEstimatedNewPositivesQ",
                         "MaxNewPositivesQ",      "MaxEstimatedQ",
                         "MinCost",               "MinComplexity",
                         "MaxSignificance"};
  LEF all;
  for (const char* name : names) {
    std::string shouted(name);
    for (char& ch : shouted) ch = static_cast<char>(toupper(ch));
    // Each name is accepted in upper case. getName below returns the canonical spelling, in the
    // order the criteria were added.
    EXPECT_TRUE(all.addCriterion(shouted, 0.0)) << name;
  }
  std::vector<std::string> added;
  for (const auto& c : all) added.push_back(c->getName());
  EXPECT_EQ(added, std::vector<std::string>(std::begin(names), std::end(names)));
  // With all fifteen criteria added, the list includes MaxNewPositives.
  EXPECT_TRUE(all.usesNewPositives());
  // The first Q criterion added is MaxQ here.
  EXPECT_EQ(all.getFirstQCriterion()->getName(), "MaxQ");

  LEF order;
  // Adding MaxNewPositivesQ first makes it the first Q criterion. The later MaxQ entries do not
  // replace it.
  order.addCriterion("MaxNewPositivesQ", 0.0);
  order.addCriterion("MaxQ", 0.0);
  order.addCriterion("MaxQ", 0.0);  // repeats are allowed
  EXPECT_EQ(order.getFirstQCriterion(), order.begin()->get());
  EXPECT_EQ(order.size(), 3u);
  // MaxNewPositivesQ on its own does not make usesNewPositives true.
  EXPECT_FALSE(order.usesNewPositives());

  order.clear();
  EXPECT_TRUE(order.empty());
  EXPECT_FALSE(order.usesQ());
  EXPECT_EQ(order.getFirstQCriterion(), nullptr);
}

TEST(LEFTest, CopiesHoldTheirOwnCriteria) {
  auto lef = std::make_unique<LEF>();
  lef->addCriterion("MinNumSelectors", 0.5);
  lef->addCriterion("MaxNewPositivesQ", 1.0);
  lef->addCriterion("MaxNewPositives", 0.3);
  // The copy holds its own criterion objects. Its first Q criterion points at its own second
  // entry, not at the source's.
  const LEF copy(*lef);
  EXPECT_EQ(describe(copy), "MinNumSelectors 0.5, MaxNewPositivesQ 1, MaxNewPositives 0.3");
  EXPECT_TRUE(copy.usesQ());
  EXPECT_TRUE(copy.usesNewPositives());
  ASSERT_NE(copy.getFirstQCriterion(), nullptr);
  EXPECT_EQ(copy.getFirstQCriterion(), std::next(copy.begin())->get());
  EXPECT_NE(copy.getFirstQCriterion(), lef->getFirstQCriterion());
  EXPECT_NE(copy.begin()->get(), lef->begin()->get());

  LEF assigned;
  assigned.addCriterion("MaxQ", 0.0);
  // Assignment replaces the previous MaxQ entry, and the result stays usable after the source is
  // destroyed.
  assigned = *lef;
  lef.reset();  // the copies outlive the source
  EXPECT_EQ(describe(assigned), describe(copy));
  EXPECT_EQ(assigned.getFirstQCriterion()->getName(), "MaxNewPositivesQ");

  const LEF& alias = assigned;
  LEFCriterion* first = assigned.begin()->get();
  // Assigning a list to itself keeps the same criterion objects and the same three entries.
  assigned = alias;
  EXPECT_EQ(assigned.begin()->get(), first);
  EXPECT_EQ(assigned.size(), 3u);
}

TEST(LEFTest, BlocksAsTheReportWritesThem) {
  KyRun run;
  std::ostringstream none;
  // A run with no criteria in any list prints nothing.
  printRunLEFs(none, run);
  EXPECT_EQ(none.str(), "");

  run.LEF_star_.addCriterion("MaxNewPositives", 0.0);
  run.LEF_star_.addCriterion("MinNumSelectors", 0.3);
  // A tolerance of 1.5 is outside [0, 1], so the block shows only "MaxQ".
  run.LEF_partial_star_.addCriterion("MaxQ", 1.5);
  run.LEF_sort_.addCriterion("MaxQ", 0.0);
  std::ostringstream out;
  printRunLEFs(out, run);
  EXPECT_EQ(out.str(),
            "     LEF_star\n"
            "     {\n"
            "         MaxNewPositives, 0  \n"
            "         MinNumSelectors, 0.3  \n"
            "     }\n"
            "\n"
            "     LEF_partial_star\n"
            "     {\n"
            "         MaxQ  \n"
            "     }\n"
            "\n"
            "     LEF_sort\n"
            "     {         \n"
            "         MaxQ, 0  \n"
            "     }\n");
}

// Stars over a small problem, evaluated against split events.
class StarLEFTest : public ::testing::Test {
 protected:
  StarLEFTest() {
    b_.nominal("color", {"red", "green", "blue"});
    b_.nominal("size", {"s", "m", "l"});
    b_.nominal("shape", {"round", "square"});
    b_.nominal("class", {"yes", "no"});
    run_ = b_.run("[class=yes]");
    // The sampling test below redraws with seed 1234, the same value set here.
    run_.seed_ = 1234;
    EXPECT_TRUE(b_.split({"red, s, round, yes", "red, m, round, yes", "green, s, square, yes",
                          "blue, l, round, no", "red, l, square, no", "green, m, round, no"},
                         run_, positives_, negatives_));
    run_.total_positive_weight_ = 3;
    run_.total_negative_weight_ = 3;
    // All three positives start out uncovered, so the new-positive counts use every positive.
    uncovered_ = EventSetPtr(positives_);
  }

  RuleSet star(const std::vector<std::string>& texts) {
    return b_.rules(texts, &run_.selector_positions_);
  }

  static std::vector<std::string> printed(const RuleSet& rules) {
    std::vector<std::string> result;
    for (const Rule& r : rules) {
      std::ostringstream out;
      out << r.getComplex();
      result.push_back(out.str());
    }
    return result;
  }

  void reduce(LEF& lef, RuleSet& s, int maxstar, bool keep = false, bool force = false) {
    // `keep` goes to the first flag after the uncovered list and `force` to the fourth. maxstar is
    // the size the star is to be cut down to.
    lef.reduceStar(s, positives_, negatives_, run_, &uncovered_, keep, false, false, force,
                   maxstar);
  }

  ProblemBuilder b_;
  KyRun run_;
  EventSet positives_;
  EventSet negatives_;
  EventSetPtr uncovered_;
};

TEST_F(StarLEFTest, ReduceTrimsByCriteriaThenDropsDuplicates) {
  LEF lef;
  lef.addCriterion("MaxNewPositives", 0.0);
  lef.addCriterion("MinNumSelectors", 0.0);
  RuleSet s = star({"[color=red]", "[size=s]", "[color=red,green]", "[color=red][size=s]",
                    "[shape=round]", "[color=red,green]"});
  // With tolerance 0, only the two red-or-green rules (np 3) pass MaxNewPositives. MinNumSelectors
  // keeps both because they tie, and the duplicate step leaves one.
  reduce(lef, s, 1);
  // np: 2, 2, 3, 1, 2, 3; the two red-or-green rules tie and are equal.
  EXPECT_EQ(printed(s), std::vector<std::string>{"[color=red,green] "});
  EXPECT_EQ(s.front().np, 3);

  // A star already small enough still loses its duplicates.
  RuleSet small = star({"[size=s]", "[size=s]"});
  reduce(lef, small, 5);
  EXPECT_EQ(small.size(), 1u);
  EXPECT_EQ(small.front().np, -1);  // not evaluated: trimming never started

  // maxstar 0: no trimming, duplicates stay.
  RuleSet kept = star({"[size=s]", "[size=s]", "[color=red]"});
  reduce(lef, kept, 0);
  EXPECT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept.front().np, -1);
  // With the first flag after the list set, the rules are evaluated even though maxstar 0 trims
  // nothing. [size=s] covers "red, s" and "green, s", so np = 2.
  reduce(lef, kept, 0, true);  // evaluation asked for
  EXPECT_EQ(kept.front().np, 2);

  LEF empty;
  RuleSet untouched = star({"[size=s]", "[size=s]"});
  // A LEF with no criteria leaves the star as it is, duplicates included.
  reduce(empty, untouched, 1);
  EXPECT_EQ(untouched.size(), 2u);
}

TEST_F(StarLEFTest, SamplingIsReproducibleFromTheRunsSeed) {
  LEF lef;
  // Tolerance 1.0 on a Max criterion puts the cut at 0, so every rule with np ≥ 0 stays and
  // sampling alone cuts the star to 3.
  lef.addCriterion("MaxNewPositives", 1.0);  // never trims
  std::vector<std::string> texts;
  const char* colors[] = {"red", "green", "blue"};
  const char* sizes[] = {"s", "m", "l"};
  for (const char* c : colors) {
    for (const char* z : sizes) texts.push_back(std::string("[color=") + c + "][size=" + z + "]");
  }
  texts.push_back("[shape=round]");
  ASSERT_EQ(texts.size(), 10u);

  std::vector<std::string> first;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The global seed and the extra draws differ on each attempt. The chosen rules must still be
    // the same, because sampling starts again from the run's seed.
    setRandomSeed(static_cast<unsigned>(77 + attempt));
    for (int i = 0; i < attempt * 5; ++i) randomBelow(100);  // unrelated draws
    RuleSet s = star(texts);
    std::vector<unsigned> ids;
    for (const Rule& r : s) ids.push_back(r.getId());
    reduce(lef, s, 3);
    ASSERT_EQ(s.size(), 3u);
    for (const Rule& r : s) {
      EXPECT_EQ(std::count(ids.begin(), ids.end(), r.getId()), 0) << "a copy has a new id";
      // Passed over by the trimming, the tolerance-1.0 criterion still
      // evaluates the cut star.
      EXPECT_GE(r.np, 0);
    }
    const std::vector<std::string> chosen = printed(s);
    // The copies stand in the reverse of their star order.
    std::vector<size_t> positions;
    for (const std::string& text : chosen) {
      for (size_t i = 0; i < texts.size(); ++i) {
        std::ostringstream expected;
        expected << b_.rule(texts[i], &run_.selector_positions_).getComplex();
        if (expected.str() == text) positions.push_back(i);
      }
    }
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_GT(positions[0], positions[1]);
    EXPECT_GT(positions[1], positions[2]);
    if (attempt == 0) {
      first = chosen;
    } else {
      EXPECT_EQ(chosen, first);
    }
  }

  // The same walk by hand: one draw per rule until three are chosen.
  setRandomSeed(1234);
  std::vector<size_t> expected;
  unsigned remaining = 10;
  unsigned m = 3;
  // Goes through the rules once and picks rule i when a draw below `remaining` is less than `m`.
  // Inserting at the front reproduces the reverse order.
  for (size_t i = 0; m > 0; ++i, --remaining) {
    if (randomBelow(remaining) < m) {
      expected.insert(expected.begin(), i);
      --m;
    }
  }
  std::vector<std::string> byHand;
  for (size_t i : expected) {
    std::ostringstream out;
    out << b_.rule(texts[i], &run_.selector_positions_).getComplex();
    byHand.push_back(out.str());
  }
  EXPECT_EQ(first, byHand);
}

TEST_F(StarLEFTest, ReduceEvaluatesLaterCriteriaOnlyWhenAsked) {
  auto makeLef = [] {
    LEF lef;
    // MaxQ comes first and cuts the star to one rule. MinNumSelectors and MinCost are then skipped
    // unless force is set.
    lef.addCriterion("MaxQ", 0.3);
    lef.addCriterion("MinNumSelectors", 1.0);
    lef.addCriterion("MinCost", 0.3);
    return lef;
  };
  // MaxQ alone brings the star down to maxstar: the best q is red-or-green
  // (3 positives, 1 negative), the others fall outside its band.
  const std::vector<std::string> texts = {"[color=red,green]", "[shape=square]", "[size=l]"};
  {
    LEF lef = makeLef();
    RuleSet s = star(texts);
    reduce(lef, s, 1);
    ASSERT_EQ(s.size(), 1u);
    // q has been evaluated: red-or-green covers 3 positives and 1 negative ("green, m, round,
    // no").
    EXPECT_GT(s.front().q, -10.0);
    EXPECT_EQ(s.front().c, -1.0);  // MinCost not evaluated
  }
  {
    LEF lef = makeLef();
    RuleSet s = star(texts);
    reduce(lef, s, 1, false, true);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s.front().c, 1.0);  // forced: evaluated after the cut
  }
}

TEST_F(StarLEFTest, SortIsLexicographicAndStable) {
  LEF lef;
  lef.addCriterion("MaxNewPositives", 0.0);
  lef.addCriterion("MinNumSelectors", 0.0);
  RuleSet s = star({"[color=red][shape=round]", "[size=s]", "[color=red]", "[shape=round]",
                    "[color=red,green][size=s,m]"});
  // Every rule gets its statistics before sortStar, which only compares values already stored.
  lef.evaluate(s, positives_, negatives_, run_, &uncovered_, false, false, false, false);
  lef.sortStar(s);
  // Ascending np (1..3), ties by ascending number of selectors; the best
  // rules end up last.
  EXPECT_EQ(printed(s), (std::vector<std::string>{"[size=s] ", "[color=red] ",
                                                  "[shape=round] ",
                                                  "[color=red] [shape=round] ",
                                                  "[color=red,green] [size=s,m] "}));
}

TEST_F(StarLEFTest, SelectBestGathersTheJointlyBestGroup) {
  LEF lef;
  lef.addCriterion("MaxNewPositives", 0.0);
  lef.addCriterion("MinNumSelectors", 0.0);
  RuleSet s = star({"[size=m]", "[color=red][size=s,m]", "[color=red]", "[shape=round]"});
  // [size=m] covers only "red, m", so its np is 1. The other three rules have np 2. Of those, red
  // and round have one selector each, and both are moved to the front.
  const auto best = lef.selectBest(s, positives_, negatives_, run_, &uncovered_, false, false,
                                   false, false);
  EXPECT_EQ(best, s.begin());
  // np 1, then 2 for the last three; fewest selectors among those: red or
  // round.
  EXPECT_EQ(best->np, 2);
  EXPECT_EQ(best->getComplex().getNumSelectors(), 1u);
  EXPECT_NE(printed(s).front(), "[size=m] ");
  const std::vector<std::string> all = printed(s);
  std::vector<std::string> group(all.begin(), all.begin() + 2);
  std::sort(group.begin(), group.end());
  EXPECT_EQ(group, (std::vector<std::string>{"[color=red] ", "[shape=round] "}));

  RuleSet one = star({"[size=s]"});
  EXPECT_EQ(lef.selectBest(one, positives_, negatives_, run_, &uncovered_, false, false, false,
                           false),
            one.begin());
  // A star of one rule is returned as it is, and that rule is not evaluated.
  EXPECT_EQ(one.front().np, -1);  // nothing to choose between: not evaluated
  RuleSet none;
  EXPECT_EQ(lef.selectBest(none, positives_, negatives_, run_, &uncovered_, false, false, false,
                           false),
            none.end());
  LEF empty;
  // With no criteria there is nothing to choose by, so selectBest returns end even for a non-empty
  // star.
  EXPECT_EQ(empty.selectBest(s, positives_, negatives_, run_, &uncovered_, false, false, false,
                             false),
            s.end());
}

}  // namespace
