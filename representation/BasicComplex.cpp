/*
 * Implements the operations on a complex held as one bit vector for the values of discrete
 * attributes plus one Ranges array for numeric attributes, both laid out by a SelectorPositions
 * the complex points to but does not own. Most methods look up an attribute's position (a
 * firstBit..lastBit block or a rangeIndex) and then test or edit the bits or the range there.
 * Intersection asks intersectionEmptiesSelector about the two operands before combining them,
 * because the combined bits alone cannot show that an attribute constrained by both lost every
 * value. A layout has to be attached with setSelectorPositions before the per-attribute lookups
 * find anything.
 */
#include "representation/BasicComplex.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "representation/BitCount.h"
#include "representation/FlexibleWidth.h"
#include "representation/SelectorBlock.h"

// The returned pointer refers to the layout's own entry, so it stays valid only while that layout
// lives; null for a null layout, a null attribute or an attribute the layout lacks.
const SelectorPosition* BasicComplex::findPosition(const Attribute* attr) const {
  if (selector_positions_ == nullptr || attr == nullptr) return nullptr;
  const auto it = selector_positions_->find(attr);
  return it == selector_positions_->end() ? nullptr : &it->second;
}

bool BasicComplex::isCoveredBy(const BasicComplex& c, bool unknownCovered,
                               bool irrelevantCovered) const {
  // The qualified call skips any derived override: a complex with no bits and no ranges states
  // nothing, so it covers every complex.
  if (c.BasicComplex::isEmpty()) return true;
  return isCoveredBitwise(c, unknownCovered, irrelevantCovered);
}

bool BasicComplex::isCoveredOnAttribute(const BasicComplex& c, const Attribute* attr,
                                        bool unknownCovered, bool irrelevantCovered) const {
  if (selector_positions_ == nullptr || attr == nullptr) return false;
  const auto pos = selector_positions_->find(attr);
  if (pos == selector_positions_->end()) return false;
  return isCoveredAtPosition(c, pos, unknownCovered, irrelevantCovered);
}

bool BasicComplex::isCoveredAtPosition(const BasicComplex& c,
                                       SelectorPositions::const_iterator pos,
                                       bool unknownCovered, bool irrelevantCovered) const {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    return ranges_[p.rangeIndex].isWithin(c.ranges_[p.rangeIndex], unknownCovered,
                                          irrelevantCovered);
  }
  // Only the value bits firstBit..lastBit-1 are compared; the unknown bit at lastBit is left out.
  // A block with no value bits counts as covered. For example, with firstBit 8 and lastBit 11,
  // bits 8, 9 and 10 are tested and bit 11 is not.
  return p.firstBit >= p.lastBit || bits_.isSubsetOfRange(c.bits_, p.firstBit, p.lastBit - 1);
}

namespace {

// The discrete attribute at `p` is constrained by both and no value bit is
// set in both.
bool blockEmptied(const BitVector& a, const BitVector& b, const SelectorPosition& p) {
  // An empty block never counts as emptied. Both operands must have mixed value bits, because an
  // all-set block states no condition that could clash.
  return p.firstBit < p.lastBit && !a.intersectsRange(b, p.firstBit, p.lastBit - 1) &&
         mixedValueBits(a, p) && mixedValueBits(b, p);
}

}  // namespace

bool BasicComplex::intersectionEmptiesSelector(const BasicComplex& other) const {
  if (selector_positions_ == nullptr) return false;
  const SelectorPositions& layout = *selector_positions_;
  // A discrete attribute is constrained by both (some value bits set and
  // some clear in each) with no value bit set in both. When the values are
  // disjoint, some set bit in each already means neither has all set.
  const unsigned words = std::min(bits_.getWordCount(), other.bits_.getWordCount());
  // Fast path, taken when both storages hold enough whole words for every bit of the layout. Each
  // value word supplies a word index and a mask. The blocks the layout lists as wide are then
  // tested one at a time below.
  if (static_cast<uint64_t>(words) * 64 >= layout.getBitCount()) {
    const uint8_t* mine = bits_.bytes();
    const uint8_t* theirs = other.bits_.bytes();
    for (const SelectorPositions::ValueWord& v : layout.valueWords()) {
      uint64_t a;
      uint64_t b;
      std::memcpy(&a, mine + 8 * static_cast<size_t>(v.word), sizeof a);
      std::memcpy(&b, theirs + 8 * static_cast<size_t>(v.word), sizeof b);
      a &= v.mask;
      b &= v.mask;
      // For example, masked a = 0b0011 and b = 0b0100 give a & b = 0 with both non-zero, so the
      // intersection empties a selector.
      if ((a & b) == 0 && a != 0 && b != 0) return true;
    }
  } else {
    // Shorter storage than the layout's: block by block.
    for (const auto& entry : layout) {
      const SelectorPosition& p = entry.second;
      // Fallback when a storage is shorter than the layout: each discrete block is tested on its
      // own, and continuous attributes are skipped.
      if (!p.isContinuous && blockEmptied(bits_, other.bits_, p)) return true;
    }
    return intersectionEmptiesRange(other);
  }
  for (const SelectorPosition& p : layout.wideBlocks()) {
    if (blockEmptied(bits_, other.bits_, p)) return true;
  }
  return intersectionEmptiesRange(other);
}

