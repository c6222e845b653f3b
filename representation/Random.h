// The two random generators of the system.
//
// The seeded generator serves every draw of learning, sampling and
// construction. It is our own portable 15-bit linear congruential generator,
// so a given seed gives the same sequence on every machine:
//   state = state * 1103515245 + 12345 (mod 2^32), draw = (state >> 16) & 0x7FFF.
//
// The shuffle generator serves only randomShuffle. It is a separate 64-bit
// generator with a fixed initial state that setRandomSeed never touches, so
// shuffles do not follow the seeds; it can reach every position of sets
// larger than 32768.
//
// Every thread has its own pair of generators, which start from the same
// initial states (seeded state 1, the shuffle generator's fixed state).
// Concurrent learning hands a run's state from the thread that prepared the
// run to the one that learns it (randomState, setRandomState), so that each
// run draws exactly the numbers it draws in a sequential program.
#ifndef KYRN_REPRESENTATION_RANDOM_H_
#define KYRN_REPRESENTATION_RANDOM_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

// The states of both generators of a thread.
struct RandomState {
  uint32_t seeded;
  uint64_t shuffle;
};

inline bool operator==(const RandomState& a, const RandomState& b) {
  return a.seeded == b.seeded && a.shuffle == b.shuffle;
}
inline bool operator!=(const RandomState& a, const RandomState& b) { return !(a == b); }

// The calling thread's states, and their replacement.
RandomState randomState();
void setRandomState(const RandomState& state);

// Largest value one draw of the seeded generator can give.
constexpr unsigned kRandomMax = 32767;

// Seeds the calling thread's seeded generator: its state becomes `seed`.
void setRandomSeed(unsigned seed);

// One draw of the seeded generator, in [0, kRandomMax].
unsigned randomDraw();

// An integer in [0, n): one draw r and r mod n. Returns 0 without drawing when
// n is 0. For n above 32768 the result never exceeds 32767.
unsigned randomBelow(unsigned n);

// A real in [0, 1], both ends reachable: one draw r and r / 32767.
long double randomUnit();

// An integer uniform in [0, bound] from the shuffle generator.
uint64_t shuffleDrawUpTo(uint64_t bound);

// Puts the state of the calling thread's shuffle generator back to its fixed
// initial value. Only tests call it, to make a shuffle independent of those
// before it.
void resetShuffleGenerator();

// Shuffles [first, last): for i = 1 .. n-1 swaps element i with a position
// drawn uniformly in 0 .. i from the shuffle generator. Works on random-access
// and on bidirectional sequences (the latter through an index walk).
template <typename RandomIt>
void randomShuffle(RandomIt first, RandomIt last) {
  const auto n = std::distance(first, last);
  for (decltype(+n) i = 1; i < n; ++i) {
    const auto j = static_cast<decltype(+n)>(shuffleDrawUpTo(static_cast<uint64_t>(i)));
    using std::swap;
    swap(*std::next(first, i), *std::next(first, j));
  }
}

// Makes the draws randomShuffle makes for a sequence of n elements, moving
// nothing: the shuffle generator ends where that shuffle would leave it.
inline void skipShuffle(size_t n) {
  for (size_t i = 1; i < n; ++i) shuffleDrawUpTo(static_cast<uint64_t>(i));
}

#endif  // KYRN_REPRESENTATION_RANDOM_H_
