// Extension of a seed against a negative event: the most general
// single-selector rules that keep the seed and exclude the negative.
#include "learner/KyLearner.h"
#include "representation/Assert.h"
#include "representation/CompactComplex.h"
#include "representation/Halfway.h"
#include "representation/SelectorBlock.h"

namespace {

const double kContinuousStep = Range::kSeparation;
const double kIntegerStep = 1.0;

// The lower bound of a range that excludes x and admits s (s > x): x + step,
// unless that is not strictly above x or lies above s; then midway between
// them, or s itself when no double lies between.
double boundAbove(double x, double s, double step) {
  const double bound = x + step;
  if (bound > x && bound <= s) return bound;
  const double middle = halfwayBetween(x, s);
  if (middle > x && middle <= s) return middle;
  return s;
}

// The mirror image: an upper bound that excludes x and admits s (s < x).
double boundBelow(double x, double s, double step) {
  const double bound = x - step;
  if (bound < x && bound >= s) return bound;
  const double middle = halfwayBetween(x, s);
  if (middle < x && middle >= s) return middle;
  return s;
}

// Writes the one-sided range that separates the seed's value from the
// negative's at `pos`, stepping `step` past the negative's value.
bool extendRange(const Event& seed, const Event& negative, BasicComplex& complex,
                 SelectorPositions::const_iterator pos, double step) {
  const unsigned index = pos->second.rangeIndex;
  const double s = seed.getRanges()[index].getLower();
  const double x = negative.getRanges()[index].getLower();
  Range& range = complex.getRanges()[index];
  if (s >= x) {
    range.setLower(boundAbove(x, s, step));
  } else {
    range.setUpper(boundBelow(x, s, step));
  }
  return true;
}

// Index of the first set value bit of the block, or -1.
int firstValueIndex(const BitVector& bits, const SelectorPosition& p) {
  for (unsigned b = p.firstBit; b < p.lastBit; ++b) {
    if (bits.getBit(b)) return static_cast<int>(b - p.firstBit);
  }
  return -1;
}

// True when value `value` or one of its descendants is set in `bits`
// (value i at bit offset + i). A value without a hierarchy node stands
// alone.
bool subtreeMarked(const Domain& domain, unsigned value, const BitVector& bits,
                   unsigned offset) {
  if (bits.getBit(offset + value)) return true;
  const std::vector<Node>& nodes = domain.getNodes();
  if (value >= nodes.size()) return false;
  for (unsigned child : nodes[value].getChildren()) {
    if (subtreeMarked(domain, child, bits, offset)) return true;
  }
  return false;
}

// The events can be told apart at `pos`: no common bit of the block (the
// unknown bit included), or different ranges.
bool separates(const Event& seed, const Event& negative, SelectorPositions::const_iterator pos) {
  // Both events index the same storage below.
  KY_ASSERT(negative.getBits().getSize() == seed.getBits().getSize() &&
            negative.getRanges().size() == seed.getRanges().size());
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    return seed.getRanges()[p.rangeIndex] != negative.getRanges()[p.rangeIndex];
  }
  return !seed.getBits().intersectsRange(negative.getBits(), p.firstBit, p.lastBit);
}

// The builder of the domain kind at `pos` writes its selector into
// `complex`, which is unconstrained there; its answer.
inline bool buildSelector(KyLearner& learner, const Event& seed, const Event& negative,
                          BasicComplex& complex, SelectorPositions::const_iterator pos) {
  switch (pos->first->getDomain()->getType()) {
    case DOMAIN_NOMINAL:
      return learner.extendNominal(seed, negative, complex, pos);
    case DOMAIN_LINEAR:
    case DOMAIN_DISCRETIZED_CONTINUOUS:
      return learner.extendOrdered(seed, negative, complex, pos);
    case DOMAIN_STRUCTURED:
      return learner.extendStructured(seed, negative, complex, pos);
    case DOMAIN_CONTINUOUS:
      return learner.extendRangeEpsilon(seed, negative, complex, pos);
    case DOMAIN_INTEGER:
      return learner.extendRangeUnit(seed, negative, complex, pos);
    default:
      return false;
  }
}

}  // namespace

bool KyLearner::extendAgainstNegative(const Event& seed, const Event& negative,
                                      RuleSet& partialStar) {
  partialStar.clear();
  SelectorPositions* layout = seed.getSelectorPositions();
  if (layout == nullptr) return false;
  Rule working{Complex(layout)};
  for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
    if (!seed.BasicComplex::hasSelectorAt(pos) || !negative.BasicComplex::hasSelectorAt(pos)) {
      continue;
    }
    if (extendOnAttribute(seed, negative, working.getComplex(), pos)) {
      partialStar.push_back(working);
    }
  }
  return !partialStar.empty();
}

bool KyLearner::extendAgainstNegativeLimited(const Event& seed, const Event& negative,
                                             RuleSet& partialStar,
                                             const std::vector<Attribute*>& attributes,
                                             int maxExtend, RuleSet* spare) {
  std::vector<SelectorPositions::const_iterator> entries;
  const SelectorPositions* layout = seed.getSelectorPositions();
  if (layout != nullptr) {
    entries.reserve(attributes.size());
    for (Attribute* attr : attributes) entries.push_back(layout->find(attr));
  }
  return extendAgainstNegativeLimitedAt(seed, negative, partialStar, entries, maxExtend, spare);
}

