#include "learner/LearningThreads.h"

#include <cstdlib>
#include <limits>
#include <thread>

unsigned learningThreads() {
  return learningThreads(std::getenv("KYRN_THREADS"), std::thread::hardware_concurrency());
}

unsigned learningThreads(const char* setting, unsigned hardware) {
  const unsigned fallback = hardware > 0 ? hardware : 1;
  if (setting == nullptr || *setting == '\0') return fallback;
  unsigned value = 0;
  for (const char* c = setting; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return fallback;
    const unsigned digit = static_cast<unsigned>(*c - '0');
    if (value > (std::numeric_limits<unsigned>::max() - digit) / 10) return fallback;
    value = value * 10 + digit;
  }
  if (value == 0) return fallback;
  return hardware > 0 && value > hardware ? hardware : value;
}
