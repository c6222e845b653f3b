#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "learner/KyLearner.h"
#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/SelectorText.h"

namespace {

// A rule's complex and the statistics star generation fills, without the
// id (every copy takes a new one).
std::string describe(const Rule& r) {
  std::ostringstream out;
  out << Complex(r.getComplex()) << "| p=" << r.p << " n=" << r.n << " np=" << r.np
      << " en=" << r.en << " enp=" << r.enp << " npq=" << r.npq << " cx=" << r.cx;
  return out.str();
}

std::vector<std::string> sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

class StarGenerationTest : public ::testing::Test {
 protected:
  // color {red, green, blue}, size s < m < l, x continuous.
  void smallProblem() {
    b_.nominal("color", {"red", "green", "blue"});
    b_.linear("size", {"s", "m", "l"});
    b_.continuous("x");
  }

  // Events on the builder's layout, default LEFs and value tables for the
  // mode, every positive uncovered.
  void prepare(const std::vector<std::string>& positives,
               const std::vector<std::string>& negatives, LearningMode mode = MODE_ATF) {
    positives_ = b_.events(positives);
    negatives_ = b_.events(negatives);
    run_.mode_ = mode;
    learner_.setDefaultLEFs(positives_, negatives_, run_);
    uncovered_.assign(positives_);
  }

  bool generate(const Event& seed) {
    return learner_.generateStar(seed, uncovered_, positives_, negatives_, star_, run_);
  }

  std::string text(const std::string& selectors) {
    std::ostringstream out;
    out << b_.complex<Complex>(selectors);
    return out.str();
  }

  ProblemBuilder b_;
  KyLearner learner_;
  KyRun run_;
  EventSet positives_;
  EventSet negatives_;
  EventSetPtr uncovered_;
  RuleSet star_;
};

TEST_F(StarGenerationTest, AttributeWeightsFavourCheapAndDiscriminatingAttributes) {
  Attribute* a = b_.nominal("a", {"u", "v"});
  Attribute* c = b_.continuous("c");
  Attribute* d = b_.integer("d");
  KyLearner::AttributeWeights equal = learner_.computeAttributeWeights(*b_.layout());
  ASSERT_EQ(equal.size(), 3u);
  for (const auto& entry : equal) EXPECT_DOUBLE_EQ(entry.second, 0.5 / 3);

  a->setCost(1);
  c->setCost(3);
  d->setCost(5);
  a->setDiscrPower(0.2);
  c->setDiscrPower(1.0);
  d->setDiscrPower(0.6);
  const KyLearner::AttributeWeights weights = learner_.computeAttributeWeights(*b_.layout());
  std::vector<Attribute*> order;
  for (const auto& entry : weights) order.push_back(entry.first);
  EXPECT_EQ(order, (std::vector<Attribute*>{a, c, d}));  // creation order
  EXPECT_DOUBLE_EQ(weights.at(a), 0.5 + 0.0 + 0.5 / 3);
  EXPECT_DOUBLE_EQ(weights.at(c), 0.25 + 0.5 + 0.5 / 3);
  EXPECT_DOUBLE_EQ(weights.at(d), 0.0 + 0.25 + 0.5 / 3);

  EXPECT_TRUE(learner_.computeAttributeWeights(SelectorPositions()).empty());
  EXPECT_TRUE(learner_.chooseAttributes(KyLearner::AttributeWeights()).empty());
}

TEST_F(StarGenerationTest, RouletteDrawsOncePerAttributeInCreationOrder) {
  std::vector<Attribute*> attrs;
  for (const char* name : {"a", "b", "c", "d", "e"}) attrs.push_back(b_.nominal(name, {"u", "v"}));
  const KyLearner::AttributeWeights weights = learner_.computeAttributeWeights(*b_.layout());

  setRandomSeed(99);
  for (int i = 0; i < 5; ++i) randomDraw();
  const unsigned sixth = randomDraw();

  setRandomSeed(99);
  const std::vector<Attribute*> chosen = learner_.chooseAttributes(weights);
  EXPECT_EQ(randomDraw(), sixth) << "one draw per entry";
  EXPECT_TRUE(std::is_permutation(chosen.begin(), chosen.end(), attrs.begin(), attrs.end()));
  setRandomSeed(99);
  EXPECT_EQ(learner_.chooseAttributes(weights), chosen);
  // The order of this seed, pinned so that a change in how draws are
  // spent shows.
  std::string names;
  for (Attribute* attr : chosen) names += attr->getName();
  EXPECT_EQ(names, "eadcb");

  // The walk takes the first entry whose running weight reaches the draw:
  // with all weight on b, b comes first, then the weightless ones in
  // order (each draw is 0 x a total of 0).
  KyLearner::AttributeWeights skewed;
  skewed[attrs[0]] = 0.0;
  skewed[attrs[1]] = 1.0;
  skewed[attrs[2]] = 0.0;
  setRandomSeed(99);
  EXPECT_EQ(learner_.chooseAttributes(skewed),
            (std::vector<Attribute*>{attrs[1], attrs[0], attrs[2]}));
}

// Whatever the weights (all equal, when the running sums depend only on how
// many entries they add, or not), the roulette takes what walking the
// entries left takes.
TEST_F(StarGenerationTest, RouletteTakesWhatTheWalkTakes) {
  std::vector<Attribute*> attrs;
  for (int i = 0; i < 300; ++i) attrs.push_back(b_.nominal("a" + std::to_string(i), {"u", "v"}));
  const auto walk = [](const KyLearner::AttributeWeights& weights) {
    std::vector<std::pair<Attribute*, double>> pool(weights.begin(), weights.end());
    double total = 0.0;
    for (const auto& entry : pool) total += entry.second;
    std::vector<Attribute*> chosen;
    for (size_t draws = pool.size(); draws > 0; --draws) {
      const double r = static_cast<double>(randomUnit()) * total;
      double running = 0.0;
      for (size_t j = 0; j < pool.size(); ++j) {
        running += pool[j].second;
        if (running < r) continue;
        chosen.push_back(pool[j].first);
        total -= pool[j].second;
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(j));
        break;
      }
    }
    return chosen;
  };
  KyLearner::AttributeWeights equal;
  KyLearner::AttributeWeights mixed;
  KyLearner::AttributeWeights tenth;
  for (size_t i = 0; i < attrs.size(); ++i) {
    equal[attrs[i]] = 0.5 / 300;
    mixed[attrs[i]] = 0.5 / 300 + (i % 3 == 0 ? 0.25 : 0.0);
    // Sums of 0.1 round: the count of entries times 0.1 would differ.
    tenth[attrs[i]] = 0.1;
  }
  for (const KyLearner::AttributeWeights* weights : {&equal, &mixed, &tenth}) {
    for (unsigned seed : {1u, 99u, 31337u}) {
      setRandomSeed(seed);
      const std::vector<Attribute*> expected = walk(*weights);
      setRandomSeed(seed);
      EXPECT_EQ(learner_.chooseAttributes(*weights), expected) << seed;
    }
  }
}

