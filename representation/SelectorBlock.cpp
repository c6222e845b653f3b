#include "representation/SelectorBlock.h"

BitVector mostGeneralValues(const Domain& domain, const BitVector& bits,
                            const SelectorPosition& pos) {
  const unsigned size = pos.lastBit - pos.firstBit;
  BitVector general(size);
  for (unsigned j = 0; j < size; ++j) {
    if (bits.getBit(pos.firstBit + j)) general.setBit(j);
  }
  // Clearing the descendants of every value still admitted, in index order,
  // leaves the values without an admitted ancestor.
  for (unsigned j = 0; j < size; ++j) {
    if (general.getBit(j)) domain.clearDescendants(j, general, 0);
  }
  return general;
}
