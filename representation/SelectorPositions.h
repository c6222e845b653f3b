// The layout that turns a set of attributes into the storage of complexes
// and events: every discrete attribute gets a block of consecutive bits (one
// per value, then one for the unknown value "?"), every continuous or integer
// attribute an index into the complex's Ranges. Complexes and events point
// to a layout without owning it.
#ifndef KYRN_REPRESENTATION_SELECTORPOSITIONS_H_
#define KYRN_REPRESENTATION_SELECTORPOSITIONS_H_

#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

#include "representation/Attribute.h"
#include "representation/BitVector.h"

// One attribute's place in a layout.
struct SelectorPosition {
  // A position with no meaning yet (all fields zero).
  SelectorPosition() : firstBit(0), lastBit(0), rangeIndex(0), isContinuous(false) {}
  // A bit block first..last; `last` is the unknown value's bit.
  SelectorPosition(unsigned first, unsigned last)
      : firstBit(first), lastBit(last), rangeIndex(0), isContinuous(false) {}
  // A range position.
  explicit SelectorPosition(unsigned index)
      : firstBit(0), lastBit(0), rangeIndex(index), isContinuous(true) {}

  uint32_t firstBit;   // discrete: bit of value 0
  uint32_t lastBit;    // discrete: bit of "?", firstBit + domain size
  uint32_t rangeIndex; // continuous or integer: index of the Range
  bool isContinuous;   // true for a range position
};

// Attribute -> position, iterated in attribute creation order, plus the
// number of range and bit positions handed out. Positions are handed out in
// the order of add(); both counters only grow, except through clear().
//
// Entries are added and removed only through add(), erase() and clear(),
// which keep flat lists of the positions by kind (valueWords() ...) for
// loops that visit every attribute without needing the attribute itself.
class SelectorPositions : public std::map<Attribute*, SelectorPosition, AttributePtrLessPredicate> {
  typedef std::map<Attribute*, SelectorPosition, AttributePtrLessPredicate> Base;

 public:
  SelectorPositions() : range_count_(0), bit_count_(0) {}

  // Gives the attribute the next range index (continuous or integer domain)
  // or the next block of domain size + 1 bits. False, changing nothing, for
  // a null attribute, one without a domain, or one already present.
  bool add(Attribute* attr);
  // Removes the attribute's entry; its bits or range stay handed out (both
  // counters stay). Returns the number of entries removed (0 or 1).
  size_type erase(const key_type& attr);
  // Removes every entry and sets both counters to 0.
  void clear();
  unsigned getBitCount() const { return bit_count_; }
  unsigned getRangeCount() const { return range_count_; }
  // On an empty layout: range counter 0, bit counter 1, true. A layout with
  // entries is left unchanged and gives false.
  bool rebuild();
  // Every entry's position once, sorted by kind, in no particular order
  // (for loops whose answer does not depend on the order of the
  // attributes): the value bits of each discrete attribute whose value bits
  // lie in one 64-bit word (as that word's index and mask), the other
  // discrete positions with value bits, and the range indices.
  struct ValueWord {
    uint32_t word;
    uint64_t mask;
  };
  const std::vector<ValueWord>& valueWords() const { return value_words_; }
  const std::vector<SelectorPosition>& wideBlocks() const { return wide_blocks_; }
  const std::vector<uint32_t>& rangeIndices() const { return range_indices_; }

 private:
  // Entries change only through the operations above.
  using Base::emplace;
  using Base::emplace_hint;
  using Base::erase;
  using Base::insert;
  using Base::operator[];
  using Base::swap;

  // Files one position into the lists by kind.
  void file(const SelectorPosition& position);

  uint32_t range_count_;
  uint32_t bit_count_;
  std::vector<ValueWord> value_words_;
  std::vector<SelectorPosition> wide_blocks_;
  std::vector<uint32_t> range_indices_;
};

// The diagnostic listing: one numbered line per entry in key order. Each
// attribute is identified by its creation id, not by its address, so that the
// same input gives the same listing in every process.
std::ostream& operator<<(std::ostream& out, const SelectorPositions& positions);

// The module's revision-id text.
const char* selectorPositionsRevisionId();

#endif  // KYRN_REPRESENTATION_SELECTORPOSITIONS_H_
