/*
 * Implements BitVector's storage handling and bit operations over a byte array allocated in whole
 * 64-bit words, with vectors of up to eight bytes held in the object's own word_. allocate,
 * release and take, used by the constructors, assignments and swap, decide where vectors_ points.
 * Each path that moves a one-word vector re-points vectors_ at the receiving object's word_,
 * because a copied pointer would still address the old object. Range operations hand each covered
 * byte a mask of its in-range bits through forEachByteMask; most range queries first try oneWord
 * for a range inside a single 64-bit word. When resize, copy assignment or removeBits shrink the
 * byte count, the bytes past it are left zero.
 */
#include "representation/BitVector.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "representation/BitCount.h"

namespace {

// Calls f(byte index, mask) for the bytes covering bits [begin, end], the
// mask selecting the range's bits in that byte. Requires begin <= end.
template <typename F>
inline void forEachByteMask(unsigned begin, unsigned end, F f) {
  // Example: begin 3, end 17 gives first byte 0 with mask 0xF8, byte 1 with 0xFF and last byte 2
  // with mask 0x03.
  const unsigned first = begin >> 3;
  const unsigned last = end >> 3;
  const uint8_t firstMask = static_cast<uint8_t>(0xFFu << (begin & 7));
  const uint8_t lastMask = static_cast<uint8_t>(0xFFu >> (7 - (end & 7)));
  if (first == last) {
    f(first, static_cast<uint8_t>(firstMask & lastMask));
    return;
  }
  f(first, firstMask);
  for (unsigned b = first + 1; b < last; ++b) f(b, static_cast<uint8_t>(0xFF));
  f(last, lastMask);
}

// The byte is zero-extended, so only its 8 bits are counted.
inline unsigned popcount8(uint8_t byte) { return bitCount(byte); }

// The `n` (1 to 64) bits of whole-word storage `words` words long from bit
// `pos` on, bit `pos` lowest. The bits must lie within the storage.
inline uint64_t readBits(const uint8_t* storage, unsigned words, unsigned pos, unsigned n) {
  const unsigned w = pos >> 6;
  const unsigned offset = pos & 63;
  uint64_t word;
  std::memcpy(&word, storage + 8 * static_cast<size_t>(w), sizeof word);
  word >>= offset;
  // Example: pos 60, n 10 takes bits 60 to 63 from word 0 and 6 more from word 1, shifted up by 4.
  // The `w + 1 < words` test keeps the read inside the storage's words.
  if (offset != 0 && offset + n > 64 && w + 1 < words) {
    uint64_t next;
    std::memcpy(&next, storage + 8 * static_cast<size_t>(w + 1), sizeof next);
    word |= next << (64 - offset);
  }
  // The shift by 64 would be undefined, so n == 64 returns the word unmasked.
  return n == 64 ? word : word & ((uint64_t{1} << n) - 1);
}

// Writes the `n` (1 to 64) bits of `value` (no higher bit set) to
// whole-word storage from bit `pos` on; the other bits stay.
inline void writeBits(uint8_t* storage, unsigned pos, unsigned n, uint64_t value) {
  const unsigned w = pos >> 6;
  const unsigned offset = pos & 63;
  const uint64_t mask = n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
  uint8_t* at = storage + 8 * static_cast<size_t>(w);
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  // Bits of value shifted past bit 63 are dropped here; the next step writes them into the
  // following word.
  word = (word & ~(mask << offset)) | (value << offset);
  std::memcpy(at, &word, sizeof word);
  if (offset != 0 && offset + n > 64) {
    std::memcpy(&word, at + 8, sizeof word);
    // Example: pos 60, n 10 puts value's low 4 bits in bits 60 to 63 of this word and value >> 4
    // in bits 0 to 5 of the next.
    word = (word & ~(mask >> (64 - offset))) | (value >> (64 - offset));
    std::memcpy(at + 8, &word, sizeof word);
  }
}

}  // namespace

