// Reading a complex's storage (its bit vector and ranges, as BasicComplex
// keeps them, or as CompactComplex keeps them) in proportion to the parts
// that can hold a condition: the words that do not have every bit set and
// the ranges that are not full. Through the layout's index from storage to
// entries this finds the attributes a complex constrains (value bits some
// set and some clear, or a proper range), and it hashes the content, with
// a cost that follows those parts, not the number of attributes.
//
// A view of the storage offers
//   unsigned byteCount() const;        // of the bit vector
//   size_t rangeCount() const;
//   uint64_t word(unsigned w) const;    // word w of the bit storage (0 past it)
//   template <typename F> void forEachOpenWord(F f) const;
//       // f(w, word), w ascending, for every word that may differ from
//       // unconstrainedWord(w, byteCount()); every other word equals it
//   template <typename F> void forEachOpenRange(F f) const;
//       // f(index, range), index ascending, for every range that may not
//       // be full; every other range is full
#ifndef KYRN_REPRESENTATION_COMPLEXSTORAGE_H_
#define KYRN_REPRESENTATION_COMPLEXSTORAGE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "representation/BitVector.h"
#include "representation/Range.h"
#include "representation/SelectorPositions.h"

// Word w of the storage of a bit vector of `byteCount` bytes with every bit
// set (spare bits included): the bytes past the vector are zero.
inline uint64_t unconstrainedWord(unsigned w, unsigned byteCount) {
  const unsigned used = byteCount > 8 * w ? byteCount - 8 * w : 0;
  return used >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * used)) - 1;
}

// The range no condition: the full one (an event's "*").
inline bool isFullRange(const Range& range) {
  return range.getLower() == -Range::kMax && range.getUpper() == Range::kMax;
}

// Word w of a bit storage kept as whole 64-bit words.
inline uint64_t storedWord(const uint8_t* bytes, size_t w) {
  uint64_t value;
  std::memcpy(&value, bytes + 8 * w, sizeof value);
  return value;
}

// The view of a complex's own storage: every word and every range.
class DenseStorageView {
 public:
  DenseStorageView(const BitVector& bits, const Ranges& ranges)
      : bytes_(bits.bytes()), byte_count_(bits.getByteCount()), words_(bits.getWordCount()),
        ranges_(ranges) {}

  unsigned byteCount() const { return byte_count_; }
  size_t rangeCount() const { return ranges_.size(); }
  uint64_t word(unsigned w) const {
    return w < words_ ? storedWord(bytes_, w) : 0;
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
  unsigned byte_count_;
  unsigned words_;
  const Ranges& ranges_;
};

// One step of a 64-bit multiplicative hash (the mixing of splitmix64).
inline uint64_t mixContentHash(uint64_t hash, uint64_t value) {
  uint64_t x = hash ^ (value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2));
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The bits of a bound, one pattern for both zeros (they compare equal).
inline uint64_t boundHashBits(double bound) {
  if (bound == 0.0) bound = 0.0;
  uint64_t bits;
  std::memcpy(&bits, &bound, sizeof bits);
  return bits;
}

// A hash of what BasicComplex::operator== compares: the layout, the bytes
// of the bit vector and the range bounds, from the words that differ from
// the unconstrained ones and the ranges that are not full. Complexes equal
// with bit vectors of one byte count hash the same, whichever the view.
template <typename Storage>
uint64_t contentHashOf(const SelectorPositions* layout, const Storage& storage) {
  uint64_t hash = mixContentHash(0, reinterpret_cast<uintptr_t>(layout));
  hash = mixContentHash(hash, storage.byteCount());
  hash = mixContentHash(hash, storage.rangeCount());
  const unsigned bytes = storage.byteCount();
  storage.forEachOpenWord([&](unsigned w, uint64_t word) {
    if (word != unconstrainedWord(w, bytes)) hash = mixContentHash(mixContentHash(hash, w), word);
  });
  storage.forEachOpenRange([&](unsigned index, const Range& range) {
    if (isFullRange(range)) return;
    hash = mixContentHash(mixContentHash(hash, index), boundHashBits(range.getLower()));
    hash = mixContentHash(hash, boundHashBits(range.getUpper()));
  });
  return hash;
}

// The value bits of discrete position `p` in word `w`.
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
// attribute of `layout` that the viewed complex constrains. The storage must
// cover the layout (every bit and range index it hands out).
template <typename Storage, typename Visit>
void forEachConstrainedPosition(const SelectorPositions& layout, const Storage& storage,
                                Visit visit) {
  storage.forEachOpenWord([&](unsigned w, uint64_t word) {
    const uint64_t clear = ~word & layout.valueBitsInWord(w);
    if (clear == 0) return;
    const std::vector<SelectorPositions::const_iterator>& blocks = layout.blocksInWord(w);
    const std::vector<uint64_t>& blockValues = layout.blockValueBitsInWord(w);
    for (size_t k = 0; k < blocks.size(); ++k) {
      if ((clear & blockValues[k]) == 0) continue;
      const SelectorPositions::const_iterator pos = blocks[k];
      const SelectorPosition& p = pos->second;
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

// The number of positions forEach(visit) visits.
template <typename ForEach>
unsigned countPositions(ForEach forEach) {
  unsigned count = 0;
  forEach([&count](SelectorPositions::const_iterator) { ++count; });
  return count;
}

// The mean attribute cost over the positions forEach(visit) visits; 0.0
// for none. The costs are whole numbers, so their sum does not depend on
// the order of the visit.
template <typename ForEach>
double averageCostOf(ForEach forEach) {
  double sum = 0.0;
  unsigned count = 0;
  forEach([&](SelectorPositions::const_iterator pos) {
    sum += pos->first->getCost();
    ++count;
  });
  return count == 0 ? 0.0 : sum / count;
}

// Puts positions of `layout` in its order (attribute creation order).
inline void sortInLayoutOrder(const SelectorPositions& layout,
                              std::vector<SelectorPositions::const_iterator>& positions) {
  std::sort(positions.begin(), positions.end(),
            [&layout](SelectorPositions::const_iterator a, SelectorPositions::const_iterator b) {
              return layout.key_comp()(a->first, b->first);
            });
}

// The positions forEach(visit) visits, in the order of `layout`, into
// `positions` (emptied first).
template <typename ForEach>
void collectInLayoutOrder(const SelectorPositions& layout, ForEach forEach,
                          std::vector<SelectorPositions::const_iterator>& positions) {
  positions.clear();
  forEach([&positions](SelectorPositions::const_iterator pos) { positions.push_back(pos); });
  if (positions.size() > 1) sortInLayoutOrder(layout, positions);
}

// Calls f(w, bits) for every 64-bit word w the block of the discrete
// position `p` lies in, unknown bit included, `bits` being the block's bits
// in that word.
template <typename F>
void forEachBlockWord(const SelectorPosition& p, F f) {
  for (unsigned w = p.firstBit >> 6; w <= p.lastBit >> 6; ++w) {
    f(w, BitVector::wordMask(p.firstBit > 64 * w ? p.firstBit : 64 * w,
                             p.lastBit < 64 * w + 63 ? p.lastBit : 64 * w + 63));
  }
}

#endif  // KYRN_REPRESENTATION_COMPLEXSTORAGE_H_
