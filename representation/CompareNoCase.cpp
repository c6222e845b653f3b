#include "representation/CompareNoCase.h"

#include <cctype>

int compareNoCase(const std::string& a, const std::string& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // toupper takes an unsigned char value: a negative char would be undefined.
    const int ca = std::toupper(static_cast<unsigned char>(a[i]));
    const int cb = std::toupper(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}
