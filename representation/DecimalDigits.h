// The significant digits of a double as "%.*e" rounds them, and the text
// "%.*g" writes for them, made without printf and without reading text back.
//
// A report tries each bound it writes at several numbers of significant
// digits, reading every text back (BoundText.h); made with snprintf and
// strtod, that costs more than learning the rules of a large problem. Here
// the shortest digits that read back as the double are made once
// (std::to_chars) and rounded as an integer to fewer digits. Rounding those
// digits gives what rounding the double itself gives, except where they end
// in a 5 just past the digits kept: the double may lie on either side of
// that tie, or on it, and is rounded itself. At 15 digits or fewer, more
// digits than the shortest are those digits followed by zeros: every
// decimal of 15 significant digits reads back as a double that prints as it.
#ifndef KYRN_REPRESENTATION_DECIMALDIGITS_H_
#define KYRN_REPRESENTATION_DECIMALDIGITS_H_

#include <cstdint>
#include <string>

// The number (-1)^negative x digits x 10^exponent, written with `count`
// significant digits: digits lies in [10^(count-1), 10^count), or is 0 for
// zero.
struct Decimal {
  bool negative = false;
  uint64_t digits = 0;
  int count = 1;
  int exponent = 0;
};

// The most significant digits DecimalDigits rounds to.
constexpr int kRoundedDigitsMost = 15;

// The decimal digits of one finite double.
class DecimalDigits {
 public:
  explicit DecimalDigits(double value);

  // The fewest significant digits that read back as the value; of those,
  // the ones nearest to it. Zero is 0 digits at count 1, with its sign.
  const Decimal& shortest() const { return shortest_; }

  // The digits "%.*e" writes for the value at `count` significant digits,
  // 1 to kRoundedDigitsMost.
  Decimal roundedTo(int count) const;

 private:
  double value_;
  Decimal shortest_;
};

// The decimal of the same count of digits next to `decimal`, which is not
// zero, away from zero or toward it, into the next power of ten where the
// digits run over (9.999e2 away from zero is 1.000e3, 1.000e3 toward zero is
// 9.999e2).
Decimal nextDecimal(const Decimal& decimal, bool awayFromZero);

// The double nearest to `decimal`, as strtod reads its text. `decimal` has
// at most kRoundedDigitsMost digits, as roundedTo and nextDecimal make it:
// so many digits are an exact double.
double decimalValue(const Decimal& decimal);

// The text "%.*g" writes at `decimal.count` digits for a number whose "%.*e"
// digits at that count are `decimal`'s: fixed notation for a power of ten
// from -4 to below the count, the exponent form otherwise, trailing zeros
// and a trailing point removed ("0.0001234", "1.234e+04", "-7").
std::string generalText(const Decimal& decimal);

#endif  // KYRN_REPRESENTATION_DECIMALDIGITS_H_
