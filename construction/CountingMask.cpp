/*
 * Builds the mask of counted values over a layout's bit blocks, and counts the bits two vectors
 * share a 64-bit word at a time.
 */
#include "construction/CountingMask.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

BitVector countingMask(const AttributeCounting& counting, const SelectorPositions& layout) {
  BitVector mask(layout.getBitCount());
  const BitVector& values = counting.getValueSet();
  for (Attribute* counted : counting.getCountedAttributes()) {
    const auto entry = layout.find(counted);
    if (entry == layout.end() || entry->second.isContinuous) continue;
    const SelectorPosition& position = entry->second;
    // At most lastBit - firstBit bits are copied, also capped by the value set's size; for
    // example, firstBit 3, lastBit 7 and a 6-value set copy bits 3 to 6.
    const unsigned width = std::min(values.getSize(), position.lastBit - position.firstBit);
    for (unsigned i = 0; i < width; ++i) mask.putBit(position.firstBit + i, values.getBit(i));
  }
  return mask;
}

unsigned countCommonBits(const BitVector& a, const BitVector& b) {
  const unsigned words = std::min(a.getWordCount(), b.getWordCount());
  unsigned count = 0;
  for (unsigned w = 0; w < words; ++w) {
    uint64_t x;
    uint64_t y;
    // memcpy loads each 8-byte word with no alignment required of bytes().
    std::memcpy(&x, a.bytes() + 8 * w, sizeof x);
    std::memcpy(&y, b.bytes() + 8 * w, sizeof y);
    count += static_cast<unsigned>(__builtin_popcountll(x & y));
  }
  return count;
}
