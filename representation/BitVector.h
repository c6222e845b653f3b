// A growable bit array: the storage of complexes, events and value sets.
//
// Bit i lives in byte i / 8 under the mask 1 << (i % 8). The bits of the last
// byte at positions at or above the size ("spare bits") are part of the
// storage: the constructors clear them, setAll() and a filling resize() set
// them, and the bytewise operations (countBits(), ==, isSubsetOf, &, |, &=,
// |=, copies) carry or count them. The range and single-bit operations,
// anySet(), noneSet(), toString() and operator< never look at them.
//
// The byte array is allocated in whole 64-bit words; the bytes past the last
// byte of the vector are always zero, so callers may read the storage a word
// at a time (see words()). A vector of one word keeps it in the vector
// itself, as the events' and most complexes' vectors are, so that copying
// them allocates nothing.
#ifndef KYRN_REPRESENTATION_BITVECTOR_H_
#define KYRN_REPRESENTATION_BITVECTOR_H_

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "representation/Assert.h"

class BitVector {
 public:
  // An empty vector: no storage, 0 bits.
  BitVector() : vectors_(nullptr), bits_size_(0), vectors_size_(0), word_(0) {}
  // `bits` bits, all clear.
  explicit BitVector(unsigned bits);
  // `bytes` bytes of storage for `bits` bits, all clear. The byte count must
  // suffice for the bits.
  BitVector(unsigned bytes, unsigned bits);
  BitVector(const BitVector& other);
  BitVector(BitVector&& other) noexcept;
  BitVector& operator=(const BitVector& other);
  BitVector& operator=(BitVector&& other) noexcept;
  ~BitVector() { release(); }
  // Exchanges storage, sizes and bits with `other`, without allocating.
  void swap(BitVector& other) noexcept;

  // Number of bits.
  unsigned getSize() const { return bits_size_; }
  // Number of bytes of storage.
  unsigned getByteCount() const { return vectors_size_; }
  // True when the vector has 0 bits (not: when no bit is set).
  bool isEmpty() const { return bits_size_ == 0; }
  // Changes the size. Whole new bytes are filled with 0xFF when `fill` is
  // true, 0x00 otherwise; bits that become used inside the old last byte keep
  // the values its spare bits held.
  void resize(unsigned bits, bool fill);

  // Single bits; the index must be below the size.
  bool getBit(unsigned i) const { return (vectors_[byteIndex(i)] & bitMask(i)) != 0; }
  void setBit(unsigned i) { vectors_[byteIndex(i)] |= bitMask(i); }
  void clearBit(unsigned i) { vectors_[byteIndex(i)] &= static_cast<uint8_t>(~bitMask(i)); }
  void putBit(unsigned i, bool value) {
    if (value) setBit(i); else clearBit(i);
  }

