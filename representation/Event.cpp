/*
 * Holds one example as a BasicComplex: each attribute is either a range (numeric) or a block of
 * value bits followed by an unknown bit at lastBit, found through a shared SelectorPositions
 * layout. Every public setter and getter first resolves the attribute to a position with
 * findEntry, findEntryByNumber or findEntryByName, then works on that position's bits or range.
 * setSelectorPositions must run before any value is set, because it sizes the storage that every
 * position indexes. Meta values are encoded in the bits: unknown is the last bit, not applicable a
 * cleared block, irrelevant all value bits set. meta_values_ records that one was set, so matches
 * can fall back from whole-storage equality to a per-attribute test.
 */
#include "representation/Event.h"

#include <cmath>
#include <limits>

#include "representation/Random.h"
#include "representation/SelectorBlock.h"

namespace {

// Domains use the largest double as the default bound on each side, so a bound at this value is
// treated as open.
const double kLargest = std::numeric_limits<double>::max();

bool isNumeric(const Domain& domain) {
  return domain.getType() == DOMAIN_CONTINUOUS || domain.getType() == DOMAIN_INTEGER;
}

// A random number within [min, max]. An open bound (the largest double) is
// replaced by one a span of max(1, |other bound|) away from the other bound,
// or by [0, 1] when both are open, so the value is always finite.
double randomNumber(const Domain& domain) {
  // Worked example: min 5 with an open max gives high = 5 + max(1, 5) = 10; min -0.2 with an open
  // max gives high = -0.2 + 1 = 0.8.
  double low = domain.getMin();
  double high = domain.getMax();
  const bool openLow = low <= -kLargest;
  const bool openHigh = high >= kLargest;
  if (openLow && openHigh) {
    low = 0.0;
    high = 1.0;
  } else if (openLow) {
    low = high - std::fmax(1.0, std::fabs(high));
  } else if (openHigh) {
    high = low + std::fmax(1.0, std::fabs(low));
  }
  const double u = static_cast<double>(randomUnit());
  // low * (1 - u) + high * u cannot overflow where high - low could.
  double value = low * (1.0 - u) + high * u;
  // Rounding can step outside the bounds, so the value is pulled back: low 0.4, high 3.6 and a
  // value of 0.45 rounds to 0, which is below low, giving ceil(0.4) = 1.
  if (domain.getType() == DOMAIN_INTEGER) {
    value = std::round(value);
    if (value < low) value = std::ceil(low);
    if (value > high) value = std::floor(high);
  }
  return value;
}

// Only leaves of a hierarchy are values of an event. A structured domain
// given by a bare size has no hierarchy: all its values are leaves.
bool isLeafValue(const Domain& domain, int index) {
  if (domain.getType() != DOMAIN_STRUCTURED) return true;
  const unsigned i = static_cast<unsigned>(index);
  // An index past the node list has no hierarchy node, as in a domain given by a size, and is
  // treated as a leaf.
  return i >= domain.getNodes().size() || domain.isLeaf(i);
}

}  // namespace

// A new event counts as one example with weight and significance 1 and no episode; no layout is
// attached until setSelectorPositions.
Event::Event()
    : meta_values_(false),
      number_(1),
      significance_(1.0),
      weight_(1),
      episode_(0),
      episode_given_(false) {}

Event::Event(SelectorPositions* positions) : Event() { Event::setSelectorPositions(positions); }

// Puts the per-event counters back to their constructor values after the base class reset.
void Event::reset() {
  BasicComplex::reset();
  number_ = 1;
  weight_ = 1;
  significance_ = 1.0;
  episode_ = 0;
  episode_given_ = false;
}

void Event::setSelectorPositions(SelectorPositions* positions) {
  selector_positions_ = positions;
  if (positions == nullptr) return;
  // The storage takes the layout's bit and range counts; positions index into it directly, so this
  // must precede any setter or getter.
  bits_.resize(positions->getBitCount(), false);
  ranges_.resize(positions->getRangeCount(), false);
}

