#include "learner/AddressSpaceLimit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

constexpr std::uint64_t kMB = std::uint64_t{1} << 20;

TEST(AddressSpaceLimitTest, OneArenaBeyondTheMainOneForEach512MBOfTheLimit) {
  const struct {
    std::uint64_t limit;
    int arenas;
  } cases[] = {
      {0, 1},
      {20000 * 1024, 1},   // ulimit -v 20000
      {100000 * 1024, 1},  // ulimit -v 100000
      {250 * kMB, 1},
      {512 * kMB - 1, 1},
      {512 * kMB, 2},
      {1024 * kMB, 3},
      {4096 * kMB, 9},
      {64 * 1024 * kMB, 129},
      // Far beyond any number of threads: as many as the allocator takes.
      {(std::uint64_t{INT_MAX} - 2) * 512 * kMB, INT_MAX - 1},
      {(std::uint64_t{INT_MAX} - 1) * 512 * kMB, INT_MAX},
      {UINT64_MAX, INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(allocationArenaCap(c.limit), c.arenas) << c.limit;
  }
}

}  // namespace