uint8_t* BitVector::allocate(unsigned bytes) {
  if (bytes == 0) return nullptr;
  // One word or less uses word_, zeroed here because it may hold old bits. Example: 13 bits is 2
  // bytes, kept in word_; 9 bytes rounds up to 16 allocated bytes.
  if (bytes <= 8) {
    word_ = 0;
    return ownWord();
  }
  const size_t rounded = static_cast<size_t>(wordsFor(bytes)) * 8;
  uint8_t* storage = new uint8_t[rounded];
  // Zeroing the whole rounded size keeps the bytes past the byte count zero, which word-wise
  // readers rely on.
  std::memset(storage, 0, rounded);
  return storage;
}

BitVector::BitVector(unsigned bits)
    : vectors_(nullptr), bits_size_(bits), vectors_size_((bits + 7) / 8), word_(0) {
  vectors_ = allocate(vectors_size_);
}

BitVector::BitVector(unsigned bytes, unsigned bits)
    : vectors_(nullptr), bits_size_(bits), vectors_size_(bytes), word_(0) {
  const unsigned bits_size = bits;
  const unsigned vectors_size = bytes;
  KY_ASSERT(( bits_size + 7 ) / 8 <= vectors_size);
  vectors_ = allocate(bytes);
}

BitVector::BitVector(const BitVector& other)
    : vectors_(nullptr), bits_size_(other.bits_size_), vectors_size_(other.vectors_size_),
      word_(0) {
  // The other's whole words, whose bytes past its byte count are zero.
  if (vectors_size_ != 0) {
    // The whole rounded words are copied, so this vector gets the other's zero tail too. An empty
    // other leaves vectors_ null.
    const size_t rounded = static_cast<size_t>(wordsFor(vectors_size_)) * 8;
    vectors_ = rounded == 8 ? ownWord() : new uint8_t[rounded];
    std::memcpy(vectors_, other.vectors_, rounded);
  }
}

void BitVector::take(BitVector& other) {
  bits_size_ = other.bits_size_;
  vectors_size_ = other.vectors_size_;
  // A pointer to other.word_ must not be kept: the bits are copied into this word_ and vectors_
  // points at it.
  if (other.inOwnWord()) {
    word_ = other.word_;
    vectors_ = ownWord();
  } else {
    vectors_ = other.vectors_;
  }
  // With vectors_ null, other's destructor or release frees nothing, since delete[] of a null
  // pointer does nothing.
  other.vectors_ = nullptr;
  other.bits_size_ = 0;
  other.vectors_size_ = 0;
}

BitVector::BitVector(BitVector&& other) noexcept
    : vectors_(nullptr), bits_size_(0), vectors_size_(0), word_(0) {
  take(other);
}

BitVector& BitVector::operator=(const BitVector& other) {
  if (this == &other) return *this;
  // Only a change in word count needs new storage; with the same word count the existing storage,
  // own word or allocated, is reused.
  if (wordsFor(vectors_size_) != wordsFor(other.vectors_size_)) {
    release();
    // The null is set before allocate, so allocate may hand back word_ while no stale pointer is
    // left in vectors_.
    vectors_ = nullptr;
    vectors_ = allocate(other.vectors_size_);
  } else if (vectors_size_ > other.vectors_size_) {
    // Same storage, fewer bytes in use: keep the tail zero.
    std::memset(vectors_ + other.vectors_size_, 0, vectors_size_ - other.vectors_size_);
  }
  bits_size_ = other.bits_size_;
  vectors_size_ = other.vectors_size_;
  // Bytes between the old and new count in the same words were zero, so copying other's bytes
  // leaves the tail zero.
  if (vectors_size_ != 0) std::memcpy(vectors_, other.vectors_, vectors_size_);
  return *this;
}

BitVector& BitVector::operator=(BitVector&& other) noexcept {
  if (this == &other) return *this;
  release();
  take(other);
  return *this;
}

