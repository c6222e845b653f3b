#include "construction/CICountingAttributeGA.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "construction/CountableGroups.h"
#include "construction/CountingIndividual.h"
#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// The method with its candidate tables open to the test.
class OpenGA : public CICountingAttributeGA {
 public:
  using CICountingAttributeGA::candidates;
  using CICountingAttributeGA::keepCandidateDomain;
  CIMethod* clone() const override { return new OpenGA(*this); }
};

// The seed after which the generator's next draw is `draw` (0 .. 32767).
unsigned seedForFirstDraw(unsigned draw) {
  // Inverse of the multiplier modulo 2^32 (Newton's iteration).
  const uint32_t multiplier = 1103515245u;
  uint32_t inverse = multiplier;
  for (int i = 0; i < 5; ++i) inverse *= 2u - multiplier * inverse;
  const uint32_t state = static_cast<uint32_t>(draw) << 16;
  return (state - 12345u) * inverse;
}

// How many draws `operation` made from `seed`: the next draws afterwards are
// found again in a replay of the sequence.
template <typename Operation>
unsigned drawsMade(unsigned seed, Operation operation) {
  setRandomSeed(seed);
  operation();
  std::vector<unsigned> next;
  for (int i = 0; i < 6; ++i) next.push_back(randomDraw());
  for (unsigned skipped = 0; skipped < 1000; ++skipped) {
    setRandomSeed(seed);
    for (unsigned i = 0; i < skipped; ++i) randomDraw();
    std::vector<unsigned> replay;
    for (int i = 0; i < 6; ++i) replay.push_back(randomDraw());
    if (replay == next) return skipped;
  }
  return 1000;
}

// An individual of `layout` whose value bits are the '1's of `bits`
// (blanks ignored).
Event individual(CountingIndividualLayout& layout, const std::string& bits) {
  Event e = layout.individual();
  unsigned i = 0;
  for (char c : bits) {
    if (c == ' ') continue;
    if (c == '1') e.getBits().setBit(i);
    ++i;
  }
  EXPECT_EQ(i, e.getBits().getSize()) << bits;
  return e;
}

// "1"/"0" per value bit.
std::string bitsOf(const Event& e) {
  std::string text;
  for (unsigned i = 0; i < e.getBits().getSize(); ++i) text += e.getBits().getBit(i) ? '1' : '0';
  return text;
}

// The names of counting attributes, in order.
std::vector<std::string> names(const std::vector<AttributeCounting*>& attributes) {
  std::vector<std::string> result;
  for (const AttributeCounting* attribute : attributes) result.push_back(attribute->getName());
  return result;
}

// Members named `members` over one domain named "d" with the values
// `values` (a size-defined domain of that many values when `values` holds
// one number), their group, and a run named r1.
struct GroupProblem {
  GroupProblem(const std::vector<std::string>& members, const std::vector<std::string>& values) {
    domain_ = builder_.domain(DOMAIN_NOMINAL, "d");
    if (values.size() == 1 && std::isdigit(static_cast<unsigned char>(values[0][0]))) {
      domain_->setSize(static_cast<unsigned>(std::stoul(values[0])));
    } else {
      for (const std::string& value : values) domain_->addValue(value);
    }
    for (const std::string& member : members) builder_.attribute(member, domain_);
    const std::vector<AttributeGroup> groups = countableGroups(*builder_.layout(), {});
    if (!groups.empty()) group_ = groups.front();
    group_.domain = domain_;
    run_.name_ = "r1";
  }

  // Evaluates the individual `bits` (see individual()) of this group.
  CICountingAttributeGA::ScoredCandidate evaluate(CICountingAttributeGA& method,
                                                  const std::string& bits,
                                                  const EventSet& positives,
                                                  const EventSet& negatives) {
    CountingIndividualLayout layout(static_cast<unsigned>(group_.members.size()),
                                    domain_->getSize());
    return method.evaluate(individual(layout, bits), group_, builder_.layout(), positives,
                           negatives, run_);
  }

  ProblemBuilder builder_;
  Domain* domain_ = nullptr;
  AttributeGroup group_{nullptr, {}};
  KyRun run_;
};

TEST(CICountingAttributeGATest, SettingsDefaultsAndClone) {
  CICountingAttributeGA method;
  EXPECT_EQ(method.getPopulationSize(), 10u);
  EXPECT_EQ(method.getGenerations(), 50u);
  EXPECT_EQ(method.getOffspring(), 5u);
  EXPECT_EQ(method.getMaxAttributes(), 5u);
  EXPECT_TRUE(method.getCandidates().empty());
  EXPECT_TRUE(method.getCandidateDomains().empty());

  method.setPopulationSize(20);
  method.setGenerations(100);
  method.setOffspring(0);
  method.setMaxAttributes(3);
  std::unique_ptr<CIMethod> copy(method.clone());
  const CICountingAttributeGA* ga = dynamic_cast<const CICountingAttributeGA*>(copy.get());
  ASSERT_NE(ga, nullptr);
  EXPECT_EQ(ga->getPopulationSize(), 20u);
  EXPECT_EQ(ga->getGenerations(), 100u);
  EXPECT_EQ(ga->getOffspring(), 0u);
  EXPECT_EQ(ga->getMaxAttributes(), 3u);

  // A negative count is stored as the unsigned number it reads as.
  method.setMaxAttributes(-1);
  EXPECT_EQ(method.getMaxAttributes(), UINT32_MAX);
}

