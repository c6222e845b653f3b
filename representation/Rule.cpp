/*
 * Keeps a rule's conditions in one of two forms, the full complex_ or the compact compact_, with
 * compact_held_ naming the current one. getComplex(), expand() and restore() turn a compact rule
 * full, while equality, hashing, positions and estimates read whichever form holds. Construction,
 * copying, assignment and renewal each take a new id from nextRuleId() and set the statistics
 * either to sentinels through resetStatistics() or to another rule's through copyStatistics().
 * printStatistics writes only figures past their sentinels, and computeCenters derives
 * per-attribute centres from coveredPositives on the expanded complex.
 */
#include "representation/Rule.h"

#include <cmath>
#include <limits>

#include "representation/NumberText.h"
#include "representation/RuleIds.h"
#include "representation/SelectorBlock.h"

// Each new rule draws its id and series from nextRuleId(); resetStatistics() then sets the
// not-computed sentinels.
Rule::Rule() : marked(false) {
  const RuleId fresh = nextRuleId();
  id = fresh.number;
  id_series = fresh.series;
  resetStatistics();
}

Rule::Rule(const Complex& complex) : Rule() { complex_ = complex; }

Rule::Rule(CompactComplex& source) : Rule() { holdCompact(source); }

Rule::Rule(const Rule& other)
    : marked(other.marked),
      complex_(other.complex_),
      compact_held_(other.compact_held_),
      exception_(other.exception_) {
  // compact_ is copied only while it is the current form; otherwise complex_ alone holds the
  // conditions.
  if (compact_held_) compact_ = other.compact_;
  const RuleId fresh = nextRuleId();
  id = fresh.number;
  id_series = fresh.series;
  copyStatistics(other);
}

Rule& Rule::operator=(const Rule& other) {
  if (this != &other) {
    if (other.compact_held_) {
      // The full storage is dropped before the compact content is taken, so only one form holds
      // data.
      releaseStorage();
      compact_ = other.compact_;
    } else {
      complex_ = other.complex_;
      if (compact_held_) compact_.clear();
    }
    compact_held_ = other.compact_held_;
    exception_ = other.exception_;
    marked = other.marked;
    copyStatistics(other);
  }
  const RuleId fresh = nextRuleId();
  id = fresh.number;
  id_series = fresh.series;
  return *this;
}

void Rule::renew(Complex& source) {
  complex_.swapContents(source);
  // Compact content is cleared because the swapped-in complex is now the current one.
  if (compact_held_) compact_.clear();
  compact_held_ = false;
  renewAllButComplex();
}

void Rule::renew(CompactComplex& source) {
  holdCompact(source);
  renewAllButComplex();
}

void Rule::renewAllButComplex() {
  // The selector statistics describe the old conditions and are dropped.
  complex_.getSelectorEvaluations().clear();
  // Only a non-empty exception is replaced; its counts go to -1 either way.
  if (!exception_.isEmpty()) exception_ = ComplexException();
  exception_.getSelectorEvaluations().clear();
  exception_.setP(-1);
  exception_.setN(-1);
  centers.clear();
  coveredNewPositives.clear();
  coveredPositives.clear();
  coveredNegatives.clear();
  marked = false;
  resetStatistics();
  const RuleId fresh = nextRuleId();
  id = fresh.number;
  id_series = fresh.series;
}

void Rule::holdCompact(CompactComplex& source) {
  releaseStorage();
  compact_.swap(source);
  source.clear();
  compact_held_ = true;
}

void Rule::releaseStorage() {
  BasicComplex none;
  complex_.swapContents(none);
}

void Rule::restore() const {
  // complex_, compact_ and the flag are mutable, so const reads such as getComplex() can expand
  // the rule.
  compact_.restore(complex_);
  compact_held_ = false;
  // Swapping with an empty local frees the compact storage when the local leaves scope.
  CompactComplex none;
  compact_.swap(none);
}

void Rule::conditionPositions(std::vector<SelectorPositions::const_iterator>& positions) const {
  if (compact_held_) {
    compact_.constrainedPositions(positions);
  } else {
    complex_.constrainedPositions(positions);
  }
}