bool BasicComplex::intersectionEmptiesRange(const BasicComplex& other) const {
  // Needs a layout; both callers in this file check for a null layout before they call it.
  for (const uint32_t i : selector_positions_->rangeIndices()) {
    const Range& a = ranges_[i];
    const Range& b = other.ranges_[i];
    // Two proper ranges that do not meet empty the selector; for example, [1, 3] and [5, 7] give 3
    // < 5. A full or an empty range states no condition, so it never counts.
    if ((a.getUpper() < b.getLower() || b.getUpper() < a.getLower()) && a.isValid() &&
        b.isValid()) {
      return true;
    }
  }
  return false;
}

bool BasicComplex::intersectInto(const BasicComplex& other, BasicComplex& result) const {
  // Tested before the operands are combined, because the combined bits cannot show that an
  // attribute constrained by both lost its values.
  const bool emptied = intersectionEmptiesSelector(other);
  // Attaching the layout resizes result to the layout's counts before the bits and the ranges are
  // written.
  result.setSelectorPositions(selector_positions_);
  result.bits_ = bits_;
  result.bits_ &= other.bits_;
  for (size_t i = 0; i < ranges_.size(); ++i) {
    result.ranges_[i] = ranges_[i].intersect(other.ranges_[i]);
  }
  // Even without an emptied selector, the result admits nothing when no bit is set and no range is
  // proper.
  return !emptied && (result.bits_.anySet() || result.ranges_.anyValid());
}

bool BasicComplex::intersectWith(const BasicComplex& other) {
  // Has to run before bits_ and ranges_ are overwritten in place.
  const bool emptied = intersectionEmptiesSelector(other);
  bits_ &= other.bits_;
  ranges_.intersectWith(other.ranges_);
  return !emptied && (bits_.anySet() || ranges_.anyValid());
}

bool BasicComplex::intersectInPlace(const BasicComplex& other) {
  // The qualified call reaches this class's intersectWith even when a derived class overrides it.
  return BasicComplex::intersectWith(other);
}

bool BasicComplex::intersects(const BasicComplex& a, const BasicComplex& b) const {
  // Without a layout, nothing constrains anything, so the answer is true.
  if (a.selector_positions_ == nullptr) return true;
  for (auto pos = a.selector_positions_->begin(); pos != a.selector_positions_->end(); ++pos) {
    const SelectorPosition& p = pos->second;
    if (p.isContinuous || p.firstBit >= p.lastBit) continue;
    // Only the value bits are compared. One discrete attribute with no shared admitted value is
    // enough for false.
    if (!a.bits_.intersectsRange(b.bits_, p.firstBit, p.lastBit - 1)) return false;
  }
  return true;
}

bool BasicComplex::intersects(const BasicComplex& c) const {
  return BasicComplex::intersects(*this, c);
}

bool BasicComplex::intersectsOnAttribute(const BasicComplex& c, const Attribute* attr) const {
  const SelectorPosition* p = findPosition(attr);
  // False for an attribute with no position, a continuous attribute or a block with no value bits.
  if (p == nullptr || p->isContinuous || p->firstBit >= p->lastBit) return false;
  return bits_.intersectsRange(c.bits_, p->firstBit, p->lastBit - 1);
}

bool BasicComplex::unionInto(const BasicComplex& other, BasicComplex& result) const {
  result.setSelectorPositions(selector_positions_);
  result.bits_ = bits_;
  result.bits_ |= other.bits_;
  // Each range becomes the hull of the pair, so the values between two disjoint ranges are
  // admitted as well.
  for (size_t i = 0; i < ranges_.size(); ++i) result.ranges_[i] = ranges_[i].hull(other.ranges_[i]);
  return result.bits_.anySet() || result.ranges_.anyValid();
}