// Names of the form "Count_" run and members "_EQ_" values are claimed as
// counting attributes' where a domain of two values or more is shared.
TEST(CICountingAttributeGATest, ClaimsTheNamesOfItsForm) {
  const CICountingAttributeGA method;
  const CountableDomains outcome = {{"outcome", {"pass", "fail"}, 2}};
  EXPECT_TRUE(method.mayCreateCounting("Count_r_t1_t2_EQ_pass", outcome));
  EXPECT_FALSE(method.mayCreateCounting("Count_r_t1_t2_EQ_pass", {}));
  EXPECT_FALSE(method.mayCreateCounting("Count_r_t1_t2_EQ_pass", {{"one", {"x"}, 3}}));
  EXPECT_FALSE(method.mayCreateCounting("Count_outcome_Eq_pass", outcome));
  EXPECT_FALSE(method.mayCreateCounting("Count_r_t1_t2_EQ_", outcome));
  EXPECT_FALSE(method.mayCreate("Count_r_t1_t2_EQ_pass"));
}

TEST(CICountingAttributeGATest, CloneCopiesTheTablesAndSharesTheDomains) {
  std::unique_ptr<OpenGA> source(new OpenGA);
  Domain counts(DOMAIN_LINEAR, "Count_r_a_b_EQ_x");
  counts.setSize(3);
  Domain* kept = source->keepCandidateDomain("Count_r_a_b_EQ_x", counts);
  AttributeCounting candidate(kept, "Count_r_a_b_EQ_x", 1, 0.5);
  source->candidates()["Count_r_a_b_EQ_x"] = {candidate, 4.0};

  std::unique_ptr<CIMethod> copy(source->clone());
  source.reset();
  auto* clone = dynamic_cast<OpenGA*>(copy.get());
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(clone->getCandidates().size(), 1u);
  const auto& entry = clone->getCandidates().at("Count_r_a_b_EQ_x");
  EXPECT_EQ(entry.second, 4.0);
  EXPECT_EQ(entry.first.getId(), candidate.getId());
  EXPECT_EQ(entry.first.getDomain(), kept);
  EXPECT_EQ(clone->getCandidateDomains().at("Count_r_a_b_EQ_x"), kept);
  EXPECT_EQ(kept->getSize(), 3u);  // still alive after the source is gone

  // Changing the copy leaves the other copy's table alone.
  std::unique_ptr<CIMethod> second(clone->clone());
  clone->candidates()["Count_r_other"] = {candidate, 1.0};
  EXPECT_EQ(dynamic_cast<OpenGA*>(second.get())->getCandidates().size(), 1u);

  // A known name keeps its domain's address and takes the new content.
  Domain bigger(DOMAIN_LINEAR, "Count_r_a_b_EQ_x");
  bigger.setSize(4);
  EXPECT_EQ(clone->keepCandidateDomain("Count_r_a_b_EQ_x", bigger), kept);
  EXPECT_EQ(kept->getSize(), 4u);
}

TEST(CICountingAttributeGATest, GroupLevelMakesNothingAndRunLevelLeavesLayoutAndEvents) {
  ProblemBuilder b;
  Domain* d = b.domain(DOMAIN_NOMINAL, "d");
  d->addValue("x");
  d->addValue("y");
  b.attribute("a", d);
  b.attribute("b", d);
  const unsigned bits = b.layout()->getBitCount();
  EventSet events = b.events({"x, y"});
  KyRuns runs;
  CICountingAttributeGA method;
  EXPECT_FALSE(method.createAttributes(b.layout(), runs, events));
  EXPECT_TRUE(method.getCandidates().empty());
  EXPECT_FALSE(method.apply(events));

  // Two attributes over two values: every valid individual counts both and
  // one value, so the run gets exactly the two possible counting attributes,
  // in name order.
  KyRun run;
  run.name_ = "r";
  EventSet positives = b.events({"x, y"});
  EventSet negatives = b.events({"y, y"});
  const EventSet before = positives;
  setRandomSeed(5);
  EXPECT_TRUE(method.createAttributes(b.layout(), run, positives, negatives));
  EXPECT_EQ(names(method.getNewAttributes()),
            (std::vector<std::string>{"Count_r_a_b_EQ_x", "Count_r_a_b_EQ_y"}));
  EXPECT_EQ(b.layout()->getBitCount(), bits);
  EXPECT_EQ(b.layout()->size(), 2u);
  EXPECT_EQ(positives[0].getBits(), before[0].getBits());
}