void Rule::setConditionAny(SelectorPositions::const_iterator pos) {
  // The compact form takes the layout iterator, the full complex the attribute pos->first.
  if (compact_held_) {
    compact_.setSelectorAny(pos);
  } else {
    complex_.setSelectorAny(pos->first);
  }
}

void Rule::renumber() {
  const RuleId final = finalRuleId(RuleId{id, id_series});
  id = final.number;
  id_series = final.series;
}

void Rule::copyStatistics(const Rule& other) {
  np = other.np;
  p = other.p;
  n = other.n;
  enp = other.enp;
  ep = other.ep;
  en = other.en;
  u = other.u;
  c = other.c;
  s = other.s;
  q = other.q;
  npq = other.npq;
  eq = other.eq;
  enpq = other.enpq;
  cx = other.cx;
  coveredNewPositives = other.coveredNewPositives;
  coveredPositives = other.coveredPositives;
  coveredNegatives = other.coveredNegatives;
}

bool Rule::operator==(const Rule& other) const {
  bool same;
  // Mixed forms are compared with equals or equalledBy, so operator== never restores a compact
  // rule.
  if (compact_held_ && other.compact_held_) {
    same = compact_ == other.compact_;
  } else if (compact_held_) {
    same = compact_.equals(other.complex_);
  } else if (other.compact_held_) {
    same = other.compact_.equalledBy(complex_);
  } else {
    same = complex_ == other.complex_;
  }
  return same && exception_ == other.exception_;
}

uint64_t Rule::contentHash() const {
  const uint64_t complex = compact_held_ ? compact_.contentHash() : complex_.contentHash();
  // Wraps modulo 2^64; a complex hash of 2 and an exception hash of 5 give 2*31+5 = 67.
  return complex * 31 + exception_.contentHash();
}

void Rule::resetStatistics() {
  // Counts, c and s get sentinels below 0; the Q values use -1000.0, below the -10 cut in
  // printStatistics, so a computed quality between -10 and 0 still prints.
  np = p = n = enp = ep = en = u = cx = -1;
  c = s = -1.0;
  q = npq = eq = enpq = -1000.0;
  if (hasException()) {
    exception_.setP(-1);
    exception_.setN(-1);
  }
}

int Rule::complexity(const int* weights) {
  // A condition complexity of 4 and an exception complexity of 3 give cx = 4 + 2*3 = 10.
  cx = conditionComplexity(weights) + 2 * exception_.getComplexity(weights);
  return cx;
}

int Rule::numSelectors() const {
  return static_cast<int>(conditionSelectors() + exception_.getNumSelectors());
}

bool Rule::isSubsumedBy(const Rule& other) const {
  if (!getComplex().isCoveredBy(other.getComplex(), false, false)) return false;
  if (!other.hasException()) return true;
  // `other` leaves out what its exception covers.
  if (hasException() && other.exception_.isCoveredBy(exception_, false, false)) return true;
  return !getComplex().intersects(other.exception_);
}

std::pair<unsigned, unsigned> Rule::coverage(const ValueDistribution& discreteDistribution,
                                             const NumericValueDistribution& numericDistribution,
                                             unsigned P, unsigned N, const NumericValueSums* sums) {
  if (compact_held_) {
    // Estimates come from the compact content without restoring; the per-selector results land in
    // complex_ either way.
    return complex_.computeSelectorEvaluations(compact_, discreteDistribution,
                                               numericDistribution, P, N, sums);
  }
  return complex_.computeSelectorEvaluations(discreteDistribution, numericDistribution, P, N,
                                             sums);
}

void Rule::selectorCoverage(const EventSet& positives, const EventSet& negatives) {
  getComplex().countSelectorEvaluations(positives, negatives);
}

void Rule::selectorCoverage(const PackedEvents& positives, const PackedEvents& negatives) {
  getComplex().countSelectorEvaluations(positives, negatives);
}

void Rule::print(std::ostream& out) const {
  out << getComplex() << exception_;
  printStatistics(out);
}