  // Whole vector. clearAll/setAll write every byte, spare bits included.
  void clearAll();
  void setAll();
  // Set bits in all bytes, spare bits included.
  unsigned countBits() const;
  // Some / no bit below the size is set.
  bool anySet() const;
  bool noneSet() const { return !anySet(); }
  // Every byte of this vector equals the other's byte at the same place. A
  // vector with more bytes than `other` is never equal to it.
  bool operator==(const BitVector& other) const {
    if (vectors_size_ > other.vectors_size_) return false;
    if (vectors_size_ == 0) return true;
    if (other.vectors_size_ > 8) return equalBytes(other);
    // Both in one word, zero past their bytes: this vector's bytes alone.
    uint64_t mine;
    uint64_t theirs;
    std::memcpy(&mine, vectors_, sizeof mine);
    std::memcpy(&theirs, other.vectors_, sizeof theirs);
    const uint64_t used =
        vectors_size_ == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * vectors_size_)) - 1;
    return ((mine ^ theirs) & used) == 0;
  }
  bool operator!=(const BitVector& other) const { return !(*this == other); }
  // False when the bit counts differ; else every set bit (spare bits
  // included) is set in `other` too.
  bool isSubsetOf(const BitVector& other) const;
  // In place AND / OR over this vector's bytes; bytes `other` lacks count as 0.
  BitVector& operator&=(const BitVector& other);
  BitVector& operator|=(const BitVector& other);
  // The same OR with `count` 64-bit words of another vector's storage: as
  // |= with a vector of those words (zero past its bytes).
  void orWords(const uint64_t* words, unsigned count);
  // "1"/"0" per bit from bit 0 on, with a blank after every eighth bit.
  std::string toString() const;
  // Share of `other`'s set bits (whole vectors, spare bits included) that are
  // also set here; 0.0 when either count is 0.
  double overlapRatio(const BitVector& other) const;

  // Inclusive ranges [begin, end]; a range with begin > end is empty.
  void setBits(unsigned begin, unsigned end);
  void clearBits(unsigned begin, unsigned end);
  void flipBits(unsigned begin, unsigned end);
  unsigned countBits(unsigned begin, unsigned end) const;
  bool anySet(unsigned begin, unsigned end) const;
  bool noneSet(unsigned begin, unsigned end) const { return !anySet(begin, end); }
  bool allSet(unsigned begin, unsigned end) const;
  // Some bit of the range differs from the bit at `begin`. Inline for a
  // range within one word, which is how the selectors of most layouts lie.
  bool isMixed(unsigned begin, unsigned end) const {
    if (begin > end) return false;
    uint64_t word;
    uint64_t mask;
    if (!oneWord(vectors_, begin, end, word, mask)) return isMixedAcrossWords(begin, end);
    const uint64_t set = word & mask;
    return set != 0 && set != mask;
  }
  // Offset from `begin` of the first set bit; 0 when none is set.
  unsigned findFirstSet(unsigned begin, unsigned end) const;
  // Both vectors agree on every bit of the range.
  bool equalRange(const BitVector& other, unsigned begin, unsigned end) const;
  // Every bit of the range that is set here is set in `other` too.
  bool isSubsetOfRange(const BitVector& other, unsigned begin, unsigned end) const;
  // Some bit of the range is set in both vectors.
  bool intersectsRange(const BitVector& other, unsigned begin, unsigned end) const;
  // In place: bit i becomes (bit i AND other's bit i).
  void andRange(const BitVector& other, unsigned begin, unsigned end);
  // Bit i of `result` becomes (bit i AND other's bit i); other bits of result
  // are untouched.
  void andRangeInto(const BitVector& other, BitVector& result, unsigned begin,
                    unsigned end) const;
  // Bit i of this vector becomes source's bit i. Both vectors must have the
  // same size.
  void copyRange(const BitVector& source, unsigned begin, unsigned end);
  // A new vector of end - begin + 1 bits whose bit k is bit begin + k; a
  // vector of 0 bits when the range is empty.
  BitVector extractRange(unsigned begin, unsigned end) const;
  // Share of other's set bits in the range that are also set here; 0.0 when
  // either count is 0.
  double overlapRatio(const BitVector& other, unsigned begin, unsigned end) const;
  // Inserts `count` bits of `value` before bit `pos` (pos <= size); later
  // bits move up. The two-argument form inserts set bits.
  void insertBits(unsigned pos, unsigned count, bool value);
  void insertBits(unsigned pos, unsigned count) { insertBits(pos, count, true); }
  // Removes bits begin..end (begin <= end < size); later bits move down.
  void removeBits(unsigned begin, unsigned end);

  // Raw storage for word-wise loops: getWordCount() 64-bit words, the bytes
  // past getByteCount() are zero. Read words with memcpy (no alignment).
  const uint8_t* bytes() const { return vectors_; }
  unsigned getWordCount() const { return wordsFor(vectors_size_); }
  // Sets storage word `w` (below getWordCount()) to `value`, whose bytes
  // past getByteCount() must be zero.
  void setWord(unsigned w, uint64_t value) {
    KY_ASSERT(w < getWordCount() &&
              (vectors_size_ >= 8 * (w + 1) || (value >> (8 * (vectors_size_ - 8 * w))) == 0));
    std::memcpy(vectors_ + 8 * static_cast<size_t>(w), &value, sizeof value);
  }

  static unsigned byteIndex(unsigned i) { return i >> 3; }
  // The bits [begin, end] of one 64-bit word (begin <= end, both counted
  // from the vector's first bit and in the same word) as a mask of that
  // word.
  static uint64_t wordMask(unsigned begin, unsigned end) {
    const unsigned high = end & 63;
    return (high == 63 ? ~uint64_t{0} : (uint64_t{1} << (high + 1)) - 1) &
           (~uint64_t{0} << (begin & 63));
  }
  static uint8_t bitMask(unsigned i) { return static_cast<uint8_t>(1u << (i & 7)); }

 private:
  static unsigned wordsFor(unsigned bytes) { return (bytes + 7) / 8; }
  // When bits [begin, end] of `storage` (whole 64-bit words) lie in one
  // word: that word in `word`, the range's bits in `mask`. Requires
  // begin <= end.
  static bool oneWord(const uint8_t* storage, unsigned begin, unsigned end, uint64_t& word,
                      uint64_t& mask) {
    const unsigned w = begin >> 6;
    if ((end >> 6) != w) return false;
    std::memcpy(&word, storage + 8 * static_cast<size_t>(w), sizeof word);
    mask = wordMask(begin, end);
    return true;
  }
  // operator== for vectors of more than one word: this vector's bytes.
  bool equalBytes(const BitVector& other) const;
  // isMixed for a range over more than one word.
  bool isMixedAcrossWords(unsigned begin, unsigned end) const;
  // Zeroed storage for `bytes` bytes, rounded up to whole words: null for
  // none, the vector's own word for one, else allocated. The vector's
  // storage must not be its own word when this may return it.
  uint8_t* allocate(unsigned bytes);
  // The vector's own word as storage.
  uint8_t* ownWord() { return reinterpret_cast<uint8_t*>(&word_); }
  bool inOwnWord() const { return vectors_ == reinterpret_cast<const uint8_t*>(&word_); }
  // Frees allocated storage (not the vector's own word).
  void release() {
    if (!inOwnWord()) delete[] vectors_;
  }
  // Takes other's storage, leaving it empty; this vector holds none.
  void take(BitVector& other);

  uint8_t* vectors_;        // owned, or &word_; null when the vector has no bytes
  uint32_t bits_size_;      // number of bits
  uint32_t vectors_size_;   // number of bytes in use
  uint64_t word_;           // the storage of a one-word vector
};

// A new vector with a's bit and byte counts whose bytes are a AND b (a OR b);
// bytes b lacks count as 0.
BitVector operator&(const BitVector& a, const BitVector& b);
BitVector operator|(const BitVector& a, const BitVector& b);
// Orders vectors by their toString() texts.
bool operator<(const BitVector& a, const BitVector& b);

// The module's revision-id text.
const char* bitVectorRevisionId();

#endif  // KYRN_REPRESENTATION_BITVECTOR_H_
