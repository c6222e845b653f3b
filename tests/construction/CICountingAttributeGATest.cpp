#include "construction/CICountingAttributeGA.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

TEST(CICountingAttributeGATest, CreationMakesNothingAtEitherLevel) {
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
  KyRun run;
  EventSet positives = b.events({"x, y"});
  EventSet negatives = b.events({"y, y"});
  EXPECT_TRUE(method.createAttributes(b.layout(), run, positives, negatives));
  EXPECT_TRUE(method.getNewAttributes().empty());
  EXPECT_TRUE(method.getCandidates().empty());
  EXPECT_EQ(b.layout()->getBitCount(), bits);
  EXPECT_EQ(b.layout()->size(), 2u);
  EXPECT_FALSE(method.apply(events));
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

}  // namespace
