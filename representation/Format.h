// The printf-style texts of numbers that become value names and keys. Each
// function returns a string of whatever length the number needs ("%f" of the
// largest double has over 300 characters).
#ifndef KYRN_REPRESENTATION_FORMAT_H_
#define KYRN_REPRESENTATION_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <string>

// "%f": fixed notation with six decimals, e.g. "2.500000".
std::string formatFixed(double value);
// "%.*f": fixed notation with `decimals` decimals.
std::string formatFixed(double value, int decimals);
// "%i": a signed decimal integer, e.g. "-3".
std::string formatInteger(int value);
// "%10.5f": five decimals, right-aligned in at least ten characters, e.g.
// "   2.50000" and " -12.50000".
std::string formatKeyNumber(double value);

// Room for the texts writeFixed and writeKeyNumber write.
constexpr size_t kFixedRoom = 32;
// Write formatFixed(value) / formatKeyNumber(value) to `out`, which has room
// for kFixedRoom characters, and return its length; return 0, writing
// nothing, for a value they leave to printf (not finite, or of magnitude
// 1e12 or more): the format functions give its text.
size_t writeFixed(double value, char* out);
size_t writeKeyNumber(double value, char* out);
// The magnitude of `value` in units of 10^-5 as writeKeyNumber rounds it
// (the digits it writes, without the point); false for a value it leaves
// to printf. Two values of the same sign have the same text exactly when
// their units are equal.
bool keyNumberUnits(double value, uint64_t& units);

#endif  // KYRN_REPRESENTATION_FORMAT_H_