bool BasicComplex::unionWith(const BasicComplex& other) {
  bits_ |= other.bits_;
  ranges_.extend(other.ranges_);
  return bits_.anySet() || ranges_.anyValid();
}

bool BasicComplex::unionInPlace(const BasicComplex& other) {
  return BasicComplex::unionWith(other);
}

namespace {

// Set bits of `theirs`, and set bits of both, over whole 64-bit words
// (spare bits included; bytes past either vector count as zero).
void countOverlap(const BitVector& mine, const BitVector& theirs, unsigned& shared,
                  unsigned& total) {
  // The loop runs over the words of theirs. Words past the end of mine add to total but not to
  // shared. For example, theirs with bits {2, 5, 9} and mine with {5} give total 3 and shared 1, a
  // degree of 1/3.
  shared = 0;
  total = 0;
  const unsigned words = theirs.getWordCount();
  const unsigned common = words < mine.getWordCount() ? words : mine.getWordCount();
  for (unsigned w = 0; w < words; ++w) {
    uint64_t b;
    std::memcpy(&b, theirs.bytes() + 8 * w, sizeof b);
    total += bitCount(b);
    if (w < common) {
      uint64_t a;
      std::memcpy(&a, mine.bytes() + 8 * w, sizeof a);
      shared += bitCount(a & b);
    }
  }
}

// The share of the set bits of `theirs` also set in `mine`; 0.0 when no
// bit is shared.
double sharedBitsDegree(const BitVector& mine, const BitVector& theirs) {
  unsigned shared;
  unsigned total;
  countOverlap(mine, theirs, shared, total);
  return shared > 0 && total > 0 ? static_cast<double>(shared) / static_cast<double>(total) : 0.0;
}

// The mean of the bits' and the ranges' degree; 0.0 unless positive.
double meanOfBitsAndRanges(double bitsDegree, double rangesDegree) {
  const double sum = bitsDegree + rangesDegree;
  // For example, a bits degree of 0.5 and a ranges degree of 0.3 give 0.4.
  return sum > 0.0 ? sum * 0.5 : 0.0;
}

}  // namespace

// Both flags are ignored; the range degree is always taken with unknownCovered false.
double BasicComplex::matchDegree(const BasicComplex& c, bool, bool) const {
  return meanOfBitsAndRanges(sharedBitsDegree(bits_, c.bits_),
                             ranges_.meanMatchDegree(c.ranges_, false));
}

double BasicComplex::matchDegreeWithinBounds(const BasicComplex& c) const {
  // The mean over the ranges that an attribute of the layout holds: a range
  // that none holds (a continuous attribute's, left behind when ChiMerge put
  // a discretized attribute in its place) is no condition of the rule, so a
  // rule rates an event as it does in a problem that declares the attribute
  // discretized. Only a proper range has bounds to take.
  auto halfWidthOf = [this](size_t i) -> std::optional<double> {
    const Range& condition = ranges_[i];
    if (selector_positions_ == nullptr) return condition.halfWidth();
    const auto entry = selector_positions_->rangeEntry(static_cast<unsigned>(i));
    // Returning nullopt for a range that no attribute holds keeps that range out of the mean.
    if (entry == selector_positions_->end()) return std::nullopt;
    return condition.isValid() ? flexibleHalfWidth(condition, *entry->first->getDomain())
                               : condition.halfWidth();
  };
  return meanOfBitsAndRanges(sharedBitsDegree(bits_, c.bits_),
                             ranges_.meanMatchDegree(c.ranges_, false, halfWidthOf));
}

double BasicComplex::matchDegreeOnAttribute(const BasicComplex& c, const Attribute* attr) const {
  const SelectorPosition* p = findPosition(attr);
  if (p == nullptr) return 0.0;
  if (p->isContinuous) {
    // A continuous attribute takes the single range's degree with unknownCovered false and
    // irrelevantCovered true.
    return ranges_[p->rangeIndex].matchDegree(c.ranges_[p->rangeIndex], false, true);
  }
  if (p->firstBit >= p->lastBit) return 0.0;
  // The ratio covers only the value bits; the unknown bit is not counted.
  return bits_.overlapRatio(c.bits_, p->firstBit, p->lastBit - 1);
}

