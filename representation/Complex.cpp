/*
 * Extends BasicComplex with edits addressed by attribute and value, and with an optional list of
 * earlier ranges per attribute. Each edit finds the attribute's position in the layout (findEntry)
 * and refuses kinds it does not apply to. It then turns the value into an index through the
 * attribute's Domain and sets or clears bits (editValue, setValueRun), or overwrites the
 * attribute's range. Every edit answers whether anything was applied. The earlier-range list is
 * allocated on first use and freed once emptied; copying and assignment deep-copy it.
 */
#include "representation/Complex.h"

#include <memory>
#include <vector>

#include "representation/SelectorBlock.h"

Complex::Complex(SelectorPositions* positions) { BasicComplex::setSelectorPositions(positions); }

// Each copy gets its own list of earlier ranges, or none when other has none.
Complex::Complex(const Complex& other)
    : BasicComplex(other),
      earlier_ranges_(other.earlier_ranges_ != nullptr
                          ? std::make_unique<EarlierRanges>(*other.earlier_ranges_)
                          : nullptr) {}

Complex& Complex::operator=(const Complex& other) {
  if (this != &other) {
    BasicComplex::operator=(other);
    // An existing list is reused by assignment rather than reallocated.
    if (other.earlier_ranges_ == nullptr) {
      earlier_ranges_.reset();
    } else if (earlier_ranges_ == nullptr) {
      earlier_ranges_ = std::make_unique<EarlierRanges>(*other.earlier_ranges_);
    } else {
      *earlier_ranges_ = *other.earlier_ranges_;
    }
  }
  return *this;
}

void Complex::reset() {
  BasicComplex::reset();
  selector_evaluations_.clear();
  earlier_ranges_.reset();
}

void Complex::addEarlierRange(const Attribute* attr, const Range& range) {
  // Allocated on first use; entries for one attribute accumulate, duplicates included.
  if (earlier_ranges_ == nullptr) earlier_ranges_ = std::make_unique<EarlierRanges>();
  earlier_ranges_->emplace_back(attr, range);
}

std::vector<Range> Complex::takeEarlierRanges(const Attribute* attr) {
  std::vector<Range> taken;
  if (earlier_ranges_ == nullptr) return taken;
  // Compacts in place, keeping order: from [(A, r1), (B, r2), (A, r3)], taking A returns [r1, r3]
  // and leaves [(B, r2)]. A list left empty is freed.
  auto kept = earlier_ranges_->begin();
  for (const auto& entry : *earlier_ranges_) {
    if (entry.first == attr) {
      taken.push_back(entry.second);
    } else {
      *kept++ = entry;
    }
  }
  earlier_ranges_->erase(kept, earlier_ranges_->end());
  if (earlier_ranges_->empty()) earlier_ranges_.reset();
  return taken;
}

bool Complex::findEntry(const Attribute* attr, SelectorPositions::const_iterator& pos) const {
  // No layout, a null attribute, or an attribute the layout does not hold: there is no entry.
  if (selector_positions_ == nullptr || attr == nullptr) return false;
  pos = selector_positions_->find(attr);
  return pos != selector_positions_->end();
}

bool Complex::editValue(SelectorPositions::const_iterator pos, int index, bool set,
                        bool withDescendants) {
  const SelectorPosition& p = pos->second;
  // Values count from 0 to lastBit - firstBit - 1. A range attribute, a negative index or one past
  // the values changes nothing and answers false.
  if (p.isContinuous || index < 0 || static_cast<unsigned>(index) >= p.lastBit - p.firstBit) {
    return false;
  }
  const unsigned value = static_cast<unsigned>(index);
  const Domain& domain = *pos->first->getDomain();
  // Descendants are marked or cleared only when asked, on a structured domain, and for an index
  // that names one of its nodes.
  const bool hierarchy = withDescendants && domain.getType() == DOMAIN_STRUCTURED &&
                         value < domain.getNodes().size();
  if (set) {
    bits_.setBit(p.firstBit + value);
    if (hierarchy) domain.markDescendants(value, bits_, p.firstBit);
  } else {
    bits_.clearBit(p.firstBit + value);
    if (hierarchy) domain.clearDescendants(value, bits_, p.firstBit);
  }
  return true;
}