TEST_F(StarGenerationTest, MarksTheRulesThatCoverAnEvent) {
  smallProblem();
  RuleSet star = b_.rules({"[color=red]", "[size=m..l]", "[x>=3]", "[color=blue]"});
  star.back().setMarked(true);
  // "?" on a constrained attribute counts as covered.
  EXPECT_TRUE(learner_.markCoveringRules(b_.event("red, ?, 1"), star));
  std::vector<bool> marks;
  for (const Rule& r : star) marks.push_back(r.isMarked());
  EXPECT_EQ(marks, (std::vector<bool>{true, true, false, false}));
  EXPECT_FALSE(learner_.markCoveringRules(b_.event("green, s, 1"), star));
  for (const Rule& r : star) EXPECT_FALSE(r.isMarked());
}

TEST_F(StarGenerationTest, OneNegativeGivesItsPartialStarUnreduced) {
  smallProblem();
  prepare({"red, s, 1", "green, s, 2"}, {"blue, l, 5"});
  run_.maxstar_ = 1;
  ASSERT_TRUE(generate(positives_[0]));
  EXPECT_EQ(sorted(ruleComplexes(star_)),
            sorted({text("[color=red,green]"), text("[size=s..m]"), text("[x<=4.9999]")}));
  for (const Rule& r : star_) EXPECT_EQ(r.np, -1) << "no evaluation";
  EXPECT_EQ(run_.num_stars_, 1);
}

