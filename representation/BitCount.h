// The set bits of a word, counted inline: without a hardware instruction for
// it in the build's target (plain x86-64), __builtin_popcountll is a library
// call.
#ifndef KYRN_REPRESENTATION_BITCOUNT_H_
#define KYRN_REPRESENTATION_BITCOUNT_H_

#include <cstdint>

inline unsigned bitCount(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
  return static_cast<unsigned>((x * 0x0101010101010101ull) >> 56);
}

#endif  // KYRN_REPRESENTATION_BITCOUNT_H_