bool Event::isCoveredPerAttribute(const BasicComplex& c, bool unknownCovered,
                                  bool irrelevantCovered) const {
  // Without a layout no attribute can fail, so every complex covers the event.
  if (selector_positions_ == nullptr) return true;
  // Positions index both operands: a complex on a layout of another size
  // does not cover the event (as in the bitwise test).
  if (bits_.getSize() != c.getBits().getSize() || ranges_.size() > c.getRanges().size()) {
    return false;
  }
  // Only an attribute that `c` constrains can fail.
  bool covered = true;
  // Stays false once any constrained attribute fails; the && skips the remaining position checks.
  forEachConstrainedPosition(*selector_positions_, DenseStorageView(c.getBits(), c.getRanges()),
                             [&](SelectorPositions::const_iterator pos) {
                               covered = covered && Event::isCoveredAtPosition(
                                                        c, pos, unknownCovered, irrelevantCovered);
                             });
  return covered;
}

bool Event::isCoveredOnAttribute(const BasicComplex& c, const Attribute* attr,
                                 bool unknownCovered, bool irrelevantCovered) const {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  return Event::isCoveredAtPosition(c, pos, unknownCovered, irrelevantCovered);
}

bool Event::isCoveredAtPosition(const BasicComplex& c, SelectorPositions::const_iterator pos,
                                bool unknownCovered, bool irrelevantCovered) const {
  const SelectorPosition& p = pos->second;
  // Numeric attributes compare the event's range with the complex's range at the same index.
  if (p.isContinuous) {
    return ranges_[p.rangeIndex].isWithin(c.getRanges()[p.rangeIndex], unknownCovered,
                                          irrelevantCovered);
  }
  // The first test that holds decides: a block of c that mixedValueBits rejects places no
  // constraint, then unknown, not applicable and irrelevant events are settled by the flags, and
  // only a plain value must lie within c's value bits.
  if (!mixedValueBits(c.getBits(), p)) return true;
  if (bits_.getBit(p.lastBit)) return unknownCovered;
  if (blockClear(bits_, p)) return false;
  if (allValueBits(bits_, p)) return irrelevantCovered;
  return bits_.isSubsetOfRange(c.getBits(), p.firstBit, p.lastBit - 1);
}

bool Event::findEntry(const Attribute* attr, SelectorPositions::const_iterator& pos) const {
  if (selector_positions_ == nullptr || attr == nullptr) return false;
  pos = selector_positions_->find(attr);
  return pos != selector_positions_->end();
}

// n counts entries in the layout's iteration order, the order randomize and matches also walk.
bool Event::findEntryByNumber(unsigned n, SelectorPositions::const_iterator& pos) const {
  if (selector_positions_ == nullptr || n >= selector_positions_->size()) return false;
  pos = selector_positions_->begin();
  std::advance(pos, n);
  return true;
}

// Linear search by attribute name; the first attribute with that name wins.
bool Event::findEntryByName(const std::string& name,
                            SelectorPositions::const_iterator& pos) const {
  if (selector_positions_ == nullptr) return false;
  for (pos = selector_positions_->begin(); pos != selector_positions_->end(); ++pos) {
    if (pos->first->getName() == name) return true;
  }
  return false;
}

bool Event::setOnlyValue(const SelectorPosition& p, int index) {
  // Valid indices are 0 .. lastBit - firstBit - 1; e.g. firstBit 10 and lastBit 14 allow indices 0
  // to 3, and index 2 sets bit 12.
  if (index < 0 || static_cast<unsigned>(index) >= p.lastBit - p.firstBit) return false;
  // The whole block, unknown bit included, is cleared first, so any earlier value or meta value is
  // replaced by exactly one value.
  bits_.clearBits(p.firstBit, p.lastBit);
  bits_.setBit(p.firstBit + static_cast<unsigned>(index));
  return true;
}

