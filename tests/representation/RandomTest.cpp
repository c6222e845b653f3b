/*
 * Checks two per-thread generators: a seeded one (setRandomSeed, randomDraw, randomBelow,
 * randomUnit) and a shuffle one (resetShuffleGenerator, randomShuffle, skipShuffle,
 * shuffleDrawUpTo) that ignores the seed. RandomState holds both, and randomState/setRandomState
 * move it. Each test seeds or resets before it draws, because state left by earlier draws on the
 * thread would otherwise shift every expected value.
 */
#include "representation/Random.h"

#include <gtest/gtest.h>

#include <list>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(RandomTest, FixedSeedGivesFixedDraws) {
  // The generator is part of the output format: these constants pin it.
  setRandomSeed(1);
  EXPECT_EQ(randomDraw(), 16838u);
  EXPECT_EQ(randomDraw(), 5758u);
  EXPECT_EQ(randomDraw(), 10113u);
  setRandomSeed(975313573u);
  const unsigned a = randomDraw();
  const unsigned b = randomDraw();
  setRandomSeed(975313573u);
  EXPECT_EQ(randomDraw(), a);
  EXPECT_EQ(randomDraw(), b);
}

// A bound of 0 returns 0 without advancing the generator, so the next draw is still the first one
// after reseeding.
TEST(RandomTest, BelowZeroMakesNoDraw) {
  setRandomSeed(42);
  const unsigned first = randomDraw();
  setRandomSeed(42);
  EXPECT_EQ(randomBelow(0), 0u);
  EXPECT_EQ(randomDraw(), first);
}

// Unlike a bound of 0, a bound of 1 consumes one draw even though its result can only be 0, so the
// next draw is the sequence's second.
TEST(RandomTest, BelowOneConsumesADraw) {
  setRandomSeed(42);
  randomDraw();
  const unsigned second = randomDraw();
  setRandomSeed(42);
  EXPECT_EQ(randomBelow(1), 0u);
  EXPECT_EQ(randomDraw(), second);
}

TEST(RandomTest, DrawsCoverTheFifteenBitRange) {
  setRandomSeed(7);
  unsigned low = kRandomMax, high = 0;
  bool sawOne = false;
  // 2^20 draws, enough to reach both ends of the range from seed 7.
  for (int i = 0; i < 1 << 20; ++i) {
    const unsigned r = randomDraw();
    ASSERT_LE(r, kRandomMax);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  EXPECT_EQ(low, 0u);
  EXPECT_EQ(high, kRandomMax);
  // randomUnit reaches exactly 1.0 on the draw 32767.
  setRandomSeed(7);
  // The loop stops at the first exact 1.0, so the bound is only a cap on a failing run.
  for (int i = 0; i < 1 << 20 && !sawOne; ++i) sawOne = randomUnit() == 1.0L;
  EXPECT_TRUE(sawOne);
  setRandomSeed(3);
  // A bound above kRandomMax still yields at most kRandomMax.
  for (int i = 0; i < 1000; ++i) EXPECT_LE(randomBelow(100000), kRandomMax);
}

// Two different seeds between the same resets give equal shuffles. The comparison with the sorted
// order rules out a shuffle that changes nothing.
TEST(RandomTest, ShuffleIgnoresTheSeedAndIsAPermutation) {
  std::vector<int> a(50), b(50);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  resetShuffleGenerator();
  setRandomSeed(1);
  randomShuffle(a.begin(), a.end());
  resetShuffleGenerator();
  setRandomSeed(999);
  randomShuffle(b.begin(), b.end());
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 50u);
  std::vector<int> sorted(50);
  std::iota(sorted.begin(), sorted.end(), 0);
  EXPECT_NE(a, sorted);

  // A list shuffles the same way as a vector.
  std::list<int> l(50);
  std::iota(l.begin(), l.end(), 0);
  // Resetting again replays the same shuffle draws, now over list iterators.
  resetShuffleGenerator();
  randomShuffle(l.begin(), l.end());
  EXPECT_EQ(std::vector<int>(l.begin(), l.end()), a);
}

TEST(RandomTest, SkipShuffleLeavesTheShuffleGeneratorWhereAShuffleDoes) {
  // Sizes 0 and 1 and a large one cover the edge cases as well as many draws.
  for (size_t n : {0, 1, 2, 7, 50, 40000}) {
    std::vector<int> events(n);
    resetShuffleGenerator();
    randomShuffle(events.begin(), events.end());
    const RandomState shuffled = randomState();
    resetShuffleGenerator();
    skipShuffle(n);
    EXPECT_EQ(randomState(), shuffled) << n;
  }
}

TEST(RandomTest, ShuffleReachesPositionsBeyond32768) {
  resetShuffleGenerator();
  uint64_t largest = 0;
  // Draws up to 1000000 go past the 15-bit limit of randomDraw.
  for (int i = 0; i < 1000; ++i) largest = std::max(largest, shuffleDrawUpTo(1000000));
  EXPECT_GT(largest, 900000u);
  EXPECT_EQ(shuffleDrawUpTo(0), 0u);
}

// Draws of both generators: three seeded, two shuffle draws.
std::vector<uint64_t> draws() {
  // Mixes both generators, so equal results show that both states match.
  std::vector<uint64_t> values;
  for (int i = 0; i < 3; ++i) values.push_back(randomDraw());
  for (int i = 0; i < 2; ++i) values.push_back(shuffleDrawUpTo(1000000));
  return values;
}

TEST(RandomTest, EveryThreadHasItsOwnGeneratorsAndAStateMovesBetweenThreads) {
  // A new thread starts from the initial states, whatever this one did.
  setRandomSeed(1);
  resetShuffleGenerator();
  const std::vector<uint64_t> initial = draws();
  setRandomSeed(4711);
  std::vector<uint64_t> onNewThread;
  std::thread([&onNewThread] { onNewThread = draws(); }).join();
  // A new thread's draws equal those after setRandomSeed(1) and a reset, whatever seed this thread
  // set.
  EXPECT_EQ(onNewThread, initial);

  // The state taken here goes on there exactly as it would have here, and
  // draws there leave this thread's state alone.
  setRandomSeed(99);
  draws();
  const RandomState taken = randomState();
  const std::vector<uint64_t> here = draws();
  // This thread is set back to the taken state before the other thread runs, so the check that
  // follows shows the other thread's draws left this thread's state alone.
  setRandomState(taken);
  std::vector<uint64_t> there;
  RandomState left{};
  std::thread([&] {
    setRandomState(taken);
    there = draws();
    left = randomState();
  }).join();
  EXPECT_EQ(there, here);
  EXPECT_EQ(randomState(), taken);
  // Adopting the other thread's end state must equal running draws() here from the taken state.
  setRandomState(left);
  const RandomState end = randomState();
  setRandomState(taken);
  draws();
  EXPECT_EQ(randomState(), end);
}

}  // namespace
