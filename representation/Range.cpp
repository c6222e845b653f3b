/*
 * Out-of-line operations on one range and on Ranges; the element-wise forms apply the single-range
 * ones index by index over this vector's size, so other needs at least as many entries.
 */
#include "representation/Range.h"

#include <algorithm>
#include <cmath>

void Range::intersectWith(const Range& other) {
  // A full other is the identity, except that an inverted or unknown range becomes empty.
  if (other.isIrrelevant()) {
    if (isInverted() || isUnknown()) setEmpty();
    return;
  }
  // A full range takes other's bounds, with the same rule applied to the result.
  if (isIrrelevant()) {
    *this = other;
    if (isInverted() || isUnknown()) setEmpty();
    return;
  }
  // Disjoint or non-proper pairs give empty: [1, 3] with [4, 6] fails upper_ < other.lower_.
  if (!isValid() || !other.isValid() || upper_ < other.lower_ || lower_ > other.upper_) {
    setEmpty();
    return;
  }
  lower_ = std::max(lower_, other.lower_);
  upper_ = std::min(upper_, other.upper_);
}

Range Range::hull(const Range& other) const {
  Range result(*this);
  result.extend(other);
  return result;
}

void Ranges::resize(unsigned n, bool keepFull) {
  const size_t old = size();
  if (n == old) return;
  // New entries start full, as Range's default is, and are emptied when keepFull is false.
  std::vector<Range>::resize(n, Range());
  if (!keepFull) {
    for (size_t i = old; i < n; ++i) (*this)[i].setEmpty();
  }
}

void Ranges::setAllEmpty() {
  for (Range& r : *this) r.setEmpty();
}

void Ranges::setAllFull() {
  for (Range& r : *this) r.setFull();
}

bool Ranges::noneValid() const {
  for (const Range& r : *this) {
    if (r.isValid()) return false;
  }
  return true;
}

double Ranges::meanMatchDegree(const Ranges& other, bool unknownCovered) const {
  // Each entry's own half width measures points outside it, so no entry is left out of the mean.
  return meanMatchDegree(other, unknownCovered, [this](size_t i) {
    return std::optional<double>((*this)[i].halfWidth());
  });
}

Ranges Ranges::intersect(const Ranges& other) const {
  Ranges result(*this);
  for (size_t i = 0; i < size(); ++i) result[i] = (*this)[i].intersect(other[i]);
  return result;
}

Ranges Ranges::hull(const Ranges& other) const {
  Ranges result(*this);
  for (size_t i = 0; i < size(); ++i) result[i] = (*this)[i].hull(other[i]);
  return result;
}

void Ranges::intersectWith(const Ranges& other) {
  for (size_t i = 0; i < size(); ++i) (*this)[i].intersectWith(other[i]);
}

void Ranges::extend(const Ranges& other) {
  for (size_t i = 0; i < size(); ++i) (*this)[i].extend(other[i]);
}