TEST(CICountingAttributeGATest, ValidIndividualsCountTwoMembersAndSomeButNotAllValues) {
  struct Case {
    unsigned members;
    unsigned values;
    std::string bits;  // members, unknown, values, unknown
    bool valid;
  };
  const std::vector<Case> cases = {
      {2, 2, "11 0 10 0", true},
      {2, 2, "11 0 01 1", true},   // unknown bits are ignored
      {2, 2, "11 1 01 0", true},
      {2, 2, "11 0 11 0", false},  // every value
      {2, 2, "11 1 11 1", false},
      {2, 2, "11 0 00 1", false},  // no value
      {2, 2, "10 1 10 0", false},  // exactly one member
      {2, 2, "00 1 10 0", false},  // no member
      {3, 3, "101 0 110 0", true},
      {3, 3, "111 0 111 0", false},
      {3, 3, "010 0 100 0", false},
      {3, 1, "111 0 1 0", false},  // one value: counting it is counting all
      {3, 1, "111 0 0 1", false},
  };
  CICountingAttributeGA method;
  for (const Case& c : cases) {
    CountingIndividualLayout layout(c.members, c.values);
    EXPECT_EQ(method.isValid(individual(layout, c.bits)), c.valid) << c.bits;
  }
  EXPECT_FALSE(method.isValid(Event()));

  // No draw is made.
  CountingIndividualLayout layout(2, 2);
  const Event e = individual(layout, "11 0 10 0");
  EXPECT_EQ(drawsMade(7, [&] { method.isValid(e); }), 0u);
}

TEST(CICountingAttributeGATest, SelectParentsPicksTwoDifferentMembersWhenItCan) {
  CountingIndividualLayout layout(2, 2);
  CICountingAttributeGA method;
  EventSet population;
  population.push_back(individual(layout, "11 0 10 0"));
  population[0].setSignificance(3.0);
  Event first;
  Event second;

  // One member: two draws, both parents that member (fitness included).
  EXPECT_EQ(drawsMade(11, [&] { method.selectParents(population, first, second); }), 2u);
  EXPECT_EQ(bitsOf(first), "110100");
  EXPECT_EQ(bitsOf(second), "110100");
  EXPECT_EQ(second.getSignificance(), 3.0);

  // Two members: the second parent is always the other one.
  population.push_back(individual(layout, "11 0 01 0"));
  for (unsigned seed = 1; seed <= 40; ++seed) {
    setRandomSeed(seed);
    method.selectParents(population, first, second);
    EXPECT_NE(bitsOf(first), bitsOf(second)) << seed;
    setRandomSeed(seed);
    EXPECT_EQ(bitsOf(first), bitsOf(population[randomBelow(2)])) << seed;
  }

  // No member: nothing drawn, the parents stay as they were.
  EventSet empty;
  Event untouched = individual(layout, "11 1 11 1");
  Event also = untouched;
  EXPECT_EQ(drawsMade(5, [&] { method.selectParents(empty, untouched, also); }), 0u);
  EXPECT_EQ(bitsOf(untouched), "111111");
}

TEST(CICountingAttributeGATest, MutateDrawsOncePerBitAndFlipsAtOneOverN) {
  // 3 members and 2 values: n = 7 bits, and 4681 / 32767 is exactly 1/7.
  CountingIndividualLayout layout(3, 2);
  CICountingAttributeGA method;
  Event source = individual(layout, "110 0 10 0");
  source.setSignificance(2.5);
  Event result;
  const unsigned seed = seedForFirstDraw(4681);
  EXPECT_EQ(drawsMade(seed, [&] { method.mutate(source, result); }), 7u);

  // The expected flips, from the same draws.
  setRandomSeed(seed);
  std::string expected = bitsOf(source);
  for (unsigned i = 0; i < 7; ++i) {
    const double r = static_cast<double>(randomUnit());
    if (i == 0) {
      EXPECT_EQ(r, 1.0 / 7);
    }
    if (r <= 1.0 / 7) expected[i] = expected[i] == '1' ? '0' : '1';
  }
  EXPECT_EQ(expected[0], '0');  // the draw equal to 1/n flipped bit 0
  EXPECT_EQ(bitsOf(result), expected);
  EXPECT_EQ(result.getSignificance(), 2.5);
  EXPECT_EQ(bitsOf(source), "1100100");

  // With one bit, every draw flips it.
  ProblemBuilder b;
  b.attribute("empty", b.domain(DOMAIN_NOMINAL, "none"));
  Event single(b.layout());
  ASSERT_EQ(single.getBits().getSize(), 1u);
  for (unsigned s = 1; s <= 20; ++s) {
    setRandomSeed(s);
    method.mutate(single, result);
    EXPECT_TRUE(result.getBits().getBit(0)) << s;
  }
}

