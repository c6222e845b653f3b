/*
 * Tests how the learner picks its thread count. A setting string and a hardware count give a
 * number, capped by the hardware count when that is known. An address-space limit allows one
 * thread per 64 MB, at least one. The three-argument form takes the smaller of the two, and the
 * no-argument form reads the live environment.
 */
#include "learner/LearningThreads.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <thread>

#include "tests/support/ThreadsSetting.h"

namespace {

// A value above a known hardware count is clamped to it, and with hardware 0 (unknown) it stands
// as given. Leading zeros parse ("007" gives 7). Signs, spaces, fractions, zero and values past
// unsigned fall back to the hardware count, or to 1 when that is 0.
TEST(LearningThreadsTest, APositiveIntegerSetsTheCountAnythingElseFallsBack) {
  const struct {
    const char* setting;
    unsigned hardware;
    unsigned threads;
  } cases[] = {
      {nullptr, 8, 8},
      {nullptr, 0, 1},  // hardware count not known
      {"1", 8, 1},
      {"6", 8, 6},
      {"007", 8, 7},
      // More than the machine has: as many as it has, when that is known.
      {"8", 2, 2},
      {"64", 8, 8},
      {"1000", 8, 8},
      {"4294967295", 8, 8},
      {"4294967295", 0, 4294967295u},
      // Not a positive integer: every hardware thread, without a word.
      {"", 8, 8},
      {"0", 8, 8},
      {"-2", 8, 8},
      {"+2", 8, 8},
      {" 2", 8, 8},
      {"2 ", 8, 8},
      {"2.5", 8, 8},
      {"two", 8, 8},
      {"4294967296", 8, 8},  // beyond unsigned
      {"99999999999999999999", 8, 8},
      {"0", 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(learningThreads(c.setting, c.hardware), c.threads)
        << (c.setting != nullptr ? c.setting : "(unset)");
  }
}

// The limit is divided by 64 MB, rounding down, with 1 as the least result. For example, 250 MB /
// 64 MB = 3.9, which gives 3. An unlimited UINT64_MAX saturates at UINT_MAX.
TEST(LearningThreadsTest, OneThreadForEach64MBOfAnAddressSpaceLimit) {
  constexpr std::uint64_t kMB = std::uint64_t{1} << 20;
  const struct {
    std::uint64_t limit;
    unsigned threads;
  } cases[] = {
      {0, 1},
      {50000 * 1024, 1},   // ulimit -v 50000
      {100000 * 1024, 1},  // ulimit -v 100000
      {128 * kMB - 1, 1},
      {128 * kMB, 2},
      {250 * kMB, 3},
      {512 * kMB, 8},
      {1024 * kMB, 16},
      {std::uint64_t{UINT_MAX} * 64 * kMB, UINT_MAX},
      {UINT64_MAX, UINT_MAX},  // no limit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(threadsWithinLimit(c.limit), c.threads) << c.limit;
  }
}

// For example, "1000" on 8 hardware threads asks for 8, while 250000 KB allows only 3, so the
// result is 3.
TEST(LearningThreadsTest, AnAddressSpaceLimitCapsWhatIsAsked) {
  constexpr std::uint64_t kKB = 1024;
  const struct {
    const char* setting;
    unsigned hardware;
    std::uint64_t limit;
    unsigned threads;
  } cases[] = {
      {"8", 8, 60000 * kKB, 1},  // ulimit -v 60000
      {"8", 2, 60000 * kKB, 1},
      {nullptr, 8, 100000 * kKB, 1},
      {"8", 8, 150000 * kKB, 2},
      {"1000", 8, 250000 * kKB, 3},
      {"2", 8, 250000 * kKB, 2},  // fewer asked than the limit allows
      {nullptr, 64, 1024 * 1024 * kKB, 16},
      {"8", 8, UINT64_MAX, 8},  // no limit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(learningThreads(c.setting, c.hardware, c.limit), c.threads)
        << (c.setting != nullptr ? c.setting : "(unset)") << ", " << c.limit;
  }
}

TEST(LearningThreadsTest, ReadsTheEnvironment) {
  {
    const ThreadsSetting one("1");
    EXPECT_EQ(learningThreads(), 1u);
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  // "3" is checked only with at least three hardware threads, because a larger setting would be
  // clamped to the hardware count.
  if (hardware >= 3) {
    const ThreadsSetting three("3");
    EXPECT_EQ(learningThreads(), 3u);
  }
  const ThreadsSetting unset(nullptr);
  // Unset falls back to the hardware count, or to 1 when the hardware count is unknown (0).
  EXPECT_EQ(learningThreads(), hardware > 0 ? hardware : 1u);
}

}  // namespace