bool Event::setValueAt(SelectorPositions::const_iterator pos, const std::string& name) {
  const SelectorPosition& p = pos->second;
  const Domain& domain = *pos->first->getDomain();
  // Numeric and discretized values have no names.
  if (p.isContinuous || domain.getType() == DOMAIN_DISCRETIZED_CONTINUOUS) return false;
  const int index = domain.getValueIndex(name);
  if (index < 0) return false;
  // Inner nodes of a hierarchy are rejected; only leaves may be an event's value.
  if (!isLeafValue(domain, index)) return false;
  return setOnlyValue(p, index);
}

bool Event::setValueAt(SelectorPositions::const_iterator pos, double value) {
  const SelectorPosition& p = pos->second;
  const Domain& domain = *pos->first->getDomain();
  if (p.isContinuous) {
    // An integer attribute holds v truncated toward zero (computed in
    // floating point, so no value is out of range for the conversion).
    const double v = domain.getType() == DOMAIN_INTEGER ? std::trunc(value) : value;
    ranges_[p.rangeIndex] = Range(v, v);
    return true;
  }
  // A domain given by a size yields -1 here, and setOnlyValue rejects it; a discretized domain
  // yields the interval holding the value.
  return setOnlyValue(p, domain.getValueIndex(value));
}

bool Event::setValueAt(SelectorPositions::const_iterator pos, int value) {
  const SelectorPosition& p = pos->second;
  const Domain& domain = *pos->first->getDomain();
  if (p.isContinuous) {
    // A numeric attribute stores the integer as a single-point range.
    ranges_[p.rangeIndex] = Range(value, value);
    return true;
  }
  const int index = domain.getValueIndex(value);
  if (index < 0) return false;
  if (!isLeafValue(domain, index)) return false;
  return setOnlyValue(p, index);
}

bool Event::setValueIndexAt(SelectorPositions::const_iterator pos, unsigned index) {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous || index >= p.lastBit - p.firstBit) return false;
  return setOnlyValue(p, static_cast<int>(index));
}

bool Event::setValue(const Attribute* attr, const std::string& name) {
  SelectorPositions::const_iterator pos;
  return findEntry(attr, pos) && setValueAt(pos, name);
}

bool Event::setValue(const Attribute* attr, double value) {
  SelectorPositions::const_iterator pos;
  return findEntry(attr, pos) && setValueAt(pos, value);
}

bool Event::setValue(const Attribute* attr, int value) {
  SelectorPositions::const_iterator pos;
  return findEntry(attr, pos) && setValueAt(pos, value);
}

bool Event::setValueIndex(const Attribute* attr, unsigned index) {
  SelectorPositions::const_iterator pos;
  return findEntry(attr, pos) && setValueIndexAt(pos, index);
}

// Unlike setValue, the block is not cleared first, so repeated calls give the event several
// values.
bool Event::addValue(const Attribute* attr, const std::string& name) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  const SelectorPosition& p = pos->second;
  const Domain& domain = *pos->first->getDomain();
  if (p.isContinuous || domain.getType() == DOMAIN_DISCRETIZED_CONTINUOUS) return false;
  const int index = domain.getValueIndex(name);
  if (index < 0 || static_cast<unsigned>(index) >= p.lastBit - p.firstBit) return false;
  if (!isLeafValue(domain, index)) return false;
  // meta_values_ is left unchanged, and the unknown bit stays set if it was set earlier.
  bits_.setBit(p.firstBit + static_cast<unsigned>(index));
  return true;
}

bool Event::removeValue(const Attribute* attr, double value) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos) || pos->second.isContinuous) return false;
  const SelectorPosition& p = pos->second;
  const int index = pos->first->getDomain()->getValueIndex(value);
  if (index < 0 || static_cast<unsigned>(index) >= p.lastBit - p.firstBit) return false;
  // Clearing the last value bit leaves an empty block, which isNotApplicableAt then reports.
  bits_.clearBit(p.firstBit + static_cast<unsigned>(index));
  return true;
}