TEST_F(StarGenerationTest, NothingToWorkOnGivesFalse) {
  smallProblem();
  prepare({"red, s, 1"}, {"red, s, 1", "red, s, 1"});
  const RuleSet before = b_.rules({"[color=red]"});
  star_ = before;
  EventSet none;
  EventSetPtr noneLeft;
  EXPECT_FALSE(learner_.generateStar(positives_[0], uncovered_, none, negatives_, star_, run_));
  EXPECT_FALSE(learner_.generateStar(positives_[0], uncovered_, positives_, none, star_, run_));
  EXPECT_FALSE(learner_.generateStar(positives_[0], noneLeft, positives_, negatives_, star_, run_));
  EXPECT_EQ(ruleComplexes(star_), ruleComplexes(before)) << "star untouched";
  // No negative can be told apart from the seed.
  EXPECT_FALSE(generate(positives_[0]));
  EXPECT_TRUE(star_.empty());
  EXPECT_EQ(run_.num_stars_, 0);
}

TEST_F(StarGenerationTest, TheNearestNegativeMovesToTheFrontEarliestOnTies) {
  smallProblem();
  // Match degrees against the seed: 1/18, then 5/18 twice.
  prepare({"red, s, 1"}, {"blue, l, 9", "red, l, 9", "blue, s, 9"});
  ASSERT_TRUE(generate(positives_[0]));
  std::vector<int> numbers;
  for (const Event& e : negatives_) numbers.push_back(e.getNumber());
  EXPECT_EQ(numbers, (std::vector<int>{2, 1, 3}));
}

TEST_F(StarGenerationTest, AnExhaustedBudgetLeavesTheReducedInitialStar) {
  b_.nominal("a", {"a1", "a2", "a3"});
  b_.nominal("b", {"b1", "b2", "b3"});
  b_.linear("size", {"s", "m", "l"});
  b_.continuous("x");
  // The nearest negative is the second; the others lie farther away.
  const std::vector<std::string> negatives = {"a1, b1, l, 7", "a2, b2, m, 1", "a3, b3, m, 2"};
  prepare({"a1, b1, s, 1", "a1, b3, m, 1", "a3, b1, s, 3"}, negatives);
  run_.maxstar_ = 2;
  run_.negatives_percentage_ = 0.3;  // 3 x 0.3 = 0.9: a budget of 0

  setRandomSeed(5);
  ASSERT_TRUE(generate(positives_[0]));
  EXPECT_EQ(run_.num_stars_, 1);

  // The same by hand: extension against the nearest negative (the second),
  // reduced by the partial-star LEF with estimates.
  EventSet reordered = b_.events({negatives[1], negatives[0], negatives[2]});
  RuleSet expected;
  setRandomSeed(5);
  const std::vector<Attribute*> chosen =
      learner_.chooseAttributes(learner_.computeAttributeWeights(*b_.layout()));
  ASSERT_TRUE(learner_.extendAgainstNegativeLimited(positives_[0], reordered[0], expected, chosen,
                                                    0));
  ASSERT_GT(expected.size(), 2u);
  run_.LEF_partial_star_.reduceStar(expected, positives_, reordered, run_, &uncovered_, false,
                                    false, true, false, 2);
  EXPECT_EQ(ruleComplexes(star_), ruleComplexes(expected));
  EXPECT_LE(star_.size(), 2u);

  // With budget left, the covered later negatives specialise the star.
  run_.negatives_percentage_ = 1.0;
  setRandomSeed(5);
  ASSERT_TRUE(generate(positives_[0]));
  EXPECT_NE(ruleComplexes(star_), ruleComplexes(expected));
  for (const Rule& r : star_) {
    for (const Event& e : negatives_) EXPECT_FALSE(e.isCoveredBy(r.getComplex(), true, true));
  }
}

TEST_F(StarGenerationTest, RulesThatCoverNoNegativeStandInFront) {
  b_.nominal("a", {"a1", "a2", "a3"});
  b_.nominal("b", {"b1", "b2"});
  b_.continuous("x");
  // The nearest negative gives [b=b1] and [x>=3.0001]; the second is
  // covered only by the range, and its partial star holds [b=b1] again,
  // estimated to cover no negative.
  prepare({"a1, b1, 5", "a3, b1, 6"}, {"a1, b2, 3", "a2, b2, 5"});
  setRandomSeed(11);
  ASSERT_TRUE(generate(positives_[0]));
  const std::vector<std::string> expected = {text("[b=b1]"), text("[b=b1]"),
                                             text("[a=a1,a3][x>=3.0001]"),
                                             text("[b=b1][x>=3.0001]")};
  EXPECT_EQ(ruleComplexes(star_), expected);
  EXPECT_EQ(star_.front().n, 0);
}

