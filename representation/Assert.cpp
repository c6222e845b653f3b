/*
 * Reports a failed KY_ASSERT after flushing stdout, so earlier output comes first, then aborts.
 */
#include "representation/Assert.h"

#include <cstdio>
#include <cstdlib>

void assertionFailed(const char* expression, const char* file, int line) {
  std::fflush(stdout);
  std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
  std::fflush(stderr);
  std::abort();
}
