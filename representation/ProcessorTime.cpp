/*
 * Reads the thread's processor clock where the system defines one, falling back to std::clock when
 * it is absent or the call fails.
 */
#include "representation/ProcessorTime.h"

#include <ctime>

double threadProcessorMilliseconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec now;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0) {
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
  }
#endif
  return static_cast<double>(std::clock()) * 1000.0 / static_cast<double>(CLOCKS_PER_SEC);
}