bool Event::removeValue(const Attribute* attr, int value) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos) || pos->second.isContinuous) return false;
  const SelectorPosition& p = pos->second;
  const Domain& domain = *pos->first->getDomain();
  const int index = domain.getValueIndex(value);
  if (index < 0 || static_cast<unsigned>(index) >= p.lastBit - p.firstBit) return false;
  if (!isLeafValue(domain, index)) return false;
  bits_.clearBit(p.firstBit + static_cast<unsigned>(index));
  return true;
}

bool Event::setUnknown(const Attribute* attr) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    ranges_[p.rangeIndex].setUnknown();
  } else {
    bits_.setBit(p.lastBit);
  }
  // Marks the event so matches compares it attribute by attribute rather than bit for bit.
  meta_values_ = true;
  return true;
}

bool Event::setNotApplicable(const Attribute* attr) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    ranges_[p.rangeIndex].setNotApplicable();
  } else {
    // Not applicable is the block with every bit cleared, unknown bit included.
    bits_.clearBits(p.firstBit, p.lastBit);
  }
  meta_values_ = true;
  return true;
}

bool Event::setIrrelevant(const Attribute* attr) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    ranges_[p.rangeIndex].setIrrelevant();
  } else if (p.firstBit < p.lastBit) {
    bits_.setBits(p.firstBit, p.lastBit - 1);
  }
  meta_values_ = true;
  return true;
}

bool Event::isUnknownAt(SelectorPositions::const_iterator pos) const {
  const SelectorPosition& p = pos->second;
  return p.isContinuous ? ranges_[p.rangeIndex].isUnknown() : bits_.getBit(p.lastBit);
}

bool Event::isNotApplicableAt(SelectorPositions::const_iterator pos) const {
  const SelectorPosition& p = pos->second;
  return p.isContinuous ? ranges_[p.rangeIndex].isNotApplicable() : blockClear(bits_, p);
}

bool Event::isIrrelevantAt(SelectorPositions::const_iterator pos) const {
  const SelectorPosition& p = pos->second;
  return p.isContinuous ? ranges_[p.rangeIndex].isIrrelevant() : allValueBits(bits_, p);
}

bool Event::isUnknown(const Attribute* attr) const {
  SelectorPositions::const_iterator pos;
  return findEntry(attr, pos) && isUnknownAt(pos);
}

bool Event::isNotApplicable(const Attribute* attr) const {
  SelectorPositions::const_iterator pos;
  return findEntry(attr, pos) && isNotApplicableAt(pos);
}

bool Event::isIrrelevant(const Attribute* attr) const {
  SelectorPositions::const_iterator pos;
  return findEntry(attr, pos) && isIrrelevantAt(pos);
}

bool Event::getValueAt(SelectorPositions::const_iterator pos, std::string& out) const {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) return false;
  // Meta values are tested in the same order as in isCoveredAtPosition, so an event holding more
  // than one is reported as the first that holds.
  if (isUnknownAt(pos)) {
    out = "?";
  } else if (isNotApplicableAt(pos)) {
    out = "N/A";
  } else if (isIrrelevantAt(pos)) {
    out = "*";
  } else {
    // With several values set, only the first index firstSetIndex reports is named.
    const int index = firstSetIndex(bits_, p);
    if (index < 0) return false;
    out = pos->first->getDomain()->getValueName(static_cast<unsigned>(index));
  }
  return true;
}

bool Event::getValueAt(SelectorPositions::const_iterator pos, double& out) const {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    // For a single-point range, as the setters store, the lower end is the value itself.
    out = ranges_[p.rangeIndex].getLower();
    return true;
  }
  const Domain& domain = *pos->first->getDomain();
  // Only a discretized domain maps a value index back to a number, the interval's representative
  // value.
  if (domain.getType() != DOMAIN_DISCRETIZED_CONTINUOUS) return false;
  const int index = firstSetIndex(bits_, p);
  if (index < 0) return false;
  out = domain.getIntervalValue(static_cast<unsigned>(index));
  return true;
}