void BitVector::swap(BitVector& other) noexcept {
  const bool mine = inOwnWord();
  const bool theirs = other.inOwnWord();
  std::swap(vectors_, other.vectors_);
  std::swap(bits_size_, other.bits_size_);
  std::swap(vectors_size_, other.vectors_size_);
  // After these swaps each vectors_ still points at the word_ of the object it came from, hence
  // the re-pointing below.
  std::swap(word_, other.word_);
  // A vector's own word went to the other with its contents.
  if (mine) other.vectors_ = other.ownWord();
  if (theirs) vectors_ = ownWord();
}

void BitVector::resize(unsigned bits, bool fill) {
  if (bits == bits_size_) return;
  const unsigned newBytes = (bits + 7) / 8;
  // The old bytes, moved out of the vector's own word, which the new
  // storage may be.
  uint64_t oldWord = word_;
  // word_ is copied out first because allocate may reuse and zero it when the new size still fits
  // one word.
  const uint8_t* old = inOwnWord() ? reinterpret_cast<const uint8_t*>(&oldWord) : vectors_;
  uint8_t* const allocated = inOwnWord() ? nullptr : vectors_;
  uint8_t* storage = allocate(newBytes);
  if (newBytes > vectors_size_ || vectors_size_ == 0) {
    // 0xFF fills the new bytes; the old bytes copied next overwrite the front, so old spare bits
    // keep their values.
    if (fill && newBytes != 0) std::memset(storage, 0xFF, newBytes);
    if (vectors_size_ != 0) std::memcpy(storage, old, vectors_size_);
  } else if (newBytes != 0) {
    // Shrinking copies the first newBytes bytes, spare bits of the new last byte included; the
    // rest of the new storage is already zero.
    std::memcpy(storage, old, newBytes);
  }
  // allocated is null when the old storage was word_, so nothing is freed in that case.
  delete[] allocated;
  vectors_ = storage;
  bits_size_ = bits;
  vectors_size_ = newBytes;
}

void BitVector::clearAll() {
  if (vectors_size_ != 0) std::memset(vectors_, 0x00, vectors_size_);
}

void BitVector::setAll() {
  if (vectors_size_ != 0) std::memset(vectors_, 0xFF, vectors_size_);
}

unsigned BitVector::countBits() const {
  unsigned count = 0;
  // Counts every byte in use, so set spare bits in the last byte are counted too.
  for (unsigned b = 0; b < vectors_size_; ++b) count += popcount8(vectors_[b]);
  return count;
}

bool BitVector::anySet() const {
  if (bits_size_ == 0) return false;
  // The range ends at the last bit, so spare bits are not seen.
  return anySet(0, bits_size_ - 1);
}

bool BitVector::equalBytes(const BitVector& other) const {
  return std::memcmp(vectors_, other.vectors_, vectors_size_) == 0;
}

bool BitVector::isSubsetOf(const BitVector& other) const {
  if (bits_size_ != other.bits_size_) return false;
  // Word by word: the bytes past either's count are zero, as the bytes
  // `other` lacks count.
  const unsigned words = getWordCount();
  const unsigned otherWords = other.getWordCount();
  for (unsigned w = 0; w < words; ++w) {
    uint64_t mine;
    std::memcpy(&mine, vectors_ + 8 * w, sizeof mine);
    uint64_t theirs = 0;
    if (w < otherWords) std::memcpy(&theirs, other.vectors_ + 8 * w, sizeof theirs);
    if ((mine & ~theirs) != 0) return false;
  }
  return true;
}

BitVector& BitVector::operator&=(const BitVector& other) {
  const unsigned n = std::min(vectors_size_, other.vectors_size_);
  for (unsigned b = 0; b < n; ++b) vectors_[b] &= other.vectors_[b];
  // Bytes other lacks are treated as 0, so they clear here.
  for (unsigned b = n; b < vectors_size_; ++b) vectors_[b] = 0;
  return *this;
}