bool KyLearner::extendAgainstNegativeLimitedAt(
    const Event& seed, const Event& negative, RuleSet& partialStar,
    const std::vector<SelectorPositions::const_iterator>& entries, int maxExtend,
    RuleSet* spare) {
  // The rules of the old partial star become spare rules, whose storage
  // the new ones reuse.
  RuleSet local;
  RuleSet& reuse = spare != nullptr ? *spare : local;
  reuse.splice(reuse.end(), partialStar);
  SelectorPositions* layout = seed.getSelectorPositions();
  if (layout == nullptr) return false;
  Rule working{Complex(layout)};
  // On a wide layout the rules keep their one selector compact: the working
  // complex stays unconstrained but for the selector being made.
  const bool compact = CompactComplex::worthKeeping(*layout) &&
                       CompactComplex::fits(working.getComplex());
  CompactComplex content;
  int made = 0;
  for (const SelectorPositions::const_iterator pos : entries) {
    if (pos == layout->end()) continue;
    Attribute* attr = pos->first;
    if (!seed.BasicComplex::hasSelectorAt(pos) || !negative.BasicComplex::hasSelectorAt(pos)) {
      continue;
    }
    if (compact) {
      if (!separates(seed, negative, pos)) continue;
      Complex& complex = working.getComplex();
      const bool built = buildSelector(*this, seed, negative, complex, pos);
      if (built) content.assignSelector(complex, pos);
      complex.setSelectorAny(attr);
      if (!built) continue;
      partialStar.appendNew(content, reuse);
    } else {
      if (!extendOnAttribute(seed, negative, working.getComplex(), pos)) continue;
      partialStar.appendNew(working, reuse);
    }
    ++made;
    if (maxExtend > 0 && made >= maxExtend) return true;
  }
  return made > 0;
}

bool KyLearner::extendOnAttribute(const Event& seed, const Event& negative,
                                  BasicComplex& complex, SelectorPositions::const_iterator pos) {
  if (!separates(seed, negative, pos)) return false;
  // The complex may hold the storage of another rule (see
  // RuleSet::appendNew): it is laid out again unless it fits the layout.
  SelectorPositions* layout = seed.getSelectorPositions();
  const bool fits = complex.getSelectorPositions() == layout &&
                    (layout == nullptr || (complex.getBits().getSize() == layout->getBitCount() &&
                                           complex.getRanges().size() == layout->getRangeCount()));
  if (!fits) {
    complex.setSelectorPositions(layout);
  }
  complex.getBits().setAll();
  complex.getRanges().setAllFull();
  return buildSelector(*this, seed, negative, complex, pos);
}

bool KyLearner::extendNominal(const Event&, const Event& negative, BasicComplex& complex,
                              SelectorPositions::const_iterator pos) {
  const SelectorPosition& p = pos->second;
  if (p.firstBit >= p.lastBit) return true;
  BitVector& bits = complex.getBits();
  bits.copyRange(negative.getBits(), p.firstBit, p.lastBit - 1);
  bits.flipBits(p.firstBit, p.lastBit - 1);
  return true;
}

bool KyLearner::extendOrdered(const Event& seed, const Event& negative, BasicComplex& complex,
                              SelectorPositions::const_iterator pos) {
  const SelectorPosition& p = pos->second;
  const BitVector& mine = seed.getBits();
  const BitVector& theirs = negative.getBits();
  BitVector& bits = complex.getBits();
  for (unsigned b = p.firstBit; b < p.lastBit; ++b) {
    if (mine.getBit(b)) {
      // The seed's value is the lower: keep everything below the negative's.
      for (unsigned c = b + 1; c < p.lastBit; ++c) {
        if (theirs.getBit(c)) {
          bits.clearBits(c, p.lastBit - 1);
          break;
        }
      }
      return true;
    }
    if (theirs.getBit(b)) {
      // The negative's value is the lower: keep everything above it.
      bits.clearBits(p.firstBit, b);
      return true;
    }
  }
  return false;
}

bool KyLearner::extendStructured(const Event& seed, const Event& negative,
                                 BasicComplex& complex, SelectorPositions::const_iterator pos) {
  const SelectorPosition& p = pos->second;
  const int seedValue = firstValueIndex(seed.getBits(), p);
  const int negativeValue = firstValueIndex(negative.getBits(), p);
  if (seedValue < 0 || negativeValue < 0) return false;
  const Domain& domain = *pos->first->getDomain();
  BitVector& bits = complex.getBits();
  // The complex's value bits hold X: the negative's values, with the
  // ancestors and descendants of its value.
  bits.copyRange(negative.getBits(), p.firstBit, p.lastBit - 1);
  const unsigned value = static_cast<unsigned>(negativeValue);
  if (value < domain.getNodes().size()) {
    domain.markDescendants(value, bits, p.firstBit);
    domain.markAncestors(value, bits, p.firstBit);
  }
  // The seed's values and the descendants of its value must stay outside X.
  const bool shared =
      seed.getBits().intersectsRange(bits, p.firstBit, p.lastBit - 1) ||
      subtreeMarked(domain, static_cast<unsigned>(seedValue), bits, p.firstBit);
  if (shared) {
    bits.setBits(p.firstBit, p.lastBit - 1);
    return false;
  }
  bits.flipBits(p.firstBit, p.lastBit - 1);
  return true;
}

bool KyLearner::extendRangeEpsilon(const Event& seed, const Event& negative,
                                   BasicComplex& complex, SelectorPositions::const_iterator pos) {
  return extendRange(seed, negative, complex, pos, kContinuousStep);
}

bool KyLearner::extendRangeUnit(const Event& seed, const Event& negative, BasicComplex& complex,
                                SelectorPositions::const_iterator pos) {
  return extendRange(seed, negative, complex, pos, kIntegerStep);
}
