#include "representation/Random.h"

namespace {

constexpr uint64_t kShuffleInitialState = 0x853C49E6748FEA9BULL;

// Each thread's generators.
thread_local uint32_t seeded_state = 1;
thread_local uint64_t shuffle_state = kShuffleInitialState;

// splitmix64: a full-period 64-bit generator with good statistical quality.
uint64_t nextShuffleWord() {
  uint64_t z = (shuffle_state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

RandomState randomState() { return RandomState{seeded_state, shuffle_state}; }

void setRandomState(const RandomState& state) {
  seeded_state = state.seeded;
  shuffle_state = state.shuffle;
}

void setRandomSeed(unsigned seed) { seeded_state = static_cast<uint32_t>(seed); }

unsigned randomDraw() {
  seeded_state = seeded_state * 1103515245u + 12345u;
  return (seeded_state >> 16) & 0x7FFFu;
}

unsigned randomBelow(unsigned n) {
  if (n == 0) return 0;
  return randomDraw() % n;
}

long double randomUnit() {
  return static_cast<long double>(randomDraw()) * (1.0L / static_cast<long double>(kRandomMax));
}

uint64_t shuffleDrawUpTo(uint64_t bound) {
  if (bound == UINT64_MAX) return nextShuffleWord();
  const uint64_t range = bound + 1;
  // Rejection sampling: draws at or above the largest multiple of range are
  // discarded, so every value in [0, bound] is equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t word;
  do {
    word = nextShuffleWord();
  } while (word >= limit);
  return word % range;
}

void resetShuffleGenerator() { shuffle_state = kShuffleInitialState; }
