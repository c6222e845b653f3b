// Finding the attributes a complex constrains (value bits some set and some
// clear, or a proper range) from the parts of its storage that can hold a
// condition, through the layout's index from storage to entries: the cost
// follows those parts, not the number of attributes of the layout.
//
// The storage is read through a view that offers
//   uint64_t word(unsigned w) const;     // word w of the bit storage (0 past it)
//   template <typename F> void forEachOpenWord(F f) const;
//       // f(w, word) for every word that may exclude a value; every other
//       // word has all its bits set
//   template <typename F> void forEachOpenRange(F f) const;
//       // f(index, range) for every range that may be proper; every other
//       // range is full
// and must cover the layout (its words every bit, its ranges every index).
#ifndef KYRN_REPRESENTATION_CONSTRAINEDPOSITIONS_H_
#define KYRN_REPRESENTATION_CONSTRAINEDPOSITIONS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "representation/BitVector.h"
#include "representation/Range.h"
#include "representation/SelectorPositions.h"

// The value bits of `p` in word `w`.
inline uint64_t valueBitsOfBlockInWord(const SelectorPosition& p, unsigned w) {
  const unsigned first = p.firstBit > 64 * w ? p.firstBit : 64 * w;
  const unsigned last = p.lastBit - 1 < 64 * w + 63 ? p.lastBit - 1 : 64 * w + 63;
  return BitVector::wordMask(first, last);
}

// The value bits of the discrete position `p` (with value bits) are mixed.
template <typename Storage>
bool mixedValueWords(const Storage& storage, const SelectorPosition& p) {
  bool anySet = false;
  bool anyClear = false;
  for (unsigned w = p.firstBit >> 6; w <= (p.lastBit - 1) >> 6; ++w) {
    const uint64_t mask = valueBitsOfBlockInWord(p, w);
    const uint64_t bits = storage.word(w) & mask;
    anySet = anySet || bits != 0;
    anyClear = anyClear || bits != mask;
  }
  return anySet && anyClear;
}

// Calls visit(pos), in no particular order, with the position of every
// attribute of `layout` that the viewed complex constrains.
template <typename Storage, typename Visit>
void forEachConstrainedPosition(const SelectorPositions& layout, const Storage& storage,
                                Visit visit) {
  storage.forEachOpenWord([&](unsigned w, uint64_t word) {
    const uint64_t clear = ~word & layout.valueBitsInWord(w);
    if (clear == 0) return;
    for (const SelectorPositions::const_iterator pos : layout.blocksInWord(w)) {
      const SelectorPosition& p = pos->second;
      if ((clear & valueBitsOfBlockInWord(p, w)) == 0) continue;
      // A block over several words is taken at the first of its words
      // that clears one of its value bits.
      bool earlier = false;
      for (unsigned v = p.firstBit >> 6; v < w && !earlier; ++v) {
        earlier = (~storage.word(v) & valueBitsOfBlockInWord(p, v)) != 0;
      }
      if (!earlier && mixedValueWords(storage, p)) visit(pos);
    }
  });
  storage.forEachOpenRange([&](unsigned index, const Range& range) {
    if (!range.isValid()) return;
    const SelectorPositions::const_iterator pos = layout.rangeEntry(index);
    if (pos != layout.end()) visit(pos);
  });
}

// The view of a complex's own storage: every word and every range.
class DenseStorageView {
 public:
  DenseStorageView(const BitVector& bits, const Ranges& ranges)
      : bytes_(bits.bytes()), words_(bits.getWordCount()), ranges_(ranges) {}

  uint64_t word(unsigned w) const {
    if (w >= words_) return 0;
    uint64_t value;
    std::memcpy(&value, bytes_ + 8 * static_cast<size_t>(w), sizeof value);
    return value;
  }
  template <typename F>
  void forEachOpenWord(F f) const {
    for (unsigned w = 0; w < words_; ++w) f(w, word(w));
  }
  template <typename F>
  void forEachOpenRange(F f) const {
    for (size_t i = 0; i < ranges_.size(); ++i) f(static_cast<unsigned>(i), ranges_[i]);
  }

 private:
  const uint8_t* bytes_;
  unsigned words_;
  const Ranges& ranges_;
};

// Puts positions of `layout` in its order (attribute creation order).
inline void sortInLayoutOrder(const SelectorPositions& layout,
                              std::vector<SelectorPositions::const_iterator>& positions) {
  std::sort(positions.begin(), positions.end(),
            [&layout](SelectorPositions::const_iterator a, SelectorPositions::const_iterator b) {
              return layout.key_comp()(a->first, b->first);
            });
}

#endif  // KYRN_REPRESENTATION_CONSTRAINEDPOSITIONS_H_