TEST(CICountingAttributeGATest, CrossoverSwitchesParentBeforeTakingABit) {
  CountingIndividualLayout layout(2, 2);
  CICountingAttributeGA method;
  Event first = individual(layout, "11 0 10 0");
  first.setSignificance(5.0);
  Event second = individual(layout, "00 1 01 1");
  second.setSignificance(9.0);
  Event child;

  // Identical parents: the same bits and the first parent's fitness, after
  // n draws.
  Event twin = first;
  twin.setSignificance(1.0);
  EXPECT_EQ(drawsMade(3, [&] { method.crossover(first, twin, child); }), 6u);
  EXPECT_EQ(bitsOf(child), bitsOf(first));
  EXPECT_EQ(child.getSignificance(), 5.0);

  // A first draw of at most 0.5 takes bit 0 from the second parent.
  const unsigned seed = seedForFirstDraw(0);
  EXPECT_EQ(drawsMade(seed, [&] { method.crossover(first, second, child); }), 6u);
  setRandomSeed(seed);
  bool fromSecond = false;
  std::string expected;
  for (unsigned i = 0; i < 6; ++i) {
    if (static_cast<double>(randomUnit()) <= 0.5) fromSecond = !fromSecond;
    expected += (fromSecond ? second : first).getBits().getBit(i) ? '1' : '0';
  }
  EXPECT_EQ(expected[0], '0');
  EXPECT_EQ(bitsOf(child), expected);
  EXPECT_EQ(child.getSignificance(), 5.0);

  // A first draw above 0.5 keeps bit 0 of the first parent.
  EXPECT_EQ(drawsMade(seedForFirstDraw(16384), [&] { method.crossover(first, second, child); }),
            6u);
  EXPECT_TRUE(child.getBits().getBit(0));
}

TEST(CICountingAttributeGATest, ReplaceTakesTheChildOnlyWhenItIsStrictlyFitter) {
  CountingIndividualLayout layout(2, 2);
  CICountingAttributeGA method;
  EventSet population;
  population.push_back(individual(layout, "11 0 10 0"));
  population.push_back(individual(layout, "11 0 01 0"));
  population[0].setSignificance(4.0);
  population[1].setSignificance(4.0);
  Event child = individual(layout, "11 1 10 1");

  // Equal fitness: nothing changes, still one draw.
  child.setSignificance(4.0);
  EXPECT_EQ(drawsMade(21, [&] { method.replace(population, child); }), 1u);
  EXPECT_EQ(bitsOf(population[0]), "110100");
  EXPECT_EQ(bitsOf(population[1]), "110010");

  // Fitter: member k = randomBelow(2) becomes the child.
  child.setSignificance(4.5);
  setRandomSeed(21);
  const unsigned k = randomBelow(2);
  EXPECT_EQ(drawsMade(21, [&] { method.replace(population, child); }), 1u);
  EXPECT_EQ(bitsOf(population[k]), "111101");
  EXPECT_EQ(population[k].getSignificance(), 4.5);
  EXPECT_EQ(population[1 - k].getSignificance(), 4.0);

  // An empty population: no draw.
  EventSet empty;
  EXPECT_EQ(drawsMade(21, [&] { method.replace(empty, child); }), 0u);
}

TEST(CICountingAttributeGATest, EvaluateDecodesTheIndividualIntoANamedCandidate) {
  struct Case {
    std::vector<std::string> values;
    std::string bits;  // members, unknown, values, unknown
    std::string name;
    std::string valueSet;
    std::string counted;  // the counted members
  };
  const std::vector<Case> cases = {
      {{"x", "y", "z"}, "110 0 101 0", "Count_r1_a_b_EQ_x_z", "101", "a b"},
      {{"x", "y", "z"}, "110 1 101 1", "Count_r1_a_b_EQ_x_z", "101", "a b"},  // unknown bits
      {{"x", "y", "z"}, "111 0 010 0", "Count_r1_a_b_c_EQ_y", "010", "a b c"},
      {{"x", "y", "z"}, "011 0 001 0", "Count_r1_b_c_EQ_z", "001", "b c"},
      {{"4"}, "101 0 0110 0", "Count_r1_a_c_EQ_1_2", "0110", "a c"},  // size-defined
  };
  for (const Case& c : cases) {
    GroupProblem problem({"a", "b", "c"}, c.values);
    OpenGA method;
    const EventSet none;
    const auto result = problem.evaluate(method, c.bits, none, none);
    const AttributeCounting& candidate = result.first;
    EXPECT_EQ(candidate.getName(), c.name) << c.bits;
    EXPECT_EQ(candidate.getCost(), 1);
    EXPECT_EQ(candidate.getEpsilon(), 0.5);
    std::string valueSet;
    for (unsigned k = 0; k < candidate.getValueSet().getSize(); ++k) {
      valueSet += candidate.getValueSet().getBit(k) ? '1' : '0';
    }
    EXPECT_EQ(valueSet, c.valueSet) << c.bits;
    std::string counted;
    for (const Attribute* attribute : candidate.getCountedAttributes()) {
      counted += (counted.empty() ? "" : " ") + attribute->getName();
    }
    EXPECT_EQ(counted, c.counted) << c.bits;
    const unsigned counts = static_cast<unsigned>(candidate.getCountedAttributes().size()) + 1;
    // The candidate's domain is the kept one of its name: linear, 0 to c.
    const Domain* domain = candidate.getDomain();
    ASSERT_EQ(method.getCandidateDomains().count(c.name), 1u);
    EXPECT_EQ(domain, method.getCandidateDomains().at(c.name));
    EXPECT_EQ(domain->getName(), c.name);
    EXPECT_EQ(domain->getType(), DOMAIN_LINEAR);
    EXPECT_EQ(domain->getSize(), counts);
    EXPECT_EQ(result.second, 0.0);
    // evaluate does not store the candidate.
    EXPECT_TRUE(method.getCandidates().empty());
  }
}

