// The count of a counting attribute in an event, computed on bits: a mask
// marks the counted values inside the blocks of the counted attributes, and
// an event's count is the number of its value bits that the mask marks.
#ifndef KYRN_CONSTRUCTION_COUNTINGMASK_H_
#define KYRN_CONSTRUCTION_COUNTINGMASK_H_

#include "representation/Attribute.h"
#include "representation/BitVector.h"
#include "representation/SelectorPositions.h"

// A vector of the layout's bit count in which, inside the block of every
// counted attribute, the bits of the counted values are set. A counted
// attribute the layout lacks (or holds as a range) marks nothing, and no bit
// outside a block is marked; unknown bits are never marked.
BitVector countingMask(const AttributeCounting& counting, const SelectorPositions& layout);

// The number of bits set in both vectors (over the shorter one), computed a
// word at a time without a temporary vector.
unsigned countCommonBits(const BitVector& a, const BitVector& b);

#endif  // KYRN_CONSTRUCTION_COUNTINGMASK_H_
