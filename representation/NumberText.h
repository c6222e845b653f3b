// The texts of numbers: how the input language reads one, and how a report
// writes one so that it reads back.
//
// A report is read again as input (a report given back with -t), so a
// number it writes must read back as a number, and the settings and bounds
// that decide which events a rule or a test selects must read back as
// themselves, or at least on their own side of what they keep out.
//
// Where each kind of number is written, and by what:
//   bounds of a learnt numeric condition   lowerBoundText, upperBoundText,
//                                          intervalTexts (BoundText.h)
//   bounds read from the input (given)     selfReadingText, through the same
//                                          functions (GivenBounds.h)
//   a run's and a test's reals, a LEF      selfReadingText (KyRunPrint.cpp,
//   criterion's tolerance                  ProblemSections.cpp, LEFCriterion.cpp)
//   bounds and cut points of a continuous  selfReadingText (Domain.cpp)
//   or discretized domain
//   integers: an integer domain's bounds,  wholeNumberText
//   a condition's bounds on an integer
//   attribute, an integer event value
//   ends of a discretized interval         Domain::getIntervalLowName and
//                                          getIntervalHighName: "%f"
//                                          (formatFixed, Format.h), more
//                                          decimals where the interval needs
//   a rule's figures q, eq and s           readableText (Rule.cpp)
//   value names and keys made of numbers   formatFixed, formatKeyNumber
//                                          (Format.h)
#ifndef KYRN_REPRESENTATION_NUMBERTEXT_H_
#define KYRN_REPRESENTATION_NUMBERTEXT_H_

#include <cstddef>
#include <limits>
#include <ostream>
#include <string>

// At this many significant digits every double reads back as itself.
constexpr int kExactDigits = std::numeric_limits<double>::max_digits10;

// What the input language reads for the text of a number.
struct NumberReading {
  // False for a magnitude beyond 1.798e308, the largest double as a report
  // writes it at 4 significant digits: "out of the number range".
  bool inRange;
  // True when the text denotes a whole number ("8e1", "250e-1", "3.0"
  // and zero are whole; "25e-1" is not), decided from the text, not from the
  // rounded double.
  bool whole;
  // The nearest double. A magnitude beyond the largest double but not
  // beyond 1.798e308 reads as the largest double with its sign; beyond
  // that (inRange false) the value is infinite.
  double value;
};

// Reads the `length` characters at `text` (which need not end there): an
// optional "-", digits with at most one ".", then optionally "e" or "E", an
// optional sign and digits. Reads no character beyond text + length.
NumberReading readNumberText(const char* text, std::size_t length);
NumberReading readNumberText(const std::string& text);

// The text `format` writes for `value` at `digits` significant digits, in
// the format's notation (flags, width and fill taken from it).
std::string numberTextAt(const std::ostream& format, double value, std::streamsize digits);

// True when `format` writes what "%.*g" writes (the general notation, no
// flag that changes it, no field width), so that its texts of `value` at 1
// to kRoundedDigitsMost significant digits are those DecimalDigits.h makes:
// the format's precision lies in that span, and `value` is zero or of a
// magnitude from 1e-300 to below 1e300 (never subnormal, and no rounded text
// passes the largest double).
bool writesDecimalDigits(const std::ostream& format, double value);

// The text of `value` with the fewest significant digits, from the format's
// precision up, that reads back as `value` itself: 0.87504 as "0.87504"
// where the format's precision is 4, 0.875 as "0.875". At 17 digits every
// finite double does. Minus zero is "0": no condition or setting tells it
// from zero, and the input language reads "-0" as zero.
std::string selfReadingText(const std::ostream& format, double value);

// The text of `value` at the format's precision, unless that text does not
// read back as a number (a magnitude near the largest double, whose text
// rounds up past 1.798e308): then with the fewest more digits that do.
std::string readableText(const std::ostream& format, double value);

// The text of `value`, a whole number, in whole digits: no exponent, no
// decimal point ("1200000", "-3000000000"), so that it reads back as an
// integer wherever one is read, as `value` itself. The bounds of an integer
// domain and of a condition on an integer attribute, and an integer
// attribute's values, are written so. Minus zero is "0".
std::string wholeNumberText(double value);

#endif  // KYRN_REPRESENTATION_NUMBERTEXT_H_