TEST(CICountingAttributeGATest, EvaluateReturnsTheStoredPairOfAKnownName) {
  // Members a_b and c name the same candidate as members a and b_c.
  GroupProblem problem({"a_b", "c", "a", "b_c"}, {"x", "y"});
  OpenGA method;
  const EventSet positives = problem.builder_.events({"x, x, y, y", "x, x, y, y"});
  const EventSet negatives;
  const auto first = problem.evaluate(method, "1100 0 10 0", positives, negatives);
  EXPECT_EQ(first.first.getName(), "Count_r1_a_b_c_EQ_x");
  EXPECT_EQ(first.second, 2.0);
  const Domain* domain = method.getCandidateDomains().at("Count_r1_a_b_c_EQ_x");
  method.candidates().insert_or_assign(first.first.getName(), first);

  // The second individual would score 2 at count 0 too, so give the stored
  // entry a score no tally can give: it comes back unchanged.
  method.candidates().at("Count_r1_a_b_c_EQ_x").second = 7.0;
  const auto second = problem.evaluate(method, "0011 0 10 0", positives, negatives);
  EXPECT_EQ(second.first.getName(), "Count_r1_a_b_c_EQ_x");
  EXPECT_EQ(second.second, 7.0);
  EXPECT_EQ(second.first.getId(), first.first.getId());
  ASSERT_EQ(second.first.getCountedAttributes().size(), 2u);
  EXPECT_EQ(second.first.getCountedAttributes()[0]->getName(), "a_b");
  // The domain entry of the name is rewritten in place.
  EXPECT_EQ(method.getCandidateDomains().at("Count_r1_a_b_c_EQ_x"), domain);
  EXPECT_EQ(method.getCandidates().size(), 1u);
}

TEST(CICountingAttributeGATest, EvaluateScoresTheLargestDifferenceOfTheTallies) {
  GroupProblem problem({"a", "b", "c"}, {"x", "y", "z"});
  ProblemBuilder& b = problem.builder_;
  struct Case {
    const char* what;
    std::string bits;
    std::vector<std::string> positives;
    std::vector<std::string> negatives;
    double score;
  };
  // "110 0 100 0" counts x in a and b: counts 0 to 2.
  const std::vector<Case> cases = {
      // P = (2, 2, 3), N = (3, 1, 1): the differences 1, 1, 2.
      {"hand-made table", "110 0 100 0",
       {"y, y, x", "x, y, x", "y, x, y", "x, x, z", "x, x, x", "x, x, y", "?, N/A, x"},
       {"z, z, x", "?, y, y", "N/A, z, z", "x, z, z", "*, x, y"},
       2},
      {"all at one count", "110 0 100 0",
       {"x, y, y", "y, x, y", "x, z, z"},
       {"x, y, x", "y, x, x", "z, x, y", "x, z, y", "x, y, z"},
       2},
      {"swapped sets", "110 0 100 0",
       {"x, y, x", "y, x, x", "z, x, y", "x, z, y", "x, y, z"},
       {"x, y, y", "y, x, y", "x, z, z"},
       2},
      {"weights ignored", "110 0 100 0",
       {"x, y, y | 9", "y, x, y | 3", "x, z, z"},
       {"x, y, x", "y, x, x | 4", "z, x, y", "x, z, y", "x, y, z | 2"},
       2},
      {"empty sets", "110 0 100 0", {}, {}, 0},
      {"empty negatives", "110 0 100 0", {"x, x, x", "y, y, y", "x, x, y"}, {}, 2},
      // Counting x and y, "*" in a and b gives the count 4 above 2: untallied.
      {"count above c untallied", "110 0 110 0", {"*, *, z", "x, y, z"}, {}, 1},
      {"only untallied events", "110 0 110 0", {"*, *, z"}, {"*, x, z"}, 0},
  };
  for (const Case& c : cases) {
    OpenGA method;
    const EventSet positives = b.events(c.positives);
    const EventSet negatives = b.events(c.negatives);
    EXPECT_EQ(problem.evaluate(method, c.bits, positives, negatives).second, c.score) << c.what;
  }
}

