// Numeric intervals: the condition of a selector on a continuous or integer
// attribute, and the value of such an attribute in an event.
//
// Three bound pairs are markers (M is the largest double):
//   full     [-M, +M]  "*" as a value, no condition
//   empty    [+M, -M]  "N/A" as a value, no condition
//   unknown  [+M, +M]  "?" as a value
// A range is proper when it is no marker and upper >= lower; only a proper
// range is a condition.
#ifndef KYRN_REPRESENTATION_RANGE_H_
#define KYRN_REPRESENTATION_RANGE_H_

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "representation/Halfway.h"

// The degree of a point beyond a numeric condition, from half its distance
// beyond the condition and half the condition's width (halves stay finite
// where a whole distance or width passes the largest double, and give the
// same ratio): 1.0 at the condition, falling linearly to 0.0 at `reach`
// widths beyond it, and 0.0 farther. Flexible matching measures with it: a
// whole width for the rule-level match (Range::pointDegree), half a width
// for one selector in testing; the two are separate strategies that a test
// chooses between. A condition without width leaves every point outside it
// at 0.0. A reach of 1.0 or 0.5 divides exactly, so the degree is that of
// 1 - distance / width or 1 - 2 * distance / width to the last bit.
inline double linearFalloff(double halfDistance, double halfWidth, double reach) {
  if (!(halfWidth > 0)) return 0.0;
  return std::max(0.0, 1.0 - halfDistance / reach / halfWidth);
}

class Range {
 public:
  static constexpr double kMax = std::numeric_limits<double>::max();
  // How far beside a value learning places a bound that keeps the value
  // out: the extension against a negative and range tuning put a lower
  // bound this much above the value, an upper one this much below.
  static constexpr double kSeparation = 0.0001;

  // The full range.
  Range() : upper_(kMax), lower_(-kMax) {}
  // Note the argument order: low first.
  Range(double low, double high) : upper_(high), lower_(low) {}

  double getLower() const { return lower_; }
  double getUpper() const { return upper_; }
  void setLower(double low) { lower_ = low; }
  void setUpper(double high) { upper_ = high; }

  void setFull() { setIrrelevant(); }
  void setIrrelevant() { lower_ = -kMax; upper_ = kMax; }
  void setEmpty() { setNotApplicable(); }
  void setNotApplicable() { lower_ = kMax; upper_ = -kMax; }
  void setUnknown() { lower_ = kMax; upper_ = kMax; }

  bool isIrrelevant() const { return lower_ == -kMax && upper_ == kMax; }
  bool isNotApplicable() const { return lower_ == kMax && upper_ == -kMax; }
  bool isUnknown() const { return lower_ == kMax && upper_ == kMax; }
  // Proper: no marker and upper >= lower (a single point is proper).
  bool isValid() const {
    // Both markers have the largest upper bound.
    return upper_ >= lower_ && (upper_ != kMax || (lower_ != -kMax && lower_ != kMax));
  }

  bool operator==(const Range& other) const {
    return upper_ == other.upper_ && lower_ == other.lower_;
  }
  bool operator!=(const Range& other) const { return !(*this == other); }

  // Whether this range (an event's value) lies inside `other` (a condition).
  // No condition when `other` is not proper: true. An unknown value gives
  // unknownCovered, a full value irrelevantCovered; an empty value lies
  // inside every condition.
  bool isWithin(const Range& other, bool unknownCovered, bool irrelevantCovered) const;

  // Degree in [0, 1] in which `other` (an event's value) matches this range
  // (a rule's condition):
  //  - `other` not a single point: 1.0 when this range lies within it
  //    (isWithin with the flags), else 0.0;
  //  - this range not a proper interval: 1.0 (no condition), whatever the
  //    value;
  //  - `other` the unknown value: 1.0 or 0.0 by unknownCovered;
  //  - point against point: the smaller magnitude over the larger, 1.0 when
  //    equal, 0.0 for mixed signs;
  //  - a point inside the interval: 1.0;
  //  - a point outside: max(0, 1 - distance / width), the width being
  //    upper - lower.
  double matchDegree(const Range& other, bool unknownCovered, bool irrelevantCovered) const {
    return matchDegree(other, unknownCovered, irrelevantCovered, halfWidth());
  }
  // The same with half the width that a point outside the interval is
  // measured against given (flexible testing takes the width within the
  // declared bounds). Widths and distances are taken in halves, which stay
  // finite where the whole ones overflow and give the same degrees.
  double matchDegree(const Range& other, bool unknownCovered, bool irrelevantCovered,
                     double halfWidth) const;
  // The last two cases: the degree in which the ordinary point [p, p]
  // matches this proper range, a point outside measured against twice
  // `halfWidth`.
  double pointDegree(double p) const { return pointDegree(p, halfWidth()); }
  double pointDegree(double p, double halfWidth) const;
  // Half of upper - lower (halfDifference).
  double halfWidth() const { return halfDifference(upper_, lower_); }

  // Intersection as a new range. Empty when the two are disjoint or either
  // is the empty or unknown marker; the full range is the whole real line.
  Range intersect(const Range& other) const;
  // In place: the full range is the identity; the result is empty when the
  // two are disjoint, either is the empty or unknown marker, or either is
  // inverted.
  void intersectWith(const Range& other);
  // Hull as a new range: a copy of this range when `other` is unknown, else
  // the smaller lower bound to the larger upper bound (ties take other's).
  Range hull(const Range& other) const;
  // In place hull; an unknown `other` changes nothing.
  void extend(const Range& other);

 private:
  bool isInverted() const { return upper_ < lower_ && !isNotApplicable(); }

  double upper_;  // upper bound, included
  double lower_;  // lower bound, included
};

