#include "representation/CompactComplex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "representation/Complex.h"
#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

const double kMax = std::numeric_limits<double>::max();
const int kWeights[7] = {4, 10, 2, 2, 1, 1, 2};

std::vector<std::string> valueNames(unsigned n) {
  std::vector<std::string> names;
  for (unsigned i = 0; i < n; ++i) names.push_back("v" + std::to_string(i));
  return names;
}

// The same bits (spare bits and storage past them too), ranges bound for
// bound (-0.0 apart from 0.0) and layout.
bool identical(const BasicComplex& a, const BasicComplex& b) {
  if (a.getSelectorPositions() != b.getSelectorPositions()) return false;
  const BitVector& x = a.getBits();
  const BitVector& y = b.getBits();
  if (x.getSize() != y.getSize() || x.getByteCount() != y.getByteCount() ||
      std::memcmp(x.bytes(), y.bytes(), 8 * x.getWordCount()) != 0) {
    return false;
  }
  return a.getRanges().size() == b.getRanges().size() &&
         std::memcmp(a.getRanges().data(), b.getRanges().data(),
                     a.getRanges().size() * sizeof(Range)) == 0;
}

// A layout of every kind of attribute, a block over two 64-bit words, an
// attribute the layout no longer holds, and a bit count that leaves spare
// bits; random complexes on it, with some selectors (values some, none or
// all of a block; proper, empty, unknown and inverted ranges, bounds of
// both zeros).
class CompactComplexTest : public ::testing::Test {
 protected:
  CompactComplexTest() {
    b_.nominal("n1", {"a", "b", "c"});
    b_.nominal("wide", valueNames(70));
    b_.linear("l1", valueNames(6));
    b_.continuous("x", 0, 10);
    b_.structured("s", {"r", "p", "q", "c"}, {{"r", "p"}, {"r", "q"}, {"p", "c"}});
    b_.integer("i", -5, 5);
    Attribute* gone = b_.continuous("gone");
    b_.nominal("n2", {"a", "b"});
    b_.continuous("y", -1, 1);
    b_.layout()->erase(gone);
    setRandomSeed(404);
  }

  Complex randomComplex(unsigned share = 3) {
    Complex c(b_.layout());
    for (auto pos = b_.layout()->begin(); pos != b_.layout()->end(); ++pos) {
      if (randomBelow(share) != 0) continue;
      const SelectorPosition& p = pos->second;
      if (p.isContinuous) {
        const double a = static_cast<int>(randomBelow(9)) - 4;
        const Range choices[] = {Range(a, a + 2), Range(a, kMax), Range(-kMax, a),
                                 Range(a, a),     Range(-0.0, 1),  Range(0.0, 1),
                                 Range(kMax, -kMax), Range(kMax, kMax), Range(a + 1, a)};
        c.getRanges()[p.rangeIndex] = choices[randomBelow(9)];
      } else {
        for (unsigned bit = p.firstBit; bit <= p.lastBit; ++bit) {
          if (randomBelow(2) == 0) c.getBits().clearBit(bit);
        }
      }
    }
    // Now and then a bit outside every attribute: the spare bits, or those
    // of the attribute the layout no longer holds.
    if (randomBelow(8) == 0) c.getBits().setWord(c.getBits().getWordCount() - 1, 0);
    return c;
  }

  CompactComplex compact(const BasicComplex& c) {
    CompactComplex compact;
    compact.assign(c);
    return compact;
  }

  ProblemBuilder b_;
};

// Restoring gives back the very complex; the hash, the measures and the
// attributes constrained are those of the complex; only what is not
// unconstrained is kept.
TEST_F(CompactComplexTest, KeepsAndRestoresTheComplex) {
  EXPECT_FALSE(CompactComplex::fits(Complex()));
  EXPECT_TRUE(CompactComplex().empty());
  const Complex unconstrained(b_.layout());
  EXPECT_TRUE(compact(unconstrained).words().empty());
  EXPECT_TRUE(compact(unconstrained).bounds().empty());
  EXPECT_EQ(compact(b_.complex<Complex>("[x=1..2][n2=a]")).bounds().size(), 1u);
  EXPECT_EQ(compact(b_.complex<Complex>("[x=1..2][n2=a]")).words().size(), 1u);
  for (int trial = 0; trial < 300; ++trial) {
    const Complex c = randomComplex();
    ASSERT_TRUE(CompactComplex::fits(c));
    const CompactComplex kept = compact(c);
    Complex restored = randomComplex();  // storage to overwrite
    kept.restore(restored);
    ASSERT_TRUE(identical(restored, c)) << trial;
    EXPECT_EQ(kept.contentHash(), c.contentHash());
    EXPECT_EQ(kept.getNumSelectors(), c.getNumSelectors());
    EXPECT_EQ(kept.getAverageCost(), c.getAverageCost());
    EXPECT_EQ(kept.getComplexity(kWeights), c.getComplexity(kWeights));
    std::vector<SelectorPositions::const_iterator> mine;
    std::vector<SelectorPositions::const_iterator> theirs;
    kept.constrainedPositions(mine);
    c.constrainedPositions(theirs);
    EXPECT_EQ(mine, theirs);
  }
}