// seed a1, b1, c1 over a {a1, a2, a3}, b linear b1 < b2 < b3, c {c1, c2}.
class SmallStarTest : public StarGenerationTest {
 protected:
  SmallStarTest() {
    b_.nominal("a", {"a1", "a2", "a3"});
    b_.linear("b", {"b1", "b2", "b3"});
    b_.nominal("c", {"c1", "c2"});
  }
};

TEST_F(SmallStarTest, EveryCoveredNegativeDrawsAnOrderEvenWithoutWork) {
  run_.LEF_partial_star_.addCriterion("MinNumSelectors", 0.0);
  prepare({"a1, b1, c1", "a3, b2, c2"},
          {"a2, b2, c1",    // nearest: [a=a1,a3] and [b=b1]
           "a3, b3, c2",    // covered by [a=a1,a3], which is specialised
           "a3, b2, c1",    // covered only by two-selector rules, which the
                            // reduction to single selectors removes: no work
           "a1, b3, c2",    // covered by [a=a1]
           "a2, b3, c2"});  // covered by nothing
  run_.maxstar_ = 2;
  setRandomSeed(3);
  std::vector<unsigned> draws;
  for (int i = 0; i < 13; ++i) draws.push_back(randomDraw());

  setRandomSeed(3);
  ASSERT_TRUE(generate(positives_[0]));
  // Three attributes: three draws for the initial extension and for each
  // of the three covered negatives, none for the last one.
  EXPECT_EQ(randomDraw(), draws[12]);
  EXPECT_EQ(sorted(ruleComplexes(star_)),
            sorted({text("[b=b1]"), text("[a=a1][b=b1..b2]"), text("[a=a1][c=c1]")}));
  EXPECT_EQ(ruleComplexes(star_).front(), text("[b=b1]"));
}

TEST_F(SmallStarTest, TheFirstCoveredNegativeIsNotReducedAgain) {
  // MinNegatives 1.0 never trims but gives every rule of the initial star
  // its estimated n, so a second reduction's scan would take [b=b1] (no
  // negative) as consistent when it stands before the covering rule.
  run_.LEF_partial_star_.addCriterion("MinNumSelectors", 0.0);
  run_.LEF_partial_star_.addCriterion("MinNegatives", 1.0);
  prepare({"a1, b1, c1", "a3, b2, c2"}, {"a2, b2, c1", "a3, b3, c2"});
  run_.maxstar_ = 5;
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    setRandomSeed(seed);
    ASSERT_TRUE(generate(positives_[0]));
    // [b=b1] once, then the specialisations of [a=a1,a3] in the order
    // of the second negative's partial star.
    std::vector<std::string> result = ruleComplexes(star_);
    ASSERT_EQ(result.size(), 4u);
    EXPECT_EQ(result[0], text("[b=b1]"));
    result.erase(result.begin());
    EXPECT_EQ(sorted(result),
              sorted({text("[a=a1]"), text("[a=a1,a3][b=b1..b2]"), text("[a=a1,a3][c=c1]")}));
  }

  // Two more negatives, each covered by a specialisation: both later
  // reductions scan [b=b1] (n = 0) at the front, and the consistent list
  // keeps one copy of it.
  prepare({"a1, b1, c1", "a3, b2, c2"},
          {"a2, b2, c1", "a3, b3, c2", "a1, b3, c2", "a3, b3, c1"});
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    setRandomSeed(seed);
    ASSERT_TRUE(generate(positives_[0]));
    const std::vector<std::string> result = ruleComplexes(star_);
    EXPECT_EQ(result.front(), text("[b=b1]"));
    EXPECT_EQ(std::count(result.begin(), result.end(), text("[b=b1]")), 2);
    EXPECT_EQ(star_.front().n, 0);
  }
}

