// The texts of the bounds of a numeric condition, as a report writes them.
//
// A report's rule is what a user reads and what a report given back tests,
// so the condition it writes must admit everything the learnt condition
// admits, and no more than what lies less than Range::kSeparation beyond it:
// learning puts a bound that distance beside the value it keeps out (a lower
// bound above it, an upper one below), so a text that reads back that far
// out admits the value the condition excluded. A bound is therefore written
// in the stream's notation with the fewest significant digits, from the
// stream's precision up, whose text reads back on the bound or outside it
// (below a lower bound, above an upper one) and less than kSeparation beyond
// it. At each number of digits the text rounded to nearest is tried first,
// then the one rounded outward: 8.0001 as a lower bound is written 8.0001,
// 1235.6 as "1235.6", an upper bound 12343.9999 as "12343.9999" (never
// "1.234e+04", which lies inside). Where kSeparation is below the resolution
// of the number (1.7658e+18), only the bound itself reads back so: it is
// written with the digits that read back as itself. A bound whose text at
// the stream's precision already does all this is written as before.
//
// A bound read from the input (GivenBounds.h) has no such margin: it is
// written with the fewest significant digits, from the stream's precision
// up, that read back as the bound itself, so that a report read back and
// written again restates it unchanged, round after round.
#ifndef KYRN_REPRESENTATION_BOUNDTEXT_H_
#define KYRN_REPRESENTATION_BOUNDTEXT_H_

#include <ostream>
#include <string>

// The text of a lower bound (">=" bound); `format` gives the notation and
// the least precision.
std::string lowerBoundText(const std::ostream& format, double bound);
// The text of an upper bound ("<=" bound).
std::string upperBoundText(const std::ostream& format, double bound);

// The texts of both ends of a closed interval.
struct IntervalTexts {
  std::string lower;
  std::string upper;
};

// The texts of the interval [lower, upper]: each end as written alone. Both
// read back outside the interval, so two ends never pass each other and a
// narrow interval never collapses. A point (lower == upper) is written as
// the one text with the fewest digits that reads back as itself, in both
// fields.
IntervalTexts intervalTexts(const std::ostream& format, double lower, double upper);

// A bound of a condition on an integer attribute as a report writes it,
// rounded inward: a lower bound up, an upper one down; zero is 0, never -0
// (rounding -0.5 up gives minus zero). A condition whose lower bound so
// rounded lies above its upper one holds no integer ([n = 5.5] is written
// 6..5).
double integerBound(double bound, bool lower);

#endif  // KYRN_REPRESENTATION_BOUNDTEXT_H_
