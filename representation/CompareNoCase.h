// Case-insensitive comparison used by all keyword and name matching.
#ifndef KYRN_REPRESENTATION_COMPARENOCASE_H_
#define KYRN_REPRESENTATION_COMPARENOCASE_H_

#include <string>

// Returns 0 when a and b are equal without regard to letter case. Otherwise
// the first differing (upper-cased) character decides: -1 when a's is the
// smaller code, +1 when it is the larger. When one string is a prefix of the
// other the result is a.size() - b.size().
int compareNoCase(const std::string& a, const std::string& b);

#endif  // KYRN_REPRESENTATION_COMPARENOCASE_H_
