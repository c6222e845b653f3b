/*
 * Works out how many threads learn a group's runs: the count in KYRN_THREADS, checked digit by
 * digit and capped at the hardware threads, is then lowered to what the address-space limit allows
 * at 64 MB per thread.
 */
#include "learner/LearningThreads.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <thread>

#include "learner/AddressSpaceLimit.h"

namespace {

// The share of the address-space limit that allows one more thread.
constexpr std::uint64_t kLimitPerThread = std::uint64_t{64} << 20;

// The number `setting` asks for on a machine of `hardware` threads, without
// a limit (learningThreads).
unsigned askedThreads(const char* setting, unsigned hardware) {
  const unsigned fallback = hardware > 0 ? hardware : 1;
  if (setting == nullptr || *setting == '\0') return fallback;
  unsigned value = 0;
  for (const char* c = setting; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return fallback;
    const unsigned digit = static_cast<unsigned>(*c - '0');
    // Stops before value * 10 + digit would pass the unsigned maximum; such a setting falls back
    // like any other bad text.
    if (value > (std::numeric_limits<unsigned>::max() - digit) / 10) return fallback;
    value = value * 10 + digit;
  }
  if (value == 0) return fallback;
  // With hardware 0 (unknown) a positive value is kept as given; "16" on 8 hardware threads gives
  // 8.
  return hardware > 0 && value > hardware ? hardware : value;
}

}  // namespace

unsigned learningThreads() {
  return learningThreads(std::getenv("KYRN_THREADS"), std::thread::hardware_concurrency(),
                         addressSpaceLimit());
}

unsigned learningThreads(const char* setting, unsigned hardware, std::uint64_t limit) {
  return std::min(askedThreads(setting, hardware), threadsWithinLimit(limit));
}

unsigned threadsWithinLimit(std::uint64_t limit) {
  const std::uint64_t threads = limit / kLimitPerThread;
  if (threads < 1) return 1;
  // A 1 GB limit gives 16 threads; a count beyond the unsigned range is clamped to its maximum.
  return threads < std::numeric_limits<unsigned>::max()
             ? static_cast<unsigned>(threads)
             : std::numeric_limits<unsigned>::max();
}