TEST_F(SmallStarTest, PdKeepsARuleBetterThanItsSpecialisationsAtTheBudgetsCost) {
  // P = 6, N = 3. [a=a1,a3] has an estimated npq of 0.25; its best
  // specialisation covers the seed alone without negatives: 1/6. It stays,
  // the budget of 3 x 0.5 = 1 runs out, and the third negative (which it
  // covers) is never reached. The partial star of the second negative is
  // appended.
  prepare({"a1, b1, c1", "a3, b3, c2 | 5"}, {"a2, b2, c1", "a3, b3, c2", "a1, b3, c2"},
          MODE_PD);
  run_.LEF_partial_star_.clear();
  run_.LEF_partial_star_.addCriterion("MinNumSelectors", 0.0);
  run_.LEF_partial_star_.addCriterion("MaxNewPositivesQ", 1.0);
  run_.maxstar_ = 2;
  run_.negatives_percentage_ = 0.5;
  setRandomSeed(6);
  ASSERT_TRUE(generate(positives_[0]));
  const std::vector<std::string> result = ruleComplexes(star_);
  ASSERT_EQ(result.size(), 5u);
  EXPECT_EQ(sorted({result[0], result[1]}), sorted({text("[a=a1,a3]"), text("[b=b1]")}));
  EXPECT_EQ(sorted({result[2], result[3], result[4]}),
            sorted({text("[a=a1,a2]"), text("[b=b1..b2]"), text("[c=c1]")}));
  const Rule& kept = result[0] == text("[a=a1,a3]") ? star_.front() : *std::next(star_.begin());
  EXPECT_DOUBLE_EQ(kept.npq, 0.25);

  // With budget left (3 x 1.0), the third negative is worked on: the star
  // is reduced to two rules and that negative's partial star follows.
  run_.negatives_percentage_ = 1.0;
  setRandomSeed(6);
  ASSERT_TRUE(generate(positives_[0]));
  EXPECT_NE(ruleComplexes(star_), result);
}

// A generated problem of every domain kind for whole stars.
class GeneratedStarTest : public StarGenerationTest {
 protected:
  GeneratedStarTest() {
    b_.nominal("n1", {"a", "b", "c", "d"});
    b_.nominal("n2", {"a", "b", "c"});
    b_.linear("l1", {"0", "1", "2", "3", "4", "5"});
    b_.structured("s1", {"r", "p", "q", "c", "e"},
                  {{"r", "p"}, {"r", "q"}, {"p", "c"}, {"p", "e"}});
    b_.discretized("d1", {1, 2, 3, 4}, false);
    b_.continuous("x", 0, 10);
    b_.integer("i", 0, 20);
    setRandomSeed(2024);
    EventSet positives;
    EventSet negatives;
    for (int k = 0; k < 240; ++k) {
      Event e(b_.layout());
      e.randomize();
      e.setNumber(k + 1);
      // The class depends on a few attributes, with noise.
      double x = 0;
      e.getValue(b_.find("x"), x);
      std::string n1;
      e.getValue(b_.find("n1"), n1);
      const bool positive = (x > 4.0 && n1 != "d") != (randomBelow(10) == 0);
      (positive ? positives : negatives).push_back(e);
    }
    positives_ = positives;
    negatives_ = negatives;
    learner_.setDefaultLEFs(positives_, negatives_, run_);
    uncovered_.assign(positives_);
  }

  // One star from fresh copies of the sets, after seeding with `seed`.
  std::vector<std::string> starOf(size_t positive, LearningMode mode, unsigned seed,
                                  EventSet* negativesAfter = nullptr) {
    KyRun run;
    run.mode_ = mode;
    run.maxstar_ = 3;
    EventSet positives = positives_;
    EventSet negatives = negatives_;
    learner_.setDefaultLEFs(positives, negatives, run);
    EventSetPtr uncovered(positives);
    RuleSet star;
    setRandomSeed(seed);
    EXPECT_TRUE(learner_.generateStar(positives[positive], uncovered, positives, negatives, star,
                                      run));
    std::vector<std::string> result;
    for (const Rule& r : star) {
      EXPECT_TRUE(positives[positive].isCoveredBy(r.getComplex(), false, false))
          << "every rule covers its seed: " << describe(r);
      result.push_back(describe(r));
    }
    if (negativesAfter != nullptr) *negativesAfter = negatives;
    return result;
  }
};

TEST_F(GeneratedStarTest, TheSameSeedGivesTheSameStar) {
  ASSERT_GT(positives_.size(), 40u);
  ASSERT_GT(negatives_.size(), 40u);
  for (LearningMode mode : {MODE_ATF, MODE_PD, MODE_TF}) {
    for (size_t positive : {size_t{0}, size_t{7}}) {
      SCOPED_TRACE(std::to_string(mode) + " seed event " + std::to_string(positive));
      EventSet firstNegatives;
      EventSet secondNegatives;
      const std::vector<std::string> first = starOf(positive, mode, 31, &firstNegatives);
      // Unrelated draws in between change nothing once the seed is reset.
      for (int i = 0; i < 17; ++i) randomDraw();
      const std::vector<std::string> second = starOf(positive, mode, 31, &secondNegatives);
      EXPECT_FALSE(first.empty());
      EXPECT_EQ(first, second);
      ASSERT_EQ(firstNegatives.size(), secondNegatives.size());
      for (size_t k = 0; k < firstNegatives.size(); ++k) {
        EXPECT_EQ(firstNegatives[k].getNumber(), secondNegatives[k].getNumber());
      }
    }
  }
}

