// The printf-style texts of numbers that become value names and keys. Each
// function returns a string of whatever length the number needs ("%f" of the
// largest double has over 300 characters).
#ifndef KYRN_REPRESENTATION_FORMAT_H_
#define KYRN_REPRESENTATION_FORMAT_H_

#include <string>

// "%f": fixed notation with six decimals, e.g. "2.500000".
std::string formatFixed(double value);
// Appends formatFixed(value) to `text`.
void appendFixed(double value, std::string& text);
// "%i": a signed decimal integer, e.g. "-3".
std::string formatInteger(int value);
// "%10.5f": five decimals, right-aligned in at least ten characters, e.g.
// "   2.50000" and " -12.50000".
std::string formatKeyNumber(double value);
// Appends formatKeyNumber(value) to `text`.
void appendKeyNumber(double value, std::string& text);

#endif  // KYRN_REPRESENTATION_FORMAT_H_