bool BasicComplex::extractSelector(const Attribute* attr, BasicComplex& result) const {
  if (!hasSelector(attr)) return false;
  // hasSelector returned true, so the attribute has a position and findPosition does not return
  // null here.
  const SelectorPosition& p = *findPosition(attr);
  result.setSelectorPositions(selector_positions_);
  // Every other attribute of result is made unconstrained: all bits set and every range full.
  result.bits_.setAll();
  result.ranges_.setAllFull();
  if (p.isContinuous) {
    result.ranges_[p.rangeIndex] = ranges_[p.rangeIndex];
  } else {
    // The copy runs through lastBit, so the unknown bit is carried over too.
    result.bits_.copyRange(bits_, p.firstBit, p.lastBit);
  }
  return true;
}

bool BasicComplex::negateSelector(const Attribute* attr) {
  const SelectorPosition* p = findPosition(attr);
  if (p == nullptr || p->isContinuous) return false;
  // Only bits firstBit..lastBit-1 are flipped. For example, in block 4..7, bits 4, 5 and 6 flip
  // and the unknown bit 7 stays.
  if (p->firstBit < p->lastBit) bits_.flipBits(p->firstBit, p->lastBit - 1);
  return true;
}

bool BasicComplex::clearSelector(const Attribute* attr) {
  const SelectorPosition* p = findPosition(attr);
  if (p == nullptr) return false;
  if (p->isContinuous) {
    ranges_[p->rangeIndex].setEmpty();
  } else if (p->firstBit < p->lastBit) {
    bits_.clearBits(p->firstBit, p->lastBit - 1);
  }
  return true;
}

bool BasicComplex::setSelectorAny(const Attribute* attr) {
  const SelectorPosition* p = findPosition(attr);
  if (p == nullptr) return false;
  if (p->isContinuous) {
    ranges_[p->rangeIndex].setFull();
  } else {
    // Unlike clearBits and flipBits above, the end here is lastBit itself, so the unknown bit is
    // set as well.
    bits_.setBits(p->firstBit, p->lastBit);
  }
  return true;
}

bool BasicComplex::hasSelector(const Attribute* attr) const {
  if (selector_positions_ == nullptr || attr == nullptr) return false;
  const auto pos = selector_positions_->find(attr);
  if (pos == selector_positions_->end()) return false;
  return hasSelectorAt(pos);
}

bool BasicComplex::hasAnySelector() const {
  bool any = false;
  forEachConstrained([&any](SelectorPositions::const_iterator) { any = true; });
  return any;
}

unsigned BasicComplex::getNumSelectors() const {
  // Counts one for each position forEachConstrained visits.
  return countPositions([this](auto visit) { forEachConstrained(visit); });
}

void BasicComplex::constrainedPositions(
    std::vector<SelectorPositions::const_iterator>& positions) const {
  positions.clear();
  if (selector_positions_ == nullptr) return;
  collectInLayoutOrder(*selector_positions_, [this](auto visit) { forEachConstrained(visit); },
                       positions);
}

double BasicComplex::getAverageCost() const {
  return averageCostOf([this](auto visit) { forEachConstrained(visit); });
}

void BasicComplex::reset() {
  bits_.clearAll();
  ranges_.setAllEmpty();
  // Only the contents are cleared; the bit and range storage keep their sizes.
  selector_positions_ = nullptr;
}

uint64_t BasicComplex::contentHash() const {
  return contentHashOf(selector_positions_, DenseStorageView(bits_, ranges_));
}

void BasicComplex::swapContents(BasicComplex& other) {
  bits_.swap(other.bits_);
  ranges_.swap(other.ranges_);
  // The layout pointer moves with the contents; it is not owned, so nothing is freed.
  std::swap(selector_positions_, other.selector_positions_);
}

void BasicComplex::setSelectorPositions(SelectorPositions* positions) {
  selector_positions_ = positions;
  // A null layout leaves the bits and the ranges at their current sizes.
  if (positions == nullptr) return;
  // Passing true fills the added room: new bits come out set and new ranges full, so added
  // attributes are unconstrained.
  bits_.resize(positions->getBitCount(), true);
  ranges_.resize(positions->getRangeCount(), true);
}

void BasicComplex::print(std::ostream& out, const KyRun&, const std::string& separator) const {
  // The run is not consulted.
  BasicComplex::print(out, separator);
}

void BasicComplex::print(std::ostream& out, const std::string& separator) const {
  out << "You should not be printing a BasicComplex!!" << separator;
}

std::ostream& operator<<(std::ostream& out, const BasicComplex& c) {
  c.print(out, "");
  return out;
}

const char* basicComplexRevisionId() {
  return "$Id: BasicComplex.cpp,v 1.23 2026/12/14 15:02:47 kyrn Exp $";
}