// Stars made one after another over the same negatives, as the covering
// loop makes them, come out the same with the run's counting tables as
// without them and leave the negatives in the same order: the nearest
// negative is found over the rows of the negatives' table, which follow
// the exchanges (some negatives hold unknown values and stay outside the
// columns). A seed taken again finds its nearest negative at the front.
TEST_F(GeneratedStarTest, TheTablesGiveTheSameStarsAndOrder) {
  for (LearningMode mode : {MODE_ATF, MODE_PD, MODE_TF}) {
    SCOPED_TRACE(std::to_string(mode));
    std::vector<std::string> stars[2];
    std::vector<int> orders[2];
    for (int withTables = 0; withTables < 2; ++withTables) {
      KyRun run;
      run.mode_ = mode;
      run.maxstar_ = 3;
      EventSet positives = positives_;
      EventSet negatives = negatives_;
      for (size_t k = 0; k < negatives.size(); k += 9) negatives[k].setUnknown(b_.find("x"));
      learner_.setDefaultLEFs(positives, negatives, run);
      EventSetPtr uncovered(positives);
      CountingTables tables;
      tables.assign(positives, negatives, uncovered);
      if (withTables == 1) run.counting_tables_.set(&tables);
      setRandomSeed(5);
      for (size_t seed : {0, 3, 9, 0, 14, 3, 20, 27}) {
        RuleSet star;
        learner_.generateStar(positives[seed], uncovered, positives, negatives, star, run);
        for (const Rule& r : star) stars[withTables].push_back(describe(r));
        stars[withTables].push_back("--");
      }
      run.counting_tables_.set(nullptr);
      for (const Event& e : negatives) orders[withTables].push_back(e.getNumber());
    }
    EXPECT_GE(stars[0].size(), 16u);
    EXPECT_EQ(stars[1], stars[0]);
    EXPECT_EQ(orders[1], orders[0]);
  }
}

TEST_F(GeneratedStarTest, MultiSeedChoiceTakesTheBestEstimatedCandidate) {
  // Scores by hand: the extension of each of the first three uncovered
  // positives against the first negative, best enpq, the first on ties.
  EventSetPtr candidates;
  auto entry = uncovered_.begin();
  for (int k = 0; k < 5; ++k, ++entry) candidates.push_back(*entry);
  LEFCriterionMaxEstimatedNewPositivesQ criterion(0.0);
  double best = -1000.0;
  size_t expected = 0;
  size_t index = 0;
  for (auto it = candidates.begin(); index < 3; ++it, ++index) {
    RuleSet extension;
    if (!learner_.extendAgainstNegative(**it, negatives_.front(), extension)) continue;
    criterion.evaluate(extension, positives_, negatives_, run_, &candidates, false, false, true,
                       false);
    if (criterion.best(extension)->enpq > best) {
      best = criterion.best(extension)->enpq;
      expected = index;
    }
  }
  ASSERT_GT(best, -1000.0);

  const EventSet negativesBefore = negatives_;
  setRandomSeed(8);
  RuleSet star;
  const auto chosen =
      learner_.chooseSeedAndGenerateStar(3, candidates, positives_, negatives_, star, run_);
  ASSERT_NE(chosen, candidates.end());
  EXPECT_EQ(std::distance(candidates.begin(), chosen), static_cast<long>(expected));

  // The star is generateStar's for that seed.
  EventSet negatives = negativesBefore;
  RuleSet again;
  setRandomSeed(8);
  ASSERT_TRUE(learner_.generateStar(**chosen, candidates, positives_, negatives, again, run_));
  EXPECT_EQ(ruleComplexes(star), ruleComplexes(again));

  // More seeds asked for than there are entries: every entry is scored.
  EXPECT_NE(learner_.chooseSeedAndGenerateStar(50, candidates, positives_, negatives_, star,
                                               run_),
            candidates.end());
}

TEST_F(StarGenerationTest, MultiSeedChoiceGivesTheEndWhenNoStarIsMade) {
  smallProblem();
  prepare({"red, s, 1", "red, s, 1"}, {"red, s, 1"});
  const auto chosen =
      learner_.chooseSeedAndGenerateStar(10, uncovered_, positives_, negatives_, star_, run_);
  EXPECT_EQ(chosen, uncovered_.end());
  EXPECT_TRUE(star_.empty());
}

}  // namespace