// Intersections, equality and the hash answer as those of the complexes,
// also for equal complexes with bounds of both zeros and unequal ones with
// a bound that is not a number.
TEST_F(CompactComplexTest, IntersectsAndComparesAsTheComplexes) {
  std::vector<Complex> complexes;
  for (int k = 0; k < 60; ++k) complexes.push_back(randomComplex(k % 2 == 0 ? 3 : 8));
  complexes.push_back(complexes[5]);
  complexes.back().getRanges()[0] = Range(-0.0, 1);
  complexes.push_back(complexes[5]);
  complexes.back().getRanges()[0] = Range(0.0, 1);
  complexes.push_back(complexes[7]);
  complexes.back().getRanges()[1] = Range(std::nan(""), 1);
  complexes.push_back(complexes.back());
  int intersecting = 0;
  int equal = 0;
  for (const Complex& a : complexes) {
    const CompactComplex ka = compact(a);
    for (const Complex& b : complexes) {
      const CompactComplex kb = compact(b);
      Complex dense;
      CompactComplex result;
      const bool expected = a.intersectInto(b, dense);
      ASSERT_EQ(result.intersect(ka, kb), expected);
      Complex restored;
      result.restore(restored);
      ASSERT_TRUE(identical(restored, dense));
      // Kept as the complex made would be.
      ASSERT_TRUE(result == compact(dense) || !(dense == dense));
      ASSERT_EQ(result.contentHash(), dense.contentHash());
      intersecting += expected ? 1 : 0;
      ASSERT_EQ(ka == kb, a == b);
      ASSERT_EQ(ka.equals(b), a == b);
      ASSERT_EQ(kb.equalledBy(a), a == b);
      if (a == b) {
        EXPECT_EQ(ka.contentHash(), kb.contentHash());
        ++equal;
      }
    }
  }
  // Both answers occur.
  EXPECT_GT(intersecting, 100);
  EXPECT_LT(intersecting, static_cast<int>(complexes.size() * complexes.size()) - 100);
  EXPECT_GT(equal, static_cast<int>(complexes.size()));
}

// One selector alone, and a selector made unconstrained, as the complexes
// make them.
TEST_F(CompactComplexTest, SelectorAloneAndUnconstrained) {
  for (int trial = 0; trial < 40; ++trial) {
    const Complex c = randomComplex(2);
    for (auto pos = b_.layout()->begin(); pos != b_.layout()->end(); ++pos) {
      Complex alone(b_.layout());
      const SelectorPosition& p = pos->second;
      if (p.isContinuous) {
        alone.getRanges()[p.rangeIndex] = c.getRanges()[p.rangeIndex];
      } else {
        alone.getBits().copyRange(c.getBits(), p.firstBit, p.lastBit);
      }
      CompactComplex single;
      single.assignSelector(c, pos);
      Complex restored;
      single.restore(restored);
      ASSERT_TRUE(identical(restored, alone)) << pos->first->getName();

      Complex any = c;
      any.setSelectorAny(pos->first);
      CompactComplex kept = compact(c);
      kept.setSelectorAny(pos);
      kept.restore(restored);
      ASSERT_TRUE(identical(restored, any)) << pos->first->getName();
    }
  }
}

// The selector estimates recorded from the content are those the complex
// records, and so is their answer.
TEST_F(CompactComplexTest, EstimatesAsTheComplex) {
  EventSet positives;
  EventSet negatives;
  for (int k = 0; k < 80; ++k) {
    Event e(b_.layout());
    e.randomize();
    (k % 3 == 0 ? negatives : positives).push_back(e);
  }
  ValueDistribution discrete;
  NumericValueDistribution numeric;
  for (const EventSet* events : {&positives, &negatives}) {
    const bool positive = events == &positives;
    for (const Event& e : *events) {
      for (auto pos = b_.layout()->begin(); pos != b_.layout()->end(); ++pos) {
        const SelectorPosition& p = pos->second;
        if (p.isContinuous) {
          WeightPair& w = numeric[pos->first][e.getRanges()[p.rangeIndex].getLower()];
          (positive ? w.first : w.second) += 1;
          continue;
        }
        std::vector<WeightPair>& table = discrete[pos->first];
        table.resize(p.lastBit - p.firstBit + 1);
        for (unsigned j = 0; p.firstBit + j <= p.lastBit; ++j) {
          if (e.getBits().getBit(p.firstBit + j)) (positive ? table[j].first : table[j].second) += 1;
        }
      }
    }
  }
  for (int trial = 0; trial < 100; ++trial) {
    Complex c = randomComplex();
    Complex records;
    const auto expected = c.computeSelectorEvaluations(discrete, numeric, 80, 80);
    EXPECT_EQ(records.computeSelectorEvaluations(compact(c), discrete, numeric, 80, 80), expected);
    ASSERT_EQ(records.getSelectorEvaluations().size(), c.getSelectorEvaluations().size());
    for (const auto& entry : c.getSelectorEvaluations()) {
      EXPECT_EQ(records.getSelectorEvaluations().at(entry.first).positives_,
                entry.second.positives_);
      EXPECT_EQ(records.getSelectorEvaluations().at(entry.first).negatives_,
                entry.second.negatives_);
    }
  }
}

}  // namespace
