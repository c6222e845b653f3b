#include "representation/Format.h"

#include <cstdio>
#include <vector>

namespace {

// Formats one number with a literal format: measures the text first, then
// writes it into a buffer of exactly that size.
template <typename T>
std::string formatWith(const char* format, T value) {
  const int length = std::snprintf(nullptr, 0, format, value);
  if (length <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), format, value);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

}  // namespace

std::string formatFixed(double value) { return formatWith("%f", value); }

std::string formatInteger(int value) { return formatWith("%i", value); }

std::string formatKeyNumber(double value) { return formatWith("%10.5f", value); }
