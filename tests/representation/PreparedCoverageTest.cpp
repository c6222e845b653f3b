#include "representation/PreparedCoverage.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

const double kMax = std::numeric_limits<double>::max();

// Every answer equals Event::isCoveredBy's, for random complexes and events
// with and without meta values (several in one event too), under all
// four flag pairs; prepared from a complex's compact content too.
TEST(PreparedCoverageTest, AnswersAsEventCoverageDoes) {
  ProblemBuilder b;
  std::vector<Attribute*> attrs;
  // Enough values to spread the bits over several 64-bit words.
  std::vector<std::string> many;
  for (int v = 0; v < 40; ++v) many.push_back("v" + std::to_string(v));
  attrs.push_back(b.nominal("n1", {"a", "b", "c"}));
  attrs.push_back(b.nominal("n2", many));
  attrs.push_back(b.linear("l1", many));
  attrs.push_back(b.continuous("x", 0, 10));
  attrs.push_back(b.nominal("n3", {"a", "b"}));
  attrs.push_back(b.integer("i", -5, 5));
  attrs.push_back(b.continuous("y", -1, 1));
  SelectorPositions& layout = *b.layout();

  setRandomSeed(321);
  std::vector<Event> events;
  for (int k = 0; k < 300; ++k) {
    Event e(&layout);
    e.randomize();
    // One to three meta values in every third event.
    for (unsigned n = k % 3 == 0 ? 1 + randomBelow(3) : 0; n > 0; --n) {
      Attribute* attr = attrs[randomBelow(static_cast<unsigned>(attrs.size()))];
      switch (randomBelow(3)) {
        case 0: e.setUnknown(attr); break;
        case 1: e.setNotApplicable(attr); break;
        default: e.setIrrelevant(attr); break;
      }
    }
    events.push_back(e);
  }
  // Numeric attributes left without a value (the empty range), and markers
  // written straight into the ranges: no special-value flag either way.
  events.push_back(Event(&layout));
  for (int k = 0; k < 2; ++k) {
    Event e(&layout);
    e.randomize();
    for (Range& r : e.getRanges()) {
      if (k == 0) r.setUnknown(); else r.setIrrelevant();
    }
    events.push_back(e);
  }

  std::vector<Complex> complexes;
  complexes.push_back(Complex());  // no layout content: covers everything
  complexes.push_back(Complex(&layout));
  for (int k = 0; k < 200; ++k) {
    Complex c(&layout);
    for (auto pos = layout.begin(); pos != layout.end(); ++pos) {
      if (randomBelow(3) != 0) continue;
      const SelectorPosition& p = pos->second;
      if (p.isContinuous) {
        const double a = randomUnit() * 12 - 6;
        const double w = randomUnit() * 6;
        const Range choices[] = {Range(a, a + w), Range(a, kMax), Range(-kMax, a), Range(a, a),
                                 Range(kMax, -kMax), Range(kMax, kMax), Range(a + 1, a)};
        c.getRanges()[p.rangeIndex] = choices[randomBelow(7)];
      } else {
        for (unsigned bit = p.firstBit; bit <= p.lastBit; ++bit) {
          if (randomBelow(3) == 0) c.getBits().clearBit(bit);
        }
      }
    }
    complexes.push_back(c);
  }

  PreparedCoverage coverage;  // reused for every complex
  PreparedCoverage compactCoverage;
  CompactComplex compact;
  int covered = 0;
  for (const Complex& c : complexes) {
    coverage.prepare(c);
    const bool fits = CompactComplex::fits(c);
    if (fits) {
      compact.assign(c);
      compactCoverage.prepare(compact);
    }
    for (const Event& e : events) {
      for (int flags = 0; flags < 4; ++flags) {
        const bool unknown = (flags & 1) != 0;
        const bool irrelevant = (flags & 2) != 0;
        const bool expected = e.isCoveredBy(c, unknown, irrelevant);
        if (e.hasMetaValues() && !c.isEmpty()) {
          // Attribute by attribute, over every attribute of the layout.
          bool everyAttribute = true;
          for (auto pos = layout.begin(); pos != layout.end(); ++pos) {
            everyAttribute = everyAttribute && e.isCoveredAtPosition(c, pos, unknown, irrelevant);
          }
          ASSERT_EQ(expected, everyAttribute);
        }
        ASSERT_EQ(coverage.covers(e, unknown, irrelevant), expected);
        if (fits) {
          ASSERT_EQ(compactCoverage.covers(e, unknown, irrelevant), expected);
        }
        covered += expected ? 1 : 0;
      }
    }
  }
  // Both answers occur often.
  EXPECT_GT(covered, 10000);
  EXPECT_LT(covered, static_cast<int>(complexes.size() * events.size() * 4) - 10000);
}

TEST(PreparedCoverageTest, EventsOfAnotherLayoutAreNotCovered) {
  ProblemBuilder b;
  b.nominal("n", {"a", "b"});
  b.continuous("x");
  ProblemBuilder wider;
  wider.nominal("n", {"a", "b", "c", "d"});
  wider.continuous("x");
  const Complex c = b.complex<Complex>("[n=a]");
  PreparedCoverage coverage;
  coverage.prepare(c);
  const Event other = wider.event("a, 1");
  EXPECT_FALSE(coverage.covers(other, true, true));
  EXPECT_EQ(coverage.covers(other, true, true), other.isCoveredBy(c, true, true));
  EXPECT_TRUE(coverage.covers(b.event("a, 1"), false, false));
}

}  // namespace
