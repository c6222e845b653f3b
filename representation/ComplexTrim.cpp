// Trimming a complex against the positive events it covers.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "representation/Complex.h"
#include "representation/Halfway.h"
#include "representation/PackedEvents.h"
#include "representation/PreparedCoverage.h"
#include "representation/SelectorBlock.h"

namespace {

// Closes the hull of one attribute this complex constrains: a linear or
// discretized hull becomes one run of values, a structured hull takes in
// the ancestors of its values.
void closeHull(SelectorPositions::const_iterator pos, BitVector& hull) {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous || p.firstBit >= p.lastBit) return;
  const Domain& domain = *pos->first->getDomain();
  const unsigned size = p.lastBit - p.firstBit;
  if (domain.getType() == DOMAIN_LINEAR || domain.getType() == DOMAIN_DISCRETIZED_CONTINUOUS) {
    unsigned low = size;
    unsigned high = 0;
    for (unsigned j = 0; j < size; ++j) {
      if (!hull.getBit(p.firstBit + j)) continue;
      low = std::min(low, j);
      high = j;
    }
    if (low < size) hull.setBits(p.firstBit + low, p.firstBit + high);
  } else if (domain.getType() == DOMAIN_STRUCTURED) {
    const unsigned nodes = static_cast<unsigned>(domain.getNodes().size());
    for (unsigned j = 0; j < size && j < nodes; ++j) {
      if (hull.getBit(p.firstBit + j)) domain.markAncestors(j, hull, p.firstBit);
    }
  }
}

// One bound moved toward the covered positives: `gap` is the distance from
// the positives to the learnt bound, of which the share `epsilon` is kept
// (Range::kSeparation less at epsilon 1, so the bound moves inward). The
// bound never passes the positives.
double keptGap(double gap, double epsilon) {
  double kept = epsilon * gap;
  if (epsilon == 1.0) kept -= Range::kSeparation;
  return std::max(kept, 0.0);
}

// The learnt lower bound `learnt` trimmed toward `hull`, the positives'
// lowest value, by keptGap. Bounds near both ends of the number line have
// a gap past the largest double: it is then taken in halves (beside which
// the separation is nothing), and the result kept at or above the learnt bound,
// as a trimmed bound lies between it and the hull.
double trimmedLower(double hull, double learnt, double epsilon) {
  const double gap = hull - learnt;
  if (std::isfinite(gap)) return hull - keptGap(gap, epsilon);
  const double bound = (hull * 0.5 - keptGap(halfDifference(hull, learnt), epsilon)) * 2.0;
  return std::max(bound, learnt);
}

// The mirror image: the learnt upper bound trimmed toward the positives'
// highest value.
double trimmedUpper(double hull, double learnt, double epsilon) {
  return -trimmedLower(-hull, -learnt, epsilon);
}

// Every attribute on which `trimmed` no longer admits one of `kept` (each
// covered by `before`, the complex before trimming, unknown and irrelevant
// values not covered) takes back its condition from `before`, which
// admitted it. Trimming only narrows, so this only widens: the trimmed
// complex again covers every one of them.
void keepCovered(const std::vector<const Event*>& kept, const Complex& before, Complex& trimmed) {
  const SelectorPositions& layout = *trimmed.getSelectorPositions();
  PreparedCoverage coverage;
  coverage.prepare(trimmed);
  for (const Event* event : kept) {
    if (coverage.covers(*event, false, false)) continue;
    for (auto pos = layout.begin(); pos != layout.end(); ++pos) {
      if (!event->isCoveredAtPosition(trimmed, pos, false, false)) {
        trimmed.copySelectorAt(before, pos);
      }
    }
    coverage.prepare(trimmed);
  }
}

}  // namespace

bool Complex::trim(const EventSet& positives, const TrimType& type) {
  return trim(positives, nullptr, type);
}