// A method that counts the calls of the search's operations.
class CountingCallsGA : public CICountingAttributeGA {
 public:
  CIMethod* clone() const override { return new CountingCallsGA(*this); }
  void mutate(const Event& source, Event& result) const override {
    CICountingAttributeGA::mutate(source, result);
    offspring_pending_ = true;
  }
  bool isValid(const Event& individual) const override {
    const bool valid = CICountingAttributeGA::isValid(individual);
    if (offspring_pending_) {
      ++offspring_checked_;
      if (valid) ++offspring_valid_;
      offspring_pending_ = false;
    }
    return valid;
  }
  ScoredCandidate evaluate(const Event& individual, const AttributeGroup& group,
                           SelectorPositions* positions, const EventSet& positives,
                           const EventSet& negatives, const KyRun& run) override {
    ++evaluations_;
    return CICountingAttributeGA::evaluate(individual, group, positions, positives, negatives,
                                           run);
  }
  void replace(EventSet& population, const Event& child) const override {
    ++replacements_;
    CICountingAttributeGA::replace(population, child);
  }

  mutable bool offspring_pending_ = false;
  mutable unsigned offspring_checked_ = 0;
  mutable unsigned offspring_valid_ = 0;
  unsigned evaluations_ = 0;
  mutable unsigned replacements_ = 0;
};

TEST(CICountingAttributeGATest, RunGAStopsAtOnceWhenNoSearchIsPossible) {
  GroupProblem problem({"a", "b", "c"}, {"x", "y", "z"});
  const EventSet some = problem.builder_.events({"x, y, z"});
  const EventSet none;
  GroupProblem oneValue({"a", "b"}, {"x"});
  const EventSet oneValueEvents = oneValue.builder_.events({"x, x"});
  AttributeGroup oneMember = problem.group_;
  oneMember.members.resize(1);
  struct Case {
    const char* what;
    GroupProblem& problem;
    AttributeGroup group;
    const EventSet& positives;
    const EventSet& negatives;
  };
  const std::vector<Case> cases = {
      {"no positives", problem, problem.group_, none, some},
      {"no negatives", problem, problem.group_, some, none},
      {"one member", problem, oneMember, some, some},
      {"one value", oneValue, oneValue.group_, oneValueEvents, oneValueEvents},
  };
  for (const Case& c : cases) {
    CountingCallsGA method;
    bool result = true;
    EXPECT_EQ(drawsMade(17, [&] {
                result = method.runGA(c.group, c.positives, c.negatives, c.problem.builder_.layout(),
                                      c.problem.run_);
              }),
              0u)
        << c.what;
    EXPECT_FALSE(result) << c.what;
    EXPECT_TRUE(method.getCandidates().empty()) << c.what;
    EXPECT_EQ(method.evaluations_, 0u) << c.what;
  }
}

TEST(CICountingAttributeGATest, RunGAEvaluatesOnlyValidIndividualsAndRecordsThem) {
  GroupProblem problem({"a", "b", "c"}, {"x", "y", "z"});
  const EventSet positives = problem.builder_.events({"x, x, y", "x, y, y", "z, x, x"});
  const EventSet negatives = problem.builder_.events({"y, y, y", "z, z, x"});
  CountingCallsGA method;
  method.setPopulationSize(4);
  method.setGenerations(20);
  method.setOffspring(3);
  setRandomSeed(29);
  EXPECT_TRUE(method.runGA(problem.group_, positives, negatives, problem.builder_.layout(),
                           problem.run_));
  EXPECT_EQ(method.offspring_checked_, 60u);
  // Some offspring were rejected, and they cost no evaluation and no
  // replacement (whose draw is its only one).
  EXPECT_LT(method.offspring_valid_, 60u);
  EXPECT_GT(method.offspring_valid_, 0u);
  EXPECT_EQ(method.evaluations_, 4u + method.offspring_valid_);
  EXPECT_EQ(method.replacements_, method.offspring_valid_);
  // Every candidate is recorded with the score evaluate gives it afresh.
  ASSERT_FALSE(method.getCandidates().empty());
  EXPECT_LE(method.getCandidates().size(), method.evaluations_);
  for (const auto& entry : method.getCandidates()) {
    EXPECT_EQ(entry.first, entry.second.first.getName());
    EXPECT_EQ(entry.first.rfind("Count_r1_", 0), 0u) << entry.first;
    OpenGA fresh;
    CountingIndividualLayout layout(3, 3);
    Event e = layout.individual();
    // Rebuild the individual from the candidate.
    const std::vector<Attribute*>& counted = entry.second.first.getCountedAttributes();
    for (unsigned i = 0; i < 3; ++i) {
      for (const Attribute* attribute : counted) {
        if (attribute == problem.group_.members[i]->first) e.getBits().setBit(i);
      }
    }
    for (unsigned k = 0; k < 3; ++k) {
      if (entry.second.first.getValueSet().getBit(k)) e.getBits().setBit(layout.valueBit(k));
    }
    const auto again = fresh.evaluate(e, problem.group_, problem.builder_.layout(), positives,
                                      negatives, problem.run_);
    EXPECT_EQ(again.first.getName(), entry.first);
    EXPECT_EQ(again.second, entry.second.second) << entry.first;
  }

  // The same seed gives the same table.
  CountingCallsGA twin;
  twin.setPopulationSize(4);
  twin.setGenerations(20);
  twin.setOffspring(3);
  setRandomSeed(29);
  twin.runGA(problem.group_, positives, negatives, problem.builder_.layout(), problem.run_);
  std::vector<std::string> a;
  std::vector<std::string> b;
  for (const auto& entry : method.getCandidates()) a.push_back(entry.first);
  for (const auto& entry : twin.getCandidates()) b.push_back(entry.first);
  EXPECT_EQ(a, b);
}

