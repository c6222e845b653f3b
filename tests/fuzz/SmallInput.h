// What both fuzz targets take: inputs that stay cheap to run.
#ifndef KYRN_TESTS_FUZZ_SMALLINPUT_H_
#define KYRN_TESTS_FUZZ_SMALLINPUT_H_

#include <cstddef>
#include <cstdint>

// False when the input holds a whole number (as the scanner reads it, "9e8"
// included) between kMaxCount and the 32-bit limit. Such a number is a valid
// count of values (of a domain, of folds, of a star's rules), and a problem
// of a billion values only takes time and memory without reaching more code.
bool isSmallInput(const uint8_t* data, std::size_t size);

// The largest count a fuzz input may hold.
constexpr double kMaxCount = 1000;

#endif  // KYRN_TESTS_FUZZ_SMALLINPUT_H_
