// Helpers on one discrete attribute's block of a complex or event. The value
// bits are firstBit .. lastBit - 1; a domain of size 0 has none, so every
// helper checks for an empty span before it forms lastBit - 1.
#ifndef KYRN_REPRESENTATION_SELECTORBLOCK_H_
#define KYRN_REPRESENTATION_SELECTORBLOCK_H_

#include "representation/BitVector.h"
#include "representation/Domain.h"
#include "representation/SelectorPositions.h"

// Number of set value bits.
inline unsigned countValueBits(const BitVector& bits, const SelectorPosition& pos) {
  return pos.firstBit < pos.lastBit ? bits.countBits(pos.firstBit, pos.lastBit - 1) : 0;
}

// Some value bit is set / every value bit is set (true for no value bits).
inline bool anyValueBit(const BitVector& bits, const SelectorPosition& pos) {
  return pos.firstBit < pos.lastBit && bits.anySet(pos.firstBit, pos.lastBit - 1);
}
inline bool allValueBits(const BitVector& bits, const SelectorPosition& pos) {
  return pos.firstBit >= pos.lastBit || bits.allSet(pos.firstBit, pos.lastBit - 1);
}

// Some value bits set and some clear: the attribute carries a selector.
inline bool mixedValueBits(const BitVector& bits, const SelectorPosition& pos) {
  return pos.firstBit < pos.lastBit && bits.isMixed(pos.firstBit, pos.lastBit - 1);
}

// No bit of the block is set, the unknown bit included.
inline bool blockClear(const BitVector& bits, const SelectorPosition& pos) {
  return bits.noneSet(pos.firstBit, pos.lastBit);
}

// Index, counted from firstBit, of the first set bit of the block (the
// unknown bit included); -1 when none is set.
inline int firstSetIndex(const BitVector& bits, const SelectorPosition& pos) {
  for (unsigned b = pos.firstBit; b <= pos.lastBit; ++b) {
    if (bits.getBit(b)) return static_cast<int>(b - pos.firstBit);
  }
  return -1;
}

// The admitted values of a structured attribute that have no admitted
// ancestor: a vector of domain-size bits, value j at bit j.
BitVector mostGeneralValues(const Domain& domain, const BitVector& bits,
                            const SelectorPosition& pos);

#endif  // KYRN_REPRESENTATION_SELECTORBLOCK_H_