TEST(CICountingAttributeGATest, RunGAWithoutOffspringEvaluatesThePopulationOnly) {
  GroupProblem problem({"a", "b", "c"}, {"x", "y", "z"});
  const EventSet positives = problem.builder_.events({"x, x, y", "z, x, x"});
  const EventSet negatives = problem.builder_.events({"y, y, y"});
  struct Case {
    int population;
    int generations;
    int offspring;
  };
  for (const Case& c : std::vector<Case>{{10, 0, 5}, {10, 50, 0}, {0, 50, 5}}) {
    CountingCallsGA method;
    method.setPopulationSize(c.population);
    method.setGenerations(c.generations);
    method.setOffspring(c.offspring);
    setRandomSeed(3);
    method.runGA(problem.group_, positives, negatives, problem.builder_.layout(), problem.run_);
    EXPECT_EQ(method.evaluations_, static_cast<unsigned>(c.population)) << c.population;
    EXPECT_LE(method.getCandidates().size(), static_cast<size_t>(c.population));
    EXPECT_EQ(method.replacements_, 0u);
  }
  // An empty population draws nothing at all.
  CICountingAttributeGA empty;
  empty.setPopulationSize(0);
  EXPECT_EQ(drawsMade(3, [&] {
              empty.runGA(problem.group_, positives, negatives, problem.builder_.layout(),
                          problem.run_);
            }),
            0u);
}

TEST(CICountingAttributeGATest, TwoGroupsSearchedByOneObjectAddToOneTable) {
  ProblemBuilder b;
  Domain* colors = b.domain(DOMAIN_NOMINAL, "colors");
  for (const char* value : {"r", "g", "b"}) colors->addValue(value);
  Domain* sizes = b.domain(DOMAIN_NOMINAL, "sizes");
  for (const char* value : {"s", "l"}) sizes->addValue(value);
  b.attribute("c1", colors);
  b.attribute("s1", sizes);
  b.attribute("c2", colors);
  b.attribute("s2", sizes);
  const std::vector<AttributeGroup> groups = countableGroups(*b.layout(), {});
  ASSERT_EQ(groups.size(), 2u);
  const EventSet positives = b.events({"r, s, g, l", "r, l, r, l"});
  const EventSet negatives = b.events({"b, s, g, s"});
  KyRun run;
  run.name_ = "r1";
  CICountingAttributeGA method;
  setRandomSeed(8);
  EXPECT_TRUE(method.runGA(groups[0], positives, negatives, b.layout(), run));
  const CICountingAttributeGA::CandidateTable first = method.getCandidates();
  EXPECT_TRUE(method.runGA(groups[1], positives, negatives, b.layout(), run));
  const CICountingAttributeGA::CandidateTable& both = method.getCandidates();
  for (const auto& entry : first) EXPECT_EQ(both.count(entry.first), 1u) << entry.first;
  // Two members over two values: exactly the two candidates of the sizes.
  EXPECT_EQ(both.count("Count_r1_s1_s2_EQ_s"), 1u);
  EXPECT_EQ(both.count("Count_r1_s1_s2_EQ_l"), 1u);
  EXPECT_EQ(both.size(), first.size() + 2);
}

// Adds the candidate `name` with `score`, counting the first value of a
// two-valued domain in `counted`.
void addCandidate(OpenGA& method, const std::string& name, double score,
                  const std::vector<Attribute*>& counted) {
  Domain counts(DOMAIN_LINEAR, name);
  counts.setSize(static_cast<unsigned>(counted.size()) + 1);
  AttributeCounting candidate(method.keepCandidateDomain(name, counts), name, 1, 0.5);
  candidate.getValueSet() = BitVector(2);
  candidate.getValueSet().setBit(0);
  candidate.getCountedAttributes() = counted;
  method.candidates().insert_or_assign(name, std::make_pair(candidate, score));
}