void Rule::printStatistics(std::ostream& out) const {
  out.precision(3);
  bool written = false;
  auto item = [&](const char* label) -> std::ostream& {
    // The first figure follows " : " and later ones ","; the id follows " # " even when no figure
    // is known.
    out << (written ? "," : " : ") << label;
    written = true;
    return out;
  };
  if (p >= 0) item("p=") << p;
  if (np >= 0) item("np=") << np;
  if (ep >= 0) item("ep=") << ep;
  if (enp >= 0) item("enp=") << enp;
  if (n >= 0) item("n=") << n;
  if (en >= 0) item("en=") << en;
  // The figures that may lie near the largest double (s; q and eq as read
  // from q= and qe=) keep the digits that read back as a number there:
  // 1.798e+308, not 1.8e+308. A quality beyond every double (a very large
  // w raises a consistency below 1 to a power far below 0) is written as
  // the largest double, the nearest number that reads back.
  auto quality = [&out](double value) {
    return readableText(out, std::isinf(value) ? std::numeric_limits<double>::max() : value);
  };
  if (q > -10.0) item("q=") << quality(q);
  if (npq > -10.0) item("npq=") << quality(npq);
  if (eq > -10.0) item("eq=") << quality(eq);
  if (enpq > -10.0) item("enpq=") << quality(enpq);
  if (u >= 0) item("u=") << u;
  if (cx >= 0) item("cx=") << cx;
  if (c >= 0.0) item("c=") << c;
  if (s >= 0.0) item("s=") << readableText(out, s);
  out << " # " << id;
}

std::ostream& operator<<(std::ostream& out, const Rule& rule) {
  rule.print(out);
  return out;
}

bool Rule::computeCenters() {
  centers.clear();
  // Expanding first gives complex_ the bits and layout each centre copies; without a layout the
  // centres stay empty.
  expand();
  const SelectorPositions* layout = complex_.getSelectorPositions();
  if (layout == nullptr) return true;
  for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
    selector_center& center = centers[pos->first];
    center.complex = complex_;
    // The copy loses each discrete attribute's bits from firstBit below lastBit, so only bits set
    // further down mark the centre.
    for (const auto& entry : *layout) {
      const SelectorPosition& p = entry.second;
      if (!p.isContinuous && p.firstBit < p.lastBit) {
        center.complex.getBits().clearBits(p.firstBit, p.lastBit - 1);
      }
    }
    center.value = 0.0;

    const SelectorPosition& p = pos->second;
    // Continuous attributes, like unlisted domain types below, keep the cleared copy with value 0.
    if (p.isContinuous) continue;
    const Domain& domain = *pos->first->getDomain();
    const unsigned size = p.lastBit - p.firstBit;
    // The offset of each covered positive's value; events holding "?",
    // "N/A" or "*" have no value to count.
    std::vector<unsigned> offsets;
    for (const Event* event : coveredPositives) {
      const BitVector& bits = event->getBits();
      // Skipped: bit lastBit set, no bit of the block set, or all of them set; the others count by
      // their first set bit.
      if (bits.getBit(p.lastBit) || blockClear(bits, p) || allValueBits(bits, p)) continue;
      offsets.push_back(static_cast<unsigned>(firstSetIndex(bits, p)));
    }
    switch (domain.getType()) {
      case DOMAIN_NOMINAL:
      case DOMAIN_STRUCTURED: {
        std::vector<unsigned> counts(size, 0);
        for (unsigned offset : offsets) ++counts[offset];
        unsigned max = 0;
        for (unsigned count : counts) max = std::max(max, count);
        for (unsigned j = 0; j < size; ++j) {
          // All values at the maximum count are set: counts {3,1,3} set offsets 0 and 2; with no
          // counted events every bit is set.
          if (counts[j] == max) center.complex.getBits().setBit(p.firstBit + j);
        }
        break;
      }
      case DOMAIN_LINEAR:
      case DOMAIN_DISCRETIZED_CONTINUOUS: {
        double sum = 0.0;
        // Positions count from 1: offsets {0,2} give (1+3)/2 = 2.0; no offsets give 0.0.
        for (unsigned offset : offsets) sum += offset + 1;
        center.value = offsets.empty() ? 0.0 : sum / static_cast<double>(offsets.size());
        break;
      }
      default:
        break;
    }
  }
  return true;
}

const char* ruleRevisionId() { return "$Id: Rule.cpp,v 1.14 2026/12/14 16:21:09 kyrn Exp $"; }
