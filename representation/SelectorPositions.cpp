/*
 * A map from attribute to position, plus derived lists and an index built from the entries. Every
 * change to the entries ends in file() for the new entry or refile() for all of them. This is
 * needed because the index holds const_iterators into this very map, so a copy or an assignment
 * must file its own entries rather than keep the other map's iterators.
 */
#include "representation/SelectorPositions.h"

SelectorPositions::SelectorPositions(const SelectorPositions& other)
    : Base(other), range_count_(other.range_count_), bit_count_(other.bit_count_) {
  // The copied index would point into `other`'s map, so it is rebuilt here.
  refile();
}

SelectorPositions& SelectorPositions::operator=(const SelectorPositions& other) {
  if (this == &other) return *this;
  Base::operator=(other);
  range_count_ = other.range_count_;
  bit_count_ = other.bit_count_;
  refile();
  return *this;
}

bool SelectorPositions::add(Attribute* attr) {
  if (attr == nullptr || attr->getDomain() == nullptr) return false;
  // A duplicate is rejected before any counter moves, so no positions are handed out for it.
  if (find(attr) != end()) return false;
  const unsigned char type = attr->getDomain()->getType();
  SelectorPosition position;
  if (type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER) {
    position = SelectorPosition(range_count_);
    ++range_count_;
  } else {
    const unsigned size = attr->getDomain()->getSize();
    // With bit_count_ 0 and a domain of size 3, the block is bits 0..3, with bit 3 for the unknown
    // value, and the next block starts at bit 4.
    position = SelectorPosition(bit_count_, bit_count_ + size);
    bit_count_ += size + 1;
  }
  file(emplace(attr, position).first);
  return true;
}

void SelectorPositions::file(const_iterator entry) {
  const SelectorPosition& position = entry->second;
  if (position.isContinuous) {
    range_indices_.push_back(position.rangeIndex);
    // The gaps are filled with end(), so rangeEntry gives end() for an index that has no filed
    // entry.
    if (range_entries_.size() <= position.rangeIndex) {
      range_entries_.resize(position.rangeIndex + 1, end());
    }
    range_entries_[position.rangeIndex] = entry;
    return;
  }
  // A domain of size 0 has no value bits, so it appears in neither valueWords() nor wideBlocks().
  if (position.firstBit >= position.lastBit) return;
  const unsigned last = position.lastBit - 1;
  // Words are counted from the first bit at 64 bits each. With bits 60..70, last is 69: word 0
  // gets bits 60..63 and word 1 gets bits 64..69, and the unknown bit 70 is left out.
  const unsigned word = position.firstBit >> 6;
  const unsigned lastWord = last >> 6;
  if (word_blocks_.size() <= lastWord) {
    word_blocks_.resize(lastWord + 1);
    word_block_values_.resize(lastWord + 1);
    word_value_bits_.resize(lastWord + 1, 0);
  }
  for (unsigned w = word; w <= lastWord; ++w) {
    const uint64_t values = BitVector::wordMask(w == word ? position.firstBit : 64 * w,
                                                w == lastWord ? last : 64 * w + 63);
    word_blocks_[w].push_back(entry);
    word_block_values_[w].push_back(values);
    word_value_bits_[w] |= values;
  }
  // A block that crosses a word boundary cannot be written as one word and mask, so it goes to the
  // wide list.
  if (lastWord != word) {
    wide_blocks_.push_back(position);
    return;
  }
  value_words_.push_back({word, BitVector::wordMask(position.firstBit, last)});
}

void SelectorPositions::refile() {
  value_words_.clear();
  wide_blocks_.clear();
  range_indices_.clear();
  word_blocks_.clear();
  word_block_values_.clear();
  word_value_bits_.clear();
  range_entries_.clear();
  for (auto entry = begin(); entry != end(); ++entry) file(entry);
}

SelectorPositions::size_type SelectorPositions::erase(const key_type& attr) {
  const auto entry = find(attr);
  if (entry == end()) return 0;
  // The counters stay as they are, so the removed bits or range index are never handed out again.
  Base::erase(entry);
  refile();
  return 1;
}

void SelectorPositions::clear() {
  Base::clear();
  refile();
  range_count_ = 0;
  bit_count_ = 0;
}

bool SelectorPositions::rebuild() {
  if (!empty()) return false;
  range_count_ = 0;
  // Only an empty layout is reset, because with entries present the new counters would hand out
  // positions overlapping theirs.
  bit_count_ = 1;
  return true;
}

std::ostream& operator<<(std::ostream& out, const SelectorPositions& positions) {
  unsigned number = 0;
  // Entries are numbered from 0 in the order of AttributePtrLessPredicate.
  for (const auto& entry : positions) {
    const Attribute* attr = entry.first;
    const SelectorPosition& pos = entry.second;
    out << number++ << " - ";
    if (pos.isContinuous) {
      out << "SELECTOR CONTINUOUS " << attr->getName() << "\t(" << attr->getId() << ")\t"
          << pos.rangeIndex << "\t";
    } else {
      // Discrete lines show the first bit, the unknown value's bit and the domain size.
      out << "SELECTOR DISCRETE " << attr->getName() << "\t(" << attr->getId() << ")\t" << pos.firstBit << "\t" << pos.lastBit << "\t"
          << attr->getDomain()->getSize() << "\t";
    }
    out << "\n";
  }
  return out;
}

const char* selectorPositionsRevisionId() {
  return "$Id: SelectorPositions.cpp,v 1.5 2026/12/14 14:18:03 kyrn Exp $";
}
