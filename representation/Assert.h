// Assertions that stay active in every build type, release builds included.
//
// KY_ASSERT(expr) evaluates expr once; when it is false it prints the
// expression text and the source file to standard error and aborts.
#ifndef KYRN_REPRESENTATION_ASSERT_H_
#define KYRN_REPRESENTATION_ASSERT_H_

// Prints "Assertion failed: <expression>, file <file>, line <line>" on
// standard error and aborts the process.
[[noreturn]] void assertionFailed(const char* expression, const char* file, int line);

#define KY_ASSERT(expr) \
  ((expr) ? static_cast<void>(0) : ::assertionFailed(#expr, __FILE__, __LINE__))

#endif  // KYRN_REPRESENTATION_ASSERT_H_
