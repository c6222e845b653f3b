// A weighted sum of values that cannot overflow, for the rare means whose
// plain sum does: values near the largest double add up past it (to
// infinity, or with both signs to "not a number") although their mean lies
// within the doubles.
//
//   double sum = 0.0;                       // the plain sum, kept as it is
//   for (...) sum += weight * value;
//   double mean = sum / total;
//   if (!std::isfinite(mean)) {             // only then
//     ScaledSum scaled;
//     for (...) scaled.add(value, weight);
//     mean = scaled.meanOver(total);
//   }
#ifndef KYRN_REPRESENTATION_SCALEDSUM_H_
#define KYRN_REPRESENTATION_SCALEDSUM_H_

class ScaledSum {
 public:
  ScaledSum() = default;

  // Adds value x weight, each value scaled down by 2^64 first. Terms of any
  // finite values add up without overflow, however many there are, as long
  // as their weights add up to at most 2^62 in magnitude (kyrn's, event
  // weights below 2^32, reach that only past 2^30 events): a term is at
  // most the largest double times 2^-64 times its weight, and rounding a
  // partial sum errs by at most the term just added, so the sum stays
  // within twice the terms' magnitudes added up: about half the largest
  // double at most. The scaling is exact for values above 2^-958 in
  // magnitude, so every term and partial sum rounds as the plain sum's
  // would (smaller values lose their last bits, which no sum near the
  // largest double keeps anyway).
  void add(double value, double weight) { scaled_ += value * kScale * weight; }

  // The sum divided by `total` (> 0, the summed weights): the same double
  // as the plain sum over `total` wherever that is finite, and the largest
  // double with its sign where rounding takes it beyond.
  double meanOver(double total) const;

 private:
  static constexpr double kScale = 0x1p-64;
  double scaled_ = 0.0;
};

#endif  // KYRN_REPRESENTATION_SCALEDSUM_H_
