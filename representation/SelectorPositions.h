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
// loops that visit every attribute without needing the attribute itself,
// and an index from storage to entries (blocksInWord(), rangeEntry()) for
// loops that visit only the attributes a complex constrains.
class SelectorPositions : public std::map<Attribute*, SelectorPosition, AttributePtrLessPredicate> {
  typedef std::map<Attribute*, SelectorPosition, AttributePtrLessPredicate> Base;

 public:
  SelectorPositions() : range_count_(0), bit_count_(0) {}
  // Copies the entries and counters; the lists and the index are made anew
  // for the copy's own entries.
  SelectorPositions(const SelectorPositions& other);
  SelectorPositions& operator=(const SelectorPositions& other);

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

  // The discrete entries with value bits in 64-bit word `word` of the bit
  // storage (a block over several words is listed in each), in no
  // particular order; none for a word beyond the layout's bits.
  const std::vector<const_iterator>& blocksInWord(unsigned word) const {
    return word < word_blocks_.size() ? word_blocks_[word] : no_blocks_;
  }
  // The value bits of each of those entries in that word, in the same order.
  const std::vector<uint64_t>& blockValueBitsInWord(unsigned word) const {
    return word < word_block_values_.size() ? word_block_values_[word] : no_values_;
  }
  // The value bits of those entries in that word.
  uint64_t valueBitsInWord(unsigned word) const {
    return word < word_value_bits_.size() ? word_value_bits_[word] : 0;
  }
  // The entry of range index `index`, or end() when no entry has it.
  const_iterator rangeEntry(unsigned index) const {
    return index < range_entries_.size() ? range_entries_[index] : end();
  }

 private:
  // Entries change only through the operations above.
  using Base::emplace;
  using Base::emplace_hint;
  using Base::erase;
  using Base::insert;
  using Base::operator[];
  using Base::swap;

  // Files one entry into the lists by kind and into the index.
  void file(const_iterator entry);
  // Empties the lists and the index and files every entry again.
  void refile();

  uint32_t range_count_;
  uint32_t bit_count_;
  std::vector<ValueWord> value_words_;
  std::vector<SelectorPosition> wide_blocks_;
  std::vector<uint32_t> range_indices_;
  std::vector<std::vector<const_iterator>> word_blocks_;  // by word of the bit storage
  std::vector<std::vector<uint64_t>> word_block_values_;  // by word, as word_blocks_
  std::vector<uint64_t> word_value_bits_;                 // by word of the bit storage
  std::vector<const_iterator> range_entries_;             // by range index
  std::vector<const_iterator> no_blocks_;                 // always empty
  std::vector<uint64_t> no_values_;                       // always empty
};

// The diagnostic listing: one numbered line per entry in key order. Each
// attribute is identified by its creation id, not by its address, so that the
// same input gives the same listing in every process.
std::ostream& operator<<(std::ostream& out, const SelectorPositions& positions);

// The module's revision-id text.
const char* selectorPositionsRevisionId();

#endif  // KYRN_REPRESENTATION_SELECTORPOSITIONS_H_