bool Complex::setValueRun(SelectorPositions::const_iterator pos, int first, int last) {
  const SelectorPosition& p = pos->second;
  const unsigned size = p.lastBit - p.firstBit;
  // Both ends must be values of the block; a run with first after last is accepted and sets
  // nothing.
  if (first < 0 || last < 0 || static_cast<unsigned>(first) >= size ||
      static_cast<unsigned>(last) >= size) {
    return false;
  }
  if (first <= last) {
    bits_.setBits(p.firstBit + static_cast<unsigned>(first),
                  p.firstBit + static_cast<unsigned>(last));
  }
  return true;
}

namespace {

bool isNumeric(const SelectorPosition& p) { return p.isContinuous; }

// Value names exist on nominal, linear and structured domains only.
bool hasValueNames(const Domain& domain) {
  return domain.getType() != DOMAIN_DISCRETIZED_CONTINUOUS &&
         domain.getType() != DOMAIN_CONTINUOUS && domain.getType() != DOMAIN_INTEGER;
}

bool isOrdered(const Domain& domain) {
  return domain.getType() == DOMAIN_LINEAR || domain.getType() == DOMAIN_DISCRETIZED_CONTINUOUS;
}

}  // namespace

bool Complex::addValue(const Attribute* attr, const std::string& name) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos) || isNumeric(pos->second)) return false;
  const Domain& domain = *pos->first->getDomain();
  if (!hasValueNames(domain)) return false;
  return editValue(pos, domain.getValueIndex(name), true, true);
}

bool Complex::addValue(const Attribute* attr, double value) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  // A range attribute takes the single value as a point range, replacing the range it had.
  if (isNumeric(pos->second)) {
    ranges_[pos->second.rangeIndex] = Range(value, value);
    return true;
  }
  // A double names a value without its descendants; the int overload includes them.
  return editValue(pos, pos->first->getDomain()->getValueIndex(value), true, false);
}

bool Complex::addValue(const Attribute* attr, int value) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  if (isNumeric(pos->second)) {
    ranges_[pos->second.rangeIndex] = Range(value, value);
    return true;
  }
  return editValue(pos, pos->first->getDomain()->getValueIndex(value), true, true);
}

bool Complex::addValueRange(const Attribute* attr, const std::string& from,
                            const std::string& to) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos) || isNumeric(pos->second)) return false;
  const Domain& domain = *pos->first->getDomain();
  // Named runs are taken only on linear domains; numeric runs are also taken on discretized
  // continuous ones.
  if (domain.getType() != DOMAIN_LINEAR) return false;
  return setValueRun(pos, domain.getValueIndex(from), domain.getValueIndex(to));
}

bool Complex::addValueRange(const Attribute* attr, double low, double high) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  if (isNumeric(pos->second)) {
    ranges_[pos->second.rangeIndex] = Range(low, high);
    return true;
  }
  const Domain& domain = *pos->first->getDomain();
  if (!isOrdered(domain)) return false;
  return setValueRun(pos, domain.getValueIndex(low), domain.getValueIndex(high));
}

bool Complex::addValueRange(const Attribute* attr, int low, int high) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  if (isNumeric(pos->second)) {
    ranges_[pos->second.rangeIndex] = Range(low, high);
    return true;
  }
  const Domain& domain = *pos->first->getDomain();
  if (!isOrdered(domain)) return false;
  return setValueRun(pos, domain.getValueIndex(low), domain.getValueIndex(high));
}

bool Complex::removeValue(const Attribute* attr, const std::string& name) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos) || isNumeric(pos->second)) return false;
  const Domain& domain = *pos->first->getDomain();
  if (!hasValueNames(domain)) return false;
  return editValue(pos, domain.getValueIndex(name), false, true);
}

bool Complex::removeValue(const Attribute* attr, double value) {
  SelectorPositions::const_iterator pos;
  // Removal applies to discrete attributes only; a range is never narrowed here.
  if (!findEntry(attr, pos) || isNumeric(pos->second)) return false;
  return editValue(pos, pos->first->getDomain()->getValueIndex(value), false, false);
}

bool Complex::removeValue(const Attribute* attr, int value) {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos) || isNumeric(pos->second)) return false;
  return editValue(pos, pos->first->getDomain()->getValueIndex(value), false, true);
}

bool Complex::addValueIndex(const Attribute* attr, unsigned index) {
  SelectorPositions::const_iterator pos;
  return findEntry(attr, pos) && addValueIndexAt(pos, index);
}

bool Complex::addValueIndexAt(SelectorPositions::const_iterator pos, unsigned index) {
  // Checked as unsigned, so an index too large for an int is refused before the cast.
  if (index >= pos->second.lastBit - pos->second.firstBit) return false;
  return editValue(pos, static_cast<int>(index), true, false);
}
