#include "learner/AddressSpaceLimit.h"

#include <sys/resource.h>

#include <climits>
#include <cstdlib>  // brings in __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// What the GNU C library reserves for each arena beyond the main one: a heap
// of 64 MB on a 64-bit system (for a moment twice that, to align it). On a
// 32-bit system its heaps are smaller, and the cap computed with this
// figure only lower than it need be.
constexpr std::uint64_t kArenaReservation = std::uint64_t{64} << 20;

// The arenas beyond the main one reserve at most one part in this many of
// the limit.
constexpr std::uint64_t kArenaShare = 8;

}  // namespace

std::uint64_t addressSpaceLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
  return limit.rlim_cur;
}

int allocationArenaCap(std::uint64_t limit) {
  const std::uint64_t extra = limit / (kArenaReservation * kArenaShare);
  return extra < INT_MAX ? static_cast<int>(extra) + 1 : INT_MAX;
}

void capAllocationArenas() {
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
  const std::uint64_t limit = addressSpaceLimit();
  if (limit != UINT64_MAX) ::mallopt(M_ARENA_MAX, allocationArenaCap(limit));
#endif
}