TEST(CICountingAttributeGATest, CreationKeepsTheBestCandidates) {
  // A layout without shared domains: no search, only the ranking of the
  // hand-made table.
  ProblemBuilder b;
  Attribute* p = b.nominal("p", {"u", "v"});
  Attribute* q = b.nominal("q", {"u", "v"});
  KyRun run;
  EventSet positives = b.events({"u, v"});
  EventSet negatives = b.events({"v, v"});
  struct Case {
    int kept;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {0, {}},
      {2, {"C_b", "C_c"}},  // equal scores keep name order
      {3, {"C_b", "C_c", "C_d"}},
      {4, {"C_a", "C_b", "C_c", "C_d"}},  // no more than kept: name order
      {5, {"C_a", "C_b", "C_c", "C_d"}},
      {-1, {"C_a", "C_b", "C_c", "C_d"}},
  };
  for (const Case& c : cases) {
    OpenGA method;
    addCandidate(method, "C_c", 3, {p, q});
    addCandidate(method, "C_a", 1, {p, q});
    addCandidate(method, "C_d", 2, {q, p});
    addCandidate(method, "C_b", 3, {p, q});
    method.setMaxAttributes(c.kept);
    EXPECT_EQ(drawsMade(4, [&] {
                EXPECT_TRUE(method.createAttributes(b.layout(), run, positives, negatives));
              }),
              0u);
    EXPECT_EQ(names(method.getNewAttributes()), c.names) << c.kept;
    EXPECT_EQ(method.getNewDomains().size(), c.names.size());
    EXPECT_EQ(method.getCandidates().size(), 4u);
  }

  // Each kept attribute: its candidate's name, values and counted
  // attributes, a fresh creation id, cost 1, epsilon 0.5 and its own domain.
  OpenGA method;
  addCandidate(method, "C_d", 2, {q, p});
  method.candidates().at("C_d").first.setCost(7);
  EXPECT_TRUE(method.createAttributes(b.layout(), run, positives, negatives));
  ASSERT_EQ(method.getNewAttributes().size(), 1u);
  const AttributeCounting& candidate = method.getCandidates().at("C_d").first;
  const AttributeCounting& kept = *method.getNewAttributes().front();
  EXPECT_EQ(kept.getName(), "C_d");
  EXPECT_GT(kept.getId(), candidate.getId());
  EXPECT_EQ(kept.getCost(), 1);
  EXPECT_EQ(kept.getEpsilon(), 0.5);
  EXPECT_EQ(kept.getValueSet(), candidate.getValueSet());
  EXPECT_EQ(kept.getCountedAttributes(), candidate.getCountedAttributes());
  EXPECT_EQ(kept.getDomain(), method.getNewDomains().front());
  EXPECT_NE(kept.getDomain(), candidate.getDomain());
  EXPECT_EQ(kept.getDomain()->getName(), "C_d");
  EXPECT_EQ(kept.getDomain()->getSize(), 3u);
  EXPECT_EQ(kept.getDomain()->getType(), DOMAIN_LINEAR);

  // A second call ranks the candidates of both calls and appends.
  method.setMaxAttributes(2);
  addCandidate(method, "C_e", 5, {p, q});
  addCandidate(method, "C_a", 1, {p, q});
  EXPECT_TRUE(method.createAttributes(b.layout(), run, positives, negatives));
  EXPECT_EQ(names(method.getNewAttributes()),
            (std::vector<std::string>{"C_d", "C_e", "C_d"}));
}

TEST(CICountingAttributeGATest, CreationSearchesOnlyGroupsThatCanHoldACandidate) {
  // Each problem has one pair of attributes that cannot be searched.
  struct Case {
    const char* what;
    unsigned char type;
    std::vector<std::string> values;
    bool secondIsOutput;
  };
  const std::vector<Case> cases = {
      {"one value", DOMAIN_NOMINAL, {"x"}, false},
      {"no value", DOMAIN_NOMINAL, {}, false},
      {"continuous", DOMAIN_CONTINUOUS, {}, false},
      {"integer", DOMAIN_INTEGER, {}, false},
      {"one member besides the output", DOMAIN_NOMINAL, {"x", "y"}, true},
  };
  for (const Case& c : cases) {
    ProblemBuilder b;
    Domain* d = b.domain(c.type, "d");
    for (const std::string& value : c.values) d->addValue(value);
    b.attribute("a", d);
    Attribute* second = b.attribute("b", d);
    KyRun run;
    if (c.secondIsOutput) run.output_attributes_.insert(second);
    std::string row = "N/A, N/A";
    if (c.type == DOMAIN_CONTINUOUS || c.type == DOMAIN_INTEGER) row = "1, 2";
    if (!c.values.empty()) row = c.values[0] + ", " + c.values[0];
    EventSet positives = b.events({row});
    EventSet negatives = b.events({row});
    CICountingAttributeGA method;
    EXPECT_EQ(drawsMade(6, [&] {
                EXPECT_TRUE(method.createAttributes(b.layout(), run, positives, negatives));
              }),
              0u)
        << c.what;
    EXPECT_TRUE(method.getCandidates().empty()) << c.what;
    EXPECT_TRUE(method.getNewAttributes().empty()) << c.what;
  }
}

}  // namespace
