// The values of the scanner's number tokens, read from their text exactly as
// written: "8e1" is 80, "25e-1" is 2.5, "3000000000" is three thousand
// million. A magnitude beyond the largest double, 1.7976931348623157e308, but
// not beyond 1.798e308 (the largest double as a report writes it, with 4
// significant digits) reads as the largest double with its sign, so that a
// report reads back; a larger magnitude is NUMBER_OVERFLOW. The readers take
// exactly `length` characters: the text need not end there.
#ifndef KYRN_INPUT_NUMBERTOKEN_H_
#define KYRN_INPUT_NUMBERTOKEN_H_

#include <cstddef>
#include <cstdint>

// What the text of a number denotes.
enum NumberKind {
  NUMBER_INTEGER = 0,  // a whole number within the 32-bit signed range
  NUMBER_WIDE_INTEGER,  // a whole number beyond the 32-bit signed range
  NUMBER_FRACTION,      // a number with a fractional part
  NUMBER_OVERFLOW       // a number too large for a double (see the top)
};

// The value of a number token.
struct NumberValue {
  NumberKind kind;
  // The nearest double; not meaningful for NUMBER_OVERFLOW.
  double value;
  // The value itself for NUMBER_INTEGER, 0 otherwise.
  int32_t integer;
  // The text denotes a whole number, decided from the text: "10.0" and
  // "1.0e1" do; "1.0000000000000001" and "1e-400" do not, although their
  // doubles (1 and 0) are whole.
  bool wholeText;
};

// Reads the text of an integer-form token: an optional "-", at least one
// digit, then optionally "e" or "E", an optional sign and at least one digit.
// The exponent scales the digits ("8e1" is 80, "-12E+2" is -1200); whether
// the result is whole is decided from the text, not from the rounded double
// ("25e-1" is a fraction, "250e-1" the integer 25).
NumberValue readIntegerToken(const char* text, std::size_t length);

// Reads the text of a decimal token (one with a "."): NUMBER_FRACTION with
// the standard conversion of the whole text (wholeText tells whether the
// text denotes a whole number, "3.0" or "2.50e1"), or NUMBER_OVERFLOW when its
// magnitude is too large (above). A magnitude too small for a double reads
// as the nearest double (0 or a subnormal), as the standard conversion gives
// it.
NumberValue readDecimalToken(const char* text, std::size_t length);

#endif  // KYRN_INPUT_NUMBERTOKEN_H_
