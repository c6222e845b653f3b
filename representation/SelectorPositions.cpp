#include "representation/SelectorPositions.h"

bool SelectorPositions::add(Attribute* attr) {
  if (attr == nullptr || attr->getDomain() == nullptr) return false;
  if (find(attr) != end()) return false;
  const unsigned char type = attr->getDomain()->getType();
  if (type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER) {
    emplace(attr, SelectorPosition(range_count_));
    ++range_count_;
  } else {
    const unsigned size = attr->getDomain()->getSize();
    emplace(attr, SelectorPosition(bit_count_, bit_count_ + size));
    bit_count_ += size + 1;
  }
  return true;
}

void SelectorPositions::clear() {
  std::map<Attribute*, SelectorPosition, AttributePtrLessPredicate>::clear();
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
