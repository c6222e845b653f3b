// The texts of the bounds of a numeric condition, as a report writes them.
//
// Learning puts a bound Range::kSeparation beside the value it keeps out (a
// lower bound above it, an upper one below), and at the 4 significant
// digits of a report such a bound lands on that value: 8.0001 is written 8,
// which read back admits the 8 the condition excluded. So a bound is written
// in the stream's general notation with the fewest significant digits, from
// the stream's precision up, whose text reads back less than kSeparation
// outside the bound (below a lower bound, above an upper one): 8.0001 as
// 8.0001. A bound whose text at the stream's precision already does so is
// written as before.
#ifndef KYRN_REPRESENTATION_BOUNDTEXT_H_
#define KYRN_REPRESENTATION_BOUNDTEXT_H_

#include <ostream>
#include <string>

// The text of a lower bound (">=" bound) written alone; `format` gives the
// notation and the least precision.
std::string lowerBoundText(const std::ostream& format, double bound);
// The text of an upper bound ("<=" bound) written alone.
std::string upperBoundText(const std::ostream& format, double bound);

// The texts of both ends of a closed interval.
struct IntervalTexts {
  std::string lower;
  std::string upper;
};

// The texts of the interval [lower, upper]: each end as written alone,
// unless an end that took more digits then reads back past the other one,
// written at fewer (a narrow interval); then both ends with the fewest
// digits at which each reads back as itself, which keeps their order.
IntervalTexts intervalTexts(const std::ostream& format, double lower, double upper);

// The number the input language reads for a text written here: the nearest
// double, the largest double for a text beyond it (a report's 1.798e+308).
double readBoundText(const std::string& text);

// A bound of a condition on an integer attribute as a report writes it,
// rounded inward: a lower bound up, an upper one down; zero is 0, never -0
// (rounding -0.5 up gives minus zero). A condition whose lower bound so
// rounded lies above its upper one holds no integer ([n = 5.5] is written
// 6..5).
double integerBound(double bound, bool lower);

#endif  // KYRN_REPRESENTATION_BOUNDTEXT_H_