BitVector& BitVector::operator|=(const BitVector& other) {
  const unsigned n = std::min(vectors_size_, other.vectors_size_);
  // Whole words first, then the bytes of a last part word.
  unsigned b = 0;
  for (; b + 8 <= n; b += 8) {
    uint64_t mine;
    uint64_t theirs;
    std::memcpy(&mine, vectors_ + b, sizeof mine);
    std::memcpy(&theirs, other.vectors_ + b, sizeof theirs);
    mine |= theirs;
    std::memcpy(vectors_ + b, &mine, sizeof mine);
  }
  // Bytes this vector has past other's count are left unchanged; other's bytes past this count are
  // ignored.
  for (; b < n; ++b) vectors_[b] |= other.vectors_[b];
  return *this;
}

void BitVector::orWords(const uint64_t* words, unsigned count) {
  const unsigned n = std::min(getWordCount(), count);
  for (unsigned w = 0; w < n; ++w) {
    // The bytes past this vector's byte count stay zero.
    uint8_t theirs[8];
    std::memcpy(theirs, &words[w], sizeof theirs);
    // w is below the word count, so this never underflows. Example: 11 bytes at w 1 ORs only bytes
    // 8 to 10.
    const unsigned bytes = std::min(8u, vectors_size_ - 8 * w);
    for (unsigned b = 0; b < bytes; ++b) vectors_[8 * w + b] |= theirs[b];
  }
}

BitVector operator&(const BitVector& a, const BitVector& b) {
  // The result starts as a copy of a, so it has a's bit and byte counts whatever b's are.
  BitVector result(a);
  result &= b;
  return result;
}

BitVector operator|(const BitVector& a, const BitVector& b) {
  BitVector result(a);
  result |= b;
  return result;
}

std::string BitVector::toString() const {
  std::string text;
  // One character per bit plus a blank per eight bits. Example: 16 bits give 18 characters, the
  // last a blank.
  text.reserve(bits_size_ + bits_size_ / 8);
  for (unsigned i = 0; i < bits_size_; ++i) {
    text += getBit(i) ? '1' : '0';
    if ((i & 7) == 7) text += ' ';
  }
  return text;
}

// Text order: ' ' sorts before '0' and '1', and a text that is a prefix of another sorts first.
bool operator<(const BitVector& a, const BitVector& b) { return a.toString() < b.toString(); }

double BitVector::overlapRatio(const BitVector& other) const {
  const unsigned d = other.countBits();
  // Example: other has 4 set bits, 3 of them set here, giving 0.75.
  const unsigned n = (*this & other).countBits();
  if (d > 0 && n > 0) return static_cast<double>(n) / static_cast<double>(d);
  return 0.0;
}

void BitVector::setBits(unsigned begin, unsigned end) {
  if (begin > end) return;
  forEachByteMask(begin, end, [this](unsigned b, uint8_t m) { vectors_[b] |= m; });
}

void BitVector::clearBits(unsigned begin, unsigned end) {
  if (begin > end) return;
  forEachByteMask(begin, end,
                  [this](unsigned b, uint8_t m) { vectors_[b] &= static_cast<uint8_t>(~m); });
}

void BitVector::flipBits(unsigned begin, unsigned end) {
  if (begin > end) return;
  forEachByteMask(begin, end, [this](unsigned b, uint8_t m) { vectors_[b] ^= m; });
}

unsigned BitVector::countBits(unsigned begin, unsigned end) const {
  if (begin > end) return 0;
  uint64_t word, mask;
  // Fast path: one masked 64-bit read when the range lies inside a single storage word.
  if (oneWord(vectors_, begin, end, word, mask)) return bitCount(word & mask);
  unsigned count = 0;
  forEachByteMask(begin, end,
                  [&](unsigned b, uint8_t m) { count += popcount8(vectors_[b] & m); });
  return count;
}

