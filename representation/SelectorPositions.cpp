#include "representation/SelectorPositions.h"

bool SelectorPositions::add(Attribute* attr) {
  if (attr == nullptr || attr->getDomain() == nullptr) return false;
  if (find(attr) != end()) return false;
  const unsigned char type = attr->getDomain()->getType();
  SelectorPosition position;
  if (type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER) {
    position = SelectorPosition(range_count_);
    ++range_count_;
  } else {
    const unsigned size = attr->getDomain()->getSize();
    position = SelectorPosition(bit_count_, bit_count_ + size);
    bit_count_ += size + 1;
  }
  emplace(attr, position);
  file(position);
  return true;
}

void SelectorPositions::file(const SelectorPosition& position) {
  if (position.isContinuous) {
    range_indices_.push_back(position.rangeIndex);
    return;
  }
  if (position.firstBit >= position.lastBit) return;
  const unsigned last = position.lastBit - 1;
  const unsigned word = position.firstBit >> 6;
  if ((last >> 6) != word) {
    wide_blocks_.push_back(position);
    return;
  }
  value_words_.push_back({word, BitVector::wordMask(position.firstBit, last)});
}

SelectorPositions::size_type SelectorPositions::erase(const key_type& attr) {
  const auto entry = find(attr);
  if (entry == end()) return 0;
  Base::erase(entry);
  value_words_.clear();
  wide_blocks_.clear();
  range_indices_.clear();
  for (const auto& left : *this) file(left.second);
  return 1;
}

void SelectorPositions::clear() {
  Base::clear();
  value_words_.clear();
  wide_blocks_.clear();
  range_indices_.clear();
  range_count_ = 0;
  bit_count_ = 0;
}

bool SelectorPositions::rebuild() {
  if (!empty()) return false;
  range_count_ = 0;
  bit_count_ = 1;
  return true;
}

std::ostream& operator<<(std::ostream& out, const SelectorPositions& positions) {
  unsigned number = 0;
  for (const auto& entry : positions) {
    const Attribute* attr = entry.first;
    const SelectorPosition& pos = entry.second;
    out << number++ << " - ";
    if (pos.isContinuous) {
      out << "SELECTOR CONTINUOUS " << attr->getName() << "\t(" << attr->getId() << ")\t"
          << pos.rangeIndex << "\t";
    } else {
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
