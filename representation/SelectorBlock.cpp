#include "representation/SelectorBlock.h"

namespace {

// The value bits of the block at `pos` in `bits`, from bit 0.
BitVector blockValues(const BitVector& bits, const SelectorPosition& pos) {
  const unsigned size = pos.lastBit - pos.firstBit;
  BitVector values(size);
  for (unsigned j = 0; j < size; ++j) {
    if (bits.getBit(pos.firstBit + j)) values.setBit(j);
  }
  return values;
}

}  // namespace

BitVector mostGeneralValues(const Domain& domain, const BitVector& bits,
                            const SelectorPosition& pos) {
  const unsigned size = pos.lastBit - pos.firstBit;
  BitVector general = blockValues(bits, pos);
  // Clearing the descendants of every value still admitted, in index order,
  // leaves the values without an admitted ancestor.
  for (unsigned j = 0; j < size; ++j) {
    if (general.getBit(j)) domain.clearDescendants(j, general, 0);
  }
  return general;
}

BitVector wholeSubtreeValues(const Domain& domain, const BitVector& bits,
                             const SelectorPosition& pos) {
  const unsigned size = pos.lastBit - pos.firstBit;
  BitVector whole = blockValues(bits, pos);
  // A value stays while all its children do; clearing repeats until no
  // value changes, at most once per level of the (acyclic) hierarchy.
  const std::vector<Node>& nodes = domain.getNodes();
  const unsigned withNodes = size < nodes.size() ? size : static_cast<unsigned>(nodes.size());
  for (bool changed = true; changed;) {
    changed = false;
    for (unsigned j = 0; j < withNodes; ++j) {
      if (!whole.getBit(j)) continue;
      for (unsigned child : nodes[j].getChildren()) {
        if (!whole.getBit(child)) {
          whole.clearBit(j);
          changed = true;
          break;
        }
      }
    }
  }
  return whole;
}