CoveredHull Complex::coveredHull(const EventSet& positives, const PackedEvents* packed) const {
  CoveredHull result{*this, false, {}};
  Complex& hull = result.hull;
  for (const auto& entry : *selector_positions_) hull.clearSelector(entry.first);
  PreparedCoverage coverage;
  coverage.prepare(*this);
  // Called for every event outside the table (whose events hold no
  // special values).
  auto noteSpecial = [&](const Event& event) {
    if (event.hasMetaValues() && coverage.covers(event, false, false)) {
      result.special.push_back(&event);
    }
  };
  // The ranges that are conditions, found once: Ranges::isWithin (unknown
  // not covered, irrelevant covered) passes every other range.
  std::vector<size_t> conditions;
  for (size_t i = 0; i < ranges_.size(); ++i) {
    if (ranges_[i].isValid()) conditions.push_back(i);
  }
  auto within = [&](const Ranges& values) {
    for (size_t i : conditions) {
      if (i >= values.size()) break;
      const Range& value = values[i];
      if (value.isUnknown()) return false;
      if (value.isIrrelevant()) continue;
      if (value.getUpper() > ranges_[i].getUpper() || value.getLower() < ranges_[i].getLower()) {
        return false;
      }
    }
    return true;
  };
  auto covered = [&](const Event& event) {
    return event.getBits().isSubsetOf(bits_) && within(event.getRanges());
  };
  auto take = [&](const Event& event) {
    result.anyCovered = true;
    hull.bits_ |= event.getBits();
  };
  if (packed == nullptr || packed->size() != positives.size() ||
      BasicComplex::isEmpty() || packed->rangeCount() != ranges_.size()) {
    for (const Event& event : positives) {
      noteSpecial(event);
      if (!covered(event)) continue;
      take(event);
      hull.ranges_.extend(event.getRanges());
    }
    return result;
  }
  // Over the table: its events hold no special values and this complex's
  // sizes, so the test above is the table's test with unknown values not
  // covered and irrelevant ones covered. The covered events of the table,
  // and the others covered with the number of those before each, in order.
  std::vector<uint32_t> chosen;
  std::vector<std::pair<size_t, const Event*>> others;
  packed->forEachPackedCovered(
      coverage, false, true, [&chosen](uint32_t e) { chosen.push_back(e); },
      [&](const PackedEvents::Row& row) {
        noteSpecial(*row.event);
        if (covered(*row.event)) others.emplace_back(chosen.size(), row.event);
      });
  if (!chosen.empty()) result.anyCovered = true;
  for (const auto& other : others) take(*other.second);
  // The bits are or-ed in any order ...
  std::vector<uint64_t> words(packed->wordCount(), 0);
  for (unsigned w = 0; w < words.size(); ++w) {
    const uint64_t* column = packed->wordColumn(w);
    for (uint32_t e : chosen) words[w] |= column[e];
  }
  hull.bits_.orWords(words.data(), static_cast<unsigned>(words.size()));
  // ... the bounds taken column by column in the events' order, as
  // Ranges::extend takes them event by event (of equal bounds the later
  // event's).
  for (size_t i = 0; i < ranges_.size(); ++i) {
    const double* lowers = packed->lowerColumn(i);
    const double* uppers = packed->upperColumn(i);
    Range bound = hull.ranges_[i];
    size_t k = 0;
    auto extendTo = [&](size_t end) {
      for (; k < end; ++k) bound.extend(Range(lowers[chosen[k]], uppers[chosen[k]]));
    };
    for (const auto& other : others) {
      extendTo(other.first);
      const Ranges& values = other.second->getRanges();
      if (i < values.size()) bound.extend(values[i]);
    }
    extendTo(chosen.size());
    hull.ranges_[i] = bound;
  }
  return result;
}

bool Complex::trim(const EventSet& positives, const PackedEvents* packed, const TrimType& type) {
  if (type == TRIM_MOST_GEN || type == TRIM_NONE) return true;
  if (type != TRIM_MOST_SPEC && type != TRIM_OPTIMAL) return false;
  if (selector_positions_ == nullptr || selector_positions_->empty()) return false;

  // The hull of the covered positives: their values per attribute.
  CoveredHull covered = coveredHull(positives, packed);
  Complex& hull = covered.hull;
  if (hull.isEmpty()) return false;
  // Without a covered positive there is nothing to trim toward.
  if (!covered.anyCovered) return true;
  for (auto pos = selector_positions_->begin(); pos != selector_positions_->end(); ++pos) {
    if (!pos->second.isContinuous && !anyValueBit(hull.bits_, pos->second)) {
      // The covered positives hold only "?" or "N/A" here: no value to
      // narrow toward, so the attribute stays as it is. Narrowed, it would
      // admit no value, print as no condition and still apply one.
      hull.copySelectorAt(*this, pos);
    } else if (hasSelectorAt(pos)) {
      closeHull(pos, hull.bits_);
    }
  }
  if (covered.special.empty()) {
    narrow(hull, type);
    return true;
  }
  // A trimmed complex covers every positive it covered. Those without
  // special values lie in the hull, whose values it keeps; those with one
  // add nothing to the hull where they hold it, so there the attribute may
  // keep its condition as it was.
  const Complex before(*this);
  narrow(hull, type);
  keepCovered(covered.special, before, *this);
  return true;
}

void Complex::narrow(const Complex& hull, const TrimType& type) {
  if (type == TRIM_MOST_SPEC) {
    bits_ &= hull.bits_;
    for (size_t i = 0; i < ranges_.size(); ++i) {
      // Only a stated condition narrows, and only onto the values of the
      // positives: an unconstrained attribute stays so, and a hull without
      // a value (all positives "?" or "N/A") leaves the condition as it is.
      const Range& h = hull.ranges_[i];
      if (!ranges_[i].isValid() || !(h.isValid() || h.isIrrelevant())) continue;
      ranges_[i].intersectWith(h);
    }
    return;
  }

  for (auto pos = selector_positions_->begin(); pos != selector_positions_->end(); ++pos) {
    const SelectorPosition& p = pos->second;
    if (p.isContinuous) {
      Range& r = ranges_[p.rangeIndex];
      const Range& h = hull.ranges_[p.rangeIndex];
      if (!r.isValid() || !h.isValid()) continue;
      const Domain& domain = *pos->first->getDomain();
      const double epsilon = pos->first->getEpsilon();
      if (domain.getMin() < r.getLower()) {
        r.setLower(trimmedLower(h.getLower(), r.getLower(), epsilon));
      }
      if (r.getUpper() < domain.getMax()) {
        r.setUpper(trimmedUpper(h.getUpper(), r.getUpper(), epsilon));
      }
      if (domain.getType() == DOMAIN_INTEGER) {
        // Rounded inward, so no value the bounds excluded comes back.
        r.setLower(std::ceil(r.getLower()));
        r.setUpper(std::floor(r.getUpper()));
      }
    } else if (mixedValueBits(bits_, p)) {
      bits_.andRange(hull.bits_, p.firstBit, p.lastBit - 1);
    }
  }
}