// One range per continuous or integer attribute of a layout, in the order of
// their range indices.
class Ranges : public std::vector<Range> {
 public:
  Ranges() = default;

  // Nothing when n equals the size; otherwise entries beyond n are dropped
  // and new entries are full, or empty when keepFull is false.
  void resize(unsigned n, bool keepFull);
  void setAllEmpty();
  void setAllFull();
  // No entry is proper (true for no entries).
  bool noneValid() const;
  bool anyValid() const { return !noneValid(); }
  bool operator==(const Ranges& other) const {
    if (size() != other.size()) return false;
    for (size_t i = 0; i < size(); ++i) {
      if ((*this)[i] != other[i]) return false;
    }
    return true;
  }
  bool operator!=(const Ranges& other) const { return !(*this == other); }
  // True when `other` has no entries; else every entry lies within other's.
  bool isWithin(const Ranges& other, bool unknownCovered, bool irrelevantCovered) const;
  // Mean of the entries' match degrees against other's (irrelevantCovered
  // true); 0.0 when there are no entries.
  double meanMatchDegree(const Ranges& other, bool unknownCovered) const;
  // The same with half the width that entry i measures a point outside it
  // against given by halfWidthOf(i) (Range::matchDegree with a width), a
  // std::optional<double>: an entry for which it gives none is left out of
  // the mean; 0.0 when every entry is.
  template <typename HalfWidthOf>
  double meanMatchDegree(const Ranges& other, bool unknownCovered, HalfWidthOf halfWidthOf) const;
  Ranges intersect(const Ranges& other) const;
  Ranges hull(const Ranges& other) const;
  void intersectWith(const Ranges& other);
  void extend(const Ranges& other);
};

// Defined here: run once per range of every intersection of complexes in
// star generation.
inline Range Range::intersect(const Range& other) const {
  // "N/A" and "?" are the markers with the largest lower bound.
  auto naOrUnknown = [](const Range& r) {
    return r.lower_ == kMax && (r.upper_ == -kMax || r.upper_ == kMax);
  };
  if (upper_ < other.lower_ || lower_ > other.upper_ || naOrUnknown(*this) ||
      naOrUnknown(other)) {
    Range result;
    result.setEmpty();
    return result;
  }
  return Range(std::max(lower_, other.lower_), std::min(upper_, other.upper_));
}

// Defined here: both run once per event and rule in every coverage count.
inline bool Range::isWithin(const Range& other, bool unknownCovered,
                            bool irrelevantCovered) const {
  if (!other.isValid()) return true;
  if (isUnknown()) return unknownCovered;
  if (isIrrelevant()) return irrelevantCovered;
  return !(upper_ > other.upper_ || lower_ < other.lower_);
}

// Defined here: trimming runs it once per covered positive and range.
inline void Range::extend(const Range& other) {
  if (other.isUnknown()) return;
  lower_ = lower_ < other.lower_ ? lower_ : other.lower_;
  upper_ = upper_ > other.upper_ ? upper_ : other.upper_;
}

// Defined here: the nearest-negative search of star generation runs them
// once per negative and range.
inline double Range::matchDegree(const Range& other, bool unknownCovered, bool irrelevantCovered,
                                 double halfWidth) const {
  if (other.lower_ != other.upper_) {
    return isWithin(other, unknownCovered, irrelevantCovered) ? 1.0 : 0.0;
  }
  // A range that is not a proper interval sets no condition: every value
  // matches it, the unknown one too.
  if (!isValid()) return 1.0;
  if (other.isUnknown()) return unknownCovered ? 1.0 : 0.0;
  return pointDegree(other.lower_, halfWidth);
}

inline double Range::pointDegree(double p, double halfWidth) const {
  if (lower_ == upper_) {
    const double q = lower_;
    if (p == q) return 1.0;
    if ((p < 0) != (q < 0) && p != 0 && q != 0) return 0.0;
    const double small = std::min(std::fabs(p), std::fabs(q));
    const double large = std::max(std::fabs(p), std::fabs(q));
    return large == 0 ? 0.0 : small / large;
  }
  if (lower_ <= p && p <= upper_) return 1.0;
  // An interval open towards one end of the number line is as wide as
  // numbers go and rates every point of ordinary size outside it close to
  // 1.0; its half width stays finite however far the other bound lies, and
  // so does the half distance of any point.
  //
  // This is the degree of the rule-level flexible match (a rule's degree is
  // the mean of these over the layout's ranges, beside the share of
  // matching values): it falls to 0.0 a whole width beyond the interval.
  const double halfDistance = p < lower_ ? halfDifference(lower_, p) : halfDifference(p, upper_);
  return linearFalloff(halfDistance, halfWidth, 1.0);
}

template <typename HalfWidthOf>
double Ranges::meanMatchDegree(const Ranges& other, bool unknownCovered,
                               HalfWidthOf halfWidthOf) const {
  double sum = 0.0;
  size_t counted = 0;
  for (size_t i = 0; i < size(); ++i) {
    const std::optional<double> halfWidth = halfWidthOf(i);
    if (!halfWidth) continue;
    sum += (*this)[i].matchDegree(other[i], unknownCovered, true, *halfWidth);
    ++counted;
  }
  if (counted == 0 || sum == 0.0) return 0.0;
  return sum / static_cast<double>(counted);
}

inline bool Ranges::isWithin(const Ranges& other, bool unknownCovered,
                             bool irrelevantCovered) const {
  if (other.empty()) return true;
  for (size_t i = 0; i < size(); ++i) {
    if (!(*this)[i].isWithin(other[i], unknownCovered, irrelevantCovered)) return false;
  }
  return true;
}

#endif  // KYRN_REPRESENTATION_RANGE_H_