bool BitVector::anySet(unsigned begin, unsigned end) const {
  if (begin > end) return false;
  uint64_t word, mask;
  if (oneWord(vectors_, begin, end, word, mask)) return (word & mask) != 0;
  bool any = false;
  forEachByteMask(begin, end, [&](unsigned b, uint8_t m) { any = any || (vectors_[b] & m) != 0; });
  return any;
}

bool BitVector::allSet(unsigned begin, unsigned end) const {
  if (begin > end) return true;
  uint64_t word, mask;
  if (oneWord(vectors_, begin, end, word, mask)) return (word & mask) == mask;
  bool all = true;
  forEachByteMask(begin, end, [&](unsigned b, uint8_t m) { all = all && (vectors_[b] & m) == m; });
  return all;
}

bool BitVector::isMixedAcrossWords(unsigned begin, unsigned end) const {
  // The range is mixed when it is not uniform with its first bit: if that bit is set, some bit
  // must be clear, otherwise some bit must be set.
  return getBit(begin) ? !allSet(begin, end) : anySet(begin, end);
}

unsigned BitVector::findFirstSet(unsigned begin, unsigned end) const {
  if (begin > end) return 0;
  for (unsigned i = begin;; ++i) {
    // The end test follows getBit, so bit `end` is still checked and i never steps past end.
    if (getBit(i)) return i - begin;
    if (i == end) return 0;
  }
}

bool BitVector::equalRange(const BitVector& other, unsigned begin, unsigned end) const {
  if (begin > end) return true;
  bool equal = true;
  forEachByteMask(begin, end, [&](unsigned b, uint8_t m) {
    equal = equal && ((vectors_[b] ^ other.vectors_[b]) & m) == 0;
  });
  return equal;
}

bool BitVector::isSubsetOfRange(const BitVector& other, unsigned begin, unsigned end) const {
  if (begin > end) return true;
  bool subset = true;
  forEachByteMask(begin, end, [&](unsigned b, uint8_t m) {
    subset = subset && (vectors_[b] & static_cast<uint8_t>(~other.vectors_[b]) & m) == 0;
  });
  return subset;
}

bool BitVector::intersectsRange(const BitVector& other, unsigned begin, unsigned end) const {
  if (begin > end) return false;
  uint64_t word, mask, otherWord;
  // Both calls use the same begin and end, so the second call writes the same mask.
  if (oneWord(vectors_, begin, end, word, mask) &&
      oneWord(other.vectors_, begin, end, otherWord, mask)) {
    return (word & otherWord & mask) != 0;
  }
  bool any = false;
  forEachByteMask(begin, end, [&](unsigned b, uint8_t m) {
    any = any || (vectors_[b] & other.vectors_[b] & m) != 0;
  });
  return any;
}

void BitVector::andRange(const BitVector& other, unsigned begin, unsigned end) {
  if (begin > end) return;
  forEachByteMask(begin, end, [&](unsigned b, uint8_t m) {
    // OR with ~m keeps bytes' bits outside the range unchanged; inside it they are ANDed with
    // other's.
    vectors_[b] &= static_cast<uint8_t>(other.vectors_[b] | static_cast<uint8_t>(~m));
  });
}

void BitVector::andRangeInto(const BitVector& other, BitVector& result, unsigned begin,
                             unsigned end) const {
  if (begin > end) return;
  forEachByteMask(begin, end, [&](unsigned b, uint8_t m) {
    const uint8_t value = vectors_[b] & other.vectors_[b] & m;
    // result's bits outside the mask keep their values.
    result.vectors_[b] = static_cast<uint8_t>((result.vectors_[b] & ~m) | value);
  });
}

void BitVector::copyRange(const BitVector& source, unsigned begin, unsigned end) {
  const BitVector& result = source;
  KY_ASSERT(bits_size_ == result.bits_size_);
  if (begin > end) return;
  forEachByteMask(begin, end, [&](unsigned b, uint8_t m) {
    // Selects source's bits under the mask and this vector's elsewhere.
    vectors_[b] = static_cast<uint8_t>((vectors_[b] & ~m) | (source.vectors_[b] & m));
  });
}