bool Event::getValueIndexAt(SelectorPositions::const_iterator pos, int& out) const {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) return false;
  if (isUnknownAt(pos)) {
    // Meta values come back as negative codes: -1 unknown, -2 not applicable, -3 irrelevant.
    out = -1;
  } else if (isNotApplicableAt(pos)) {
    out = -2;
  } else if (isIrrelevantAt(pos)) {
    out = -3;
  } else {
    const int index = firstSetIndex(bits_, p);
    if (index < 0) return false;
    out = index;
  }
  return true;
}

bool Event::getValue(const Attribute* attr, std::string& out) const {
  SelectorPositions::const_iterator pos;
  return findEntry(attr, pos) && getValueAt(pos, out);
}

bool Event::getValue(const Attribute* attr, double& out) const {
  SelectorPositions::const_iterator pos;
  return findEntry(attr, pos) && getValueAt(pos, out);
}

bool Event::getValueByNumber(unsigned n, std::string& out) const {
  // The text is cleared first, so a failed lookup leaves it empty; the number variants leave their
  // output untouched on failure.
  out.clear();
  SelectorPositions::const_iterator pos;
  return findEntryByNumber(n, pos) && getValueAt(pos, out);
}

bool Event::getValueByNumber(unsigned n, double& out) const {
  SelectorPositions::const_iterator pos;
  return findEntryByNumber(n, pos) && getValueAt(pos, out);
}

bool Event::getValueIndexByNumber(unsigned n, int& out) const {
  SelectorPositions::const_iterator pos;
  return findEntryByNumber(n, pos) && getValueIndexAt(pos, out);
}

bool Event::getValueByName(std::string name, std::string& out) const {
  out.clear();
  SelectorPositions::const_iterator pos;
  return findEntryByName(name, pos) && getValueAt(pos, out);
}

bool Event::getValueByName(std::string name, double& out) const {
  SelectorPositions::const_iterator pos;
  return findEntryByName(name, pos) && getValueAt(pos, out);
}

bool Event::getValueIndexByName(std::string name, int& out) const {
  SelectorPositions::const_iterator pos;
  return findEntryByName(name, pos) && getValueIndexAt(pos, out);
}

void Event::randomize() {
  if (isEmpty() || selector_positions_ == nullptr) return;
  // All bits and ranges are emptied before each attribute receives one random value; nothing set
  // earlier survives.
  bits_.clearAll();
  ranges_.setAllEmpty();
  for (auto pos = selector_positions_->begin(); pos != selector_positions_->end(); ++pos) {
    const SelectorPosition& p = pos->second;
    const Domain& domain = *pos->first->getDomain();
    if (isNumeric(domain)) {
      const double v = randomNumber(domain);
      ranges_[p.rangeIndex] = Range(v, v);
    } else if (p.firstBit < p.lastBit) {
      // Any index of the block may be drawn, inner hierarchy nodes included; an attribute with no
      // value bits gets none.
      bits_.setBit(p.firstBit + randomBelow(p.lastBit - p.firstBit));
    }
  }
}

bool Event::matches(const Event& other) const {
  // Events on different layouts cannot be compared value by value.
  if (selector_positions_ != other.selector_positions_) return false;
  if (!meta_values_ && !other.meta_values_) {
    // With no meta value on either side, equal storage is exactly equal values.
    return bits_ == other.bits_ && ranges_ == other.ranges_;
  }
  if (selector_positions_ == nullptr) return true;
  for (auto pos = selector_positions_->begin(); pos != selector_positions_->end(); ++pos) {
    // An attribute that either event lacks a selector for cannot cause a mismatch.
    if (!BasicComplex::hasSelectorAt(pos) || !other.BasicComplex::hasSelectorAt(pos)) continue;
    const SelectorPosition& p = pos->second;
    if (p.isContinuous) {
      if (ranges_[p.rangeIndex] != other.ranges_[p.rangeIndex]) return false;
    } else if (!bits_.intersectsRange(other.bits_, p.firstBit, p.lastBit)) {
      return false;
    }
  }
  return true;
}
