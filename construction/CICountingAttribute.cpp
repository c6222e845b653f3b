#include "construction/CICountingAttribute.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "construction/KeptObjects.h"
#include "representation/EventSet.h"
#include "representation/SelectorPositions.h"

namespace {

// The mask of a counting attribute over `layout`: inside the block of every
// counted attribute, the bits of the counted values. A counted attribute the
// layout lacks marks nothing, and no bit outside its block is marked.
BitVector countingMask(const AttributeCounting& counting, const SelectorPositions& layout) {
  BitVector mask(layout.getBitCount());
  const BitVector& values = counting.getValueSet();
  for (Attribute* counted : counting.getCountedAttributes()) {
    const auto entry = layout.find(counted);
    if (entry == layout.end() || entry->second.isContinuous) continue;
    const SelectorPosition& position = entry->second;
    const unsigned width = std::min(values.getSize(), position.lastBit - position.firstBit);
    for (unsigned i = 0; i < width; ++i) mask.putBit(position.firstBit + i, values.getBit(i));
  }
  return mask;
}

// The number of bits set in both vectors: the AND and its bit count, a word
// at a time without a temporary vector.
unsigned countCommonBits(const BitVector& a, const BitVector& b) {
  const unsigned words = std::min(a.getWordCount(), b.getWordCount());
  unsigned count = 0;
  for (unsigned w = 0; w < words; ++w) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a.bytes() + 8 * w, sizeof x);
    std::memcpy(&y, b.bytes() + 8 * w, sizeof y);
    count += static_cast<unsigned>(__builtin_popcountll(x & y));
  }
  return count;
}

}  // namespace

bool CICountingAttribute::apply(EventSet& events) {
  if (events.empty() || new_attributes_.empty()) return false;
  SelectorPositions* layout = events.front().getSelectorPositions();
  if (layout == nullptr) return false;
  for (const Event& event : events) {
    if (event.getSelectorPositions() != layout) return false;
  }

  // Every counting attribute enters the layout before any mask is made, so
  // every mask has the layout's final size; then every event grows to it.
  for (AttributeCounting* counting : new_attributes_) layout->add(counting);
  for (Event& event : events) event.setSelectorPositions(layout);

  for (AttributeCounting* counting : new_attributes_) {
    const BitVector mask = countingMask(*counting, *layout);
    const SelectorPositions::const_iterator entry = layout->find(counting);
    for (Event& event : events) {
      // A count above the count domain's largest value is refused.
      event.setValueAt(entry, static_cast<int>(countCommonBits(mask, event.getBits())));
    }
  }
  return true;
}

CIMethod* CICountingAttribute::clone() const { return new CICountingAttribute(*this); }

void CICountingAttribute::print(std::ostream& out) const {
  for (const Domain* domain : new_domains_) out << *domain << std::endl;
  for (const AttributeCounting* attribute : new_attributes_) out << *attribute << std::endl;
}

Domain* CICountingAttribute::appendDomain(const Domain& domain) {
  new_domains_.push_back(keepUntilExit(domain));
  return new_domains_.back();
}

AttributeCounting* CICountingAttribute::appendAttribute(const AttributeCounting& attribute) {
  new_attributes_.push_back(keepUntilExit(attribute));
  return new_attributes_.back();
}
