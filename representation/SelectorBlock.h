// Helpers on one discrete attribute's block of a complex or event. The value
// bits are firstBit .. lastBit - 1; a domain of size 0 has none, so every
// helper checks for an empty span before it forms lastBit - 1.
#ifndef KYRN_REPRESENTATION_SELECTORBLOCK_H_
#define KYRN_REPRESENTATION_SELECTORBLOCK_H_

#include <vector>

#include "representation/BitVector.h"
#include "representation/Domain.h"
#include "representation/Node.h"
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

// The values of a structured attribute whose whole subtree is admitted: the
// value and every value below it set. A vector of domain-size bits, value j
// at bit j.
BitVector wholeSubtreeValues(const Domain& domain, const BitVector& bits,
                             const SelectorPosition& pos);

// Calls write(j), in index order, for every value a structured condition is
// written with: each value whose whole subtree is admitted and no parent's
// is, so the most general such values. Read back, a written value admits
// itself and every value below it, which gives back exactly the admitted
// subtrees: the same leaves, and every value left out (an inner value with
// a cleared value below it, which a trimmed condition can keep) has a
// cleared value below it as before, so an event is covered as it was. A
// parent kept over a cleared leaf is thus written as its admitted
// descendants, never as itself. Nothing is written when no leaf is
// admitted.
template <typename Write>
void forEachWrittenStructuredValue(const Domain& domain, const BitVector& bits,
                                   const SelectorPosition& pos, Write write) {
  const BitVector whole = wholeSubtreeValues(domain, bits, pos);
  const std::vector<Node>& nodes = domain.getNodes();
  for (unsigned j = 0; j < whole.getSize(); ++j) {
    if (!whole.getBit(j)) continue;
    bool parentWhole = false;
    if (j < nodes.size()) {
      for (unsigned parent : nodes[j].getParents()) {
        if (whole.getBit(parent)) parentWhole = true;
      }
    }
    if (!parentWhole) write(j);
  }
}

#endif  // KYRN_REPRESENTATION_SELECTORBLOCK_H_