BitVector BitVector::extractRange(unsigned begin, unsigned end) const {
  // Any empty range (begin > end) gives a vector of 0 bits.
  if (begin > end) return BitVector();
  // Built bit by bit, since begin need not be byte-aligned.
  BitVector result(end - begin + 1);
  for (unsigned k = 0; k <= end - begin; ++k) {
    if (getBit(begin + k)) result.setBit(k);
  }
  return result;
}

double BitVector::overlapRatio(const BitVector& other, unsigned begin, unsigned end) const {
  if (begin > end) return 0.0;
  unsigned d = 0;
  unsigned n = 0;
  forEachByteMask(begin, end, [&](unsigned b, uint8_t m) {
    // Only in-range bits are counted, so spare bits are left out unless the range covers them.
    d += popcount8(other.vectors_[b] & m);
    n += popcount8(vectors_[b] & other.vectors_[b] & m);
  });
  if (d > 0 && n > 0) return static_cast<double>(n) / static_cast<double>(d);
  return 0.0;
}

void BitVector::insertBits(unsigned pos, unsigned count, bool value) {
  KY_ASSERT(pos <= bits_size_);
  BitVector result(bits_size_ + count);
  const unsigned wholeBytes = pos / 8;
  // Bytes wholly below pos are copied as they are; the bits of pos's own byte below pos follow one
  // at a time.
  if (wholeBytes != 0) std::memcpy(result.vectors_, vectors_, wholeBytes);
  for (unsigned i = wholeBytes * 8; i < pos; ++i) result.putBit(i, getBit(i));
  if (value && count != 0) result.setBits(pos, pos + count - 1);
  // Example: pos 10, count 3 copies bits 8 and 9, sets 10 to 12, and moves old bit 10 to bit 13.
  for (unsigned i = pos; i < bits_size_; ++i) result.putBit(i + count, getBit(i));
  *this = std::move(result);
}

void BitVector::removeBits(unsigned begin, unsigned end) {
  KY_ASSERT(begin <= end && end < bits_size_);
  // In place, 64 bits at a time from the first bit after the block down:
  // a write ends below the bits still to be read.
  const unsigned words = getWordCount();
  unsigned from = end + 1;
  unsigned to = begin;
  while (from < bits_size_) {
    const unsigned k = std::min(bits_size_ - from, 64u);
    // Example: 100 bits, remove 10 to 19: bits 20 to 83 go to 10 to 73, then 84 to 99 to 74 to 89.
    // Each chunk is read whole before it is written, and the next read starts above the span just
    // written.
    writeBits(vectors_, to, k, readBits(vectors_, words, from, k));
    from += k;
    to += k;
  }
  // The bits from the new size on, and the bytes past the new byte count
  // in the words kept, become clear.
  const unsigned newSize = bits_size_ - (end - begin + 1);
  const unsigned newBytes = (newSize + 7) / 8;
  if (newSize % 8 != 0) {
    // Example: new size 90 gives 12 bytes; 90 % 8 is 2, so the last byte keeps only its low 2
    // bits.
    vectors_[newBytes - 1] &= static_cast<uint8_t>(0xFFu >> (8 - newSize % 8));
  }
  const unsigned keptBytes = wordsFor(newBytes) * 8;
  // The storage is not reallocated; the bytes freed in its kept words are zeroed so word-wise
  // readers see zeros.
  if (keptBytes > newBytes) std::memset(vectors_ + newBytes, 0, keptBytes - newBytes);
  if (newBytes == 0) {
    // The storage may be word_, which release leaves alone; vectors_ then becomes null.
    release();
    vectors_ = nullptr;
  }
  bits_size_ = newSize;
  vectors_size_ = newBytes;
}

const char* bitVectorRevisionId() {
  return "$Id: BitVector.cpp,v 1.9 2026/12/14 13:40:00 kyrn Exp $";
}
