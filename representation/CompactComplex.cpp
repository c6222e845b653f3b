/*
 * Keeps a complex as its layout, its storage sizes and two lists ascending by index: the
 * bit-storage words that differ from an unconstrained complex's and the ranges that are not full.
 * Every reader takes an unlisted word as unconstrained and an unlisted range as full. Every writer
 * (assign, putWord, putBound, intersect) leaves such entries out, so one content has exactly one
 * list form, which operator== relies on. Lookups binary-search the lists, and two-list operations
 * walk both in step through mergeListed. restore and selectorInto write into a BasicComplex whose
 * storage already has the kept sizes.
 */
#include "representation/CompactComplex.h"

#include <algorithm>
#include <utility>

namespace {

// The range answered for any index not listed in bounds_, and the value standing in for a missing
// entry when range lists are merged.
const Range kFull;

// The entry of `index` in a list ascending by index, or the list's end.
template <typename Entries>
auto findIndex(const Entries& entries, uint32_t index) -> decltype(entries.begin()) {
  // Binary search, so the list must be ascending by index; putWord and putBound keep it so by
  // inserting at this same lower bound.
  const auto at = std::lower_bound(
      entries.begin(), entries.end(), index,
      [](const typename Entries::value_type& e, uint32_t i) { return e.index < i; });
  return at != entries.end() && at->index == index ? at : entries.end();
}

uint64_t valueOf(const CompactComplex::Word& word) { return word.bits; }
const Range& valueOf(const CompactComplex::Bound& bound) { return bound.range; }

// Calls each(index, a's value, b's value), ascending, for every index
// listed in either list (of Word or Bound entries), a value that is not
// listed being missing(index).
template <typename Entries, typename Missing, typename Each>
void mergeListed(const Entries& a, const Entries& b, Missing missing, Each each) {
  // A two-list merge that handles each index once. With a listing 1 and 4 and b listing 4 and 7,
  // it calls each(1, a's, missing), each(4, a's, b's) and each(7, missing, b's). Both lists must
  // be ascending.
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() || j < b.size()) {
    // b is used up, or a's index is the smaller: the index is listed in a alone.
    if (j == b.size() || (i < a.size() && a[i].index < b[j].index)) {
      each(a[i].index, valueOf(a[i]), missing(a[i].index));
      ++i;
    } else if (i == a.size() || b[j].index < a[i].index) {
      each(b[j].index, missing(b[j].index), valueOf(b[j]));
      ++j;
    } else {
      each(a[i].index, valueOf(a[i]), valueOf(b[j]));
      ++i;
      ++j;
    }
  }
}

}  // namespace

// Only content whose byte count is exactly its bits rounded up to whole bytes (100 bits, 13 bytes)
// and whose sizes match the layout's is kept. The qualified isEmpty call uses BasicComplex's own
// test, not an override.
bool CompactComplex::fits(const BasicComplex& c) {
  const SelectorPositions* layout = c.getSelectorPositions();
  if (layout == nullptr) return false;
  const BitVector& bits = c.getBits();
  return bits.getSize() == layout->getBitCount() && bits.getByteCount() == (bits.getSize() + 7) / 8 &&
         c.getRanges().size() == layout->getRangeCount() && !c.BasicComplex::isEmpty();
}

void CompactComplex::takeSizes(const BasicComplex& c) {
  layout_ = c.getSelectorPositions();
  bit_count_ = c.getBits().getSize();
  byte_count_ = c.getBits().getByteCount();
  range_count_ = static_cast<uint32_t>(c.getRanges().size());
  words_.clear();
  bounds_.clear();
}

// Entries are appended in the order the view visits them; findIndex and mergeListed depend on the
// lists coming out ascending.
void CompactComplex::assign(const BasicComplex& c) {
  KY_ASSERT(fits(c));
  takeSizes(c);
  const DenseStorageView view(c.getBits(), c.getRanges());
  view.forEachOpenWord([this](unsigned w, uint64_t bits) {
    if (bits != unconstrained(w)) words_.push_back({w, bits});
  });
  view.forEachOpenRange([this](unsigned index, const Range& range) {
    if (!isFullRange(range)) bounds_.push_back({index, range});
  });
}

// Keeps only the one attribute. A range gives at most one Bound. A discrete block gives only the
// words the block touches, with every bit outside the block set as in an unconstrained complex.
void CompactComplex::assignSelector(const BasicComplex& source,
                                    SelectorPositions::const_iterator pos) {
  KY_ASSERT(fits(source));
  takeSizes(source);
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    const Range& range = source.getRanges()[p.rangeIndex];
    if (!isFullRange(range)) bounds_.push_back({p.rangeIndex, range});
    return;
  }
  const DenseStorageView view(source.getBits(), source.getRanges());
  forEachBlockWord(p, [&](unsigned w, uint64_t block) {
    // Bits outside the block come from the unconstrained word, bits inside it from the source. For
    // a block mask of bits 3 to 5, the word is the unconstrained word except bits 3 to 5, which
    // are the source's.
    const uint64_t bits = (unconstrained(w) & ~block) | (view.word(w) & block);
    if (bits != unconstrained(w)) words_.push_back({w, bits});
  });
}

// Writes into c's existing storage without resizing it, so c must already have the kept bit, byte
// and range counts. setAll and setAllFull give the unconstrained base, which the listed entries
// then overwrite.
void CompactComplex::restore(BasicComplex& c) const {
  KY_ASSERT(!empty());
  c.setSelectorPositions(layout_);
  BitVector& bits = c.getBits();
  KY_ASSERT(bits.getSize() == bit_count_ && bits.getByteCount() == byte_count_);
  bits.setAll();
  for (const Word& w : words_) bits.setWord(w.index, w.bits);
  Ranges& ranges = c.getRanges();
  KY_ASSERT(ranges.size() == range_count_);
  ranges.setAllFull();
  for (const Bound& b : bounds_) ranges[b.index] = b.range;
}

void CompactComplex::clear() {
  layout_ = nullptr;
  bit_count_ = 0;
  byte_count_ = 0;
  range_count_ = 0;
  words_.clear();
  bounds_.clear();
}

void CompactComplex::swap(CompactComplex& other) {
  std::swap(layout_, other.layout_);
  std::swap(bit_count_, other.bit_count_);
  std::swap(byte_count_, other.byte_count_);
  std::swap(range_count_, other.range_count_);
  words_.swap(other.words_);
  bounds_.swap(other.bounds_);
}

// Past the storage the word is 0. Within it, an unlisted word is the unconstrained one, whose bits
// past the vector's bytes are zero.
uint64_t CompactComplex::word(unsigned w) const {
  if (w >= wordCount()) return 0;
  const auto at = findIndex(words_, w);
  return at != words_.end() ? at->bits : unconstrained(w);
}

const Range& CompactComplex::range(unsigned index) const {
  const auto at = findIndex(bounds_, index);
  return at != bounds_.end() ? at->range : kFull;
}

// Keeps the list canonical: a word equal to the unconstrained one is erased rather than stored,
// and a new word goes in at its sorted place.
void CompactComplex::putWord(unsigned w, uint64_t bits) {
  const auto at = std::lower_bound(words_.begin(), words_.end(), w,
                                   [](const Word& e, uint32_t i) { return e.index < i; });
  const bool listed = at != words_.end() && at->index == w;
  if (bits == unconstrained(w)) {
    if (listed) words_.erase(at);
  } else if (listed) {
    at->bits = bits;
  } else {
    words_.insert(at, Word{w, bits});
  }
}

void CompactComplex::putBound(uint32_t index, const Range& range) {
  const auto at = std::lower_bound(bounds_.begin(), bounds_.end(), index,
                                   [](const Bound& e, uint32_t i) { return e.index < i; });
  const bool listed = at != bounds_.end() && at->index == index;
  if (isFullRange(range)) {
    if (listed) bounds_.erase(at);
  } else if (listed) {
    at->range = range;
  } else {
    bounds_.insert(at, Bound{index, range});
  }
}

bool CompactComplex::intersectionEmpties(const CompactComplex& a, const CompactComplex& b) {
  const SelectorPositions& layout = *a.layout_;
  // The test is the same either way round: it walks the one with fewer
  // entries and looks the other up.
  const bool aFewer = a.words_.size() <= b.words_.size();
  const CompactComplex& few = aFewer ? a : b;
  const CompactComplex& other = aFewer ? b : a;
  // A discrete attribute is left without a value when both admit some of
  // its values and none in common, neither admitting all: so each clears one
  // of its value bits, in a word it lists. Each such block is taken at the
  // first of its words where `few` clears one.
  for (const Word& listed : few.words_) {
    const unsigned w = listed.index;
    // The value bits of word w that few clears. A word few does not list is unconstrained and
    // clears none, so walking few's listed words reaches every block that few constrains.
    const uint64_t clear = ~listed.bits & layout.valueBitsInWord(w);
    if (clear == 0) continue;
    for (const SelectorPositions::const_iterator pos : layout.blocksInWord(w)) {
      const SelectorPosition& p = pos->second;
      if ((clear & valueBitsOfBlockInWord(p, w)) == 0) continue;
      // The words the block's value bits span: with firstBit 60 and lastBit 70, words 0 and 1.
      const unsigned first = p.firstBit >> 6;
      const unsigned last = (p.lastBit - 1) >> 6;
      // If few clears a value bit of this block in an earlier word, the block was already tested
      // there; skipping it here tests each block once.
      bool earlier = false;
      for (unsigned v = first; v < w && !earlier; ++v) {
        earlier = (~few.word(v) & valueBitsOfBlockInWord(p, v)) != 0;
      }
      if (earlier) continue;
      bool shared = false;
      bool anyFew = false;
      bool anyOther = false;
      bool clearOther = false;
      for (unsigned v = first; v <= last; ++v) {
        const uint64_t mask = valueBitsOfBlockInWord(p, v);
        // For word w, few's listed entry is used as is, sparing a lookup.
        const uint64_t fv = (v == w ? listed.bits : few.word(v)) & mask;
        const uint64_t ov = other.word(v) & mask;
        shared = shared || (fv & ov) != 0;
        anyFew = anyFew || fv != 0;
        anyOther = anyOther || ov != 0;
        clearOther = clearOther || ov != mask;
      }
      // The attribute is emptied only when the two share no value, each admits some, and other
      // clears a value (few does, by choice of the block). Were few to clear nothing, all its
      // value bits would be set, and sharing none would leave other admitting none.
      if (!shared && anyFew && anyOther && clearOther) return true;
    }
  }
  // A range attribute: both ranges proper (so listed in both) and apart.
  const CompactComplex& fewer = a.bounds_.size() <= b.bounds_.size() ? a : b;
  const CompactComplex& more = &fewer == &a ? b : a;
  for (const Bound& bound : fewer.bounds_) {
    // Only a valid range of few, at an index the layout holds as a range entry, is tested. An
    // index that more does not list is full there and overlaps it.
    if (!bound.range.isValid() || layout.rangeEntry(bound.index) == layout.end()) continue;
    const auto at = findIndex(more.bounds_, bound.index);
    if (at == more.bounds_.end()) continue;
    const Range& x = bound.range;
    const Range& y = at->range;
    // The ranges are apart when one ends before the other begins, and the other range must be
    // valid too.
    if ((x.getUpper() < y.getLower() || y.getUpper() < x.getLower()) && y.isValid()) {
      return true;
    }
  }
  return false;
}

bool CompactComplex::intersect(const CompactComplex& a, const CompactComplex& b) {
  // This must be neither operand, because its own lists are cleared before the merges read a and
  // b.
  KY_ASSERT(this != &a && this != &b && a.layout_ == b.layout_ && a.layout_ != nullptr &&
            a.byte_count_ == b.byte_count_ && a.range_count_ == b.range_count_);
  const bool emptied = intersectionEmpties(a, b);
  layout_ = a.layout_;
  bit_count_ = a.bit_count_;
  byte_count_ = a.byte_count_;
  range_count_ = a.range_count_;
  words_.clear();
  bounds_.clear();
  // anySet ends true when a bit below the vector's size survives. Since fits makes the byte count
  // the bits rounded up, every word holds such a bit, so any word left unlisted, being
  // unconstrained, counts.
  bool anySet = false;
  mergeListed(a.words_, b.words_, [this](uint32_t w) { return unconstrained(w); },
              [&](uint32_t w, uint64_t x, uint64_t y) {
                const uint64_t bits = x & y;
                if (bits != unconstrained(w)) words_.push_back({w, bits});
                // Some bit below the size set.
                const unsigned below = bit_count_ > 64 * w ? bit_count_ - 64 * w : 0;
                // The bits of word w below the size: with 100 bits, word 0 counts all 64 bits and
                // word 1 only its low 36.
                const uint64_t inside = below >= 64 ? ~uint64_t{0} : (uint64_t{1} << below) - 1;
                anySet = anySet || (bits & inside) != 0;
              });
  // An unconstrained word holds set bits below the size.
  anySet = anySet || words_.size() < wordCount();
  bool anyValid = false;
  mergeListed(a.bounds_, b.bounds_, [](uint32_t) { return kFull; },
              [&](uint32_t i, const Range& x, const Range& y) {
                const Range range = x.intersect(y);
                if (!isFullRange(range)) bounds_.push_back({i, range});
                anyValid = anyValid || range.isValid();
              });
  // The answer of intersectInto: no attribute is emptied, and the result still sets some bit or
  // holds some valid range.
  return !emptied && (anySet || anyValid);
}

void CompactComplex::setSelectorAny(SelectorPositions::const_iterator pos) {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    // A full range is erased from the list, so the attribute reads as unconstrained.
    putBound(p.rangeIndex, kFull);
    return;
  }
  // Sets every bit of the block, its unknown bit included; putWord drops a word that becomes
  // wholly unconstrained.
  forEachBlockWord(p, [this](unsigned w, uint64_t block) { putWord(w, word(w) | block); });
}

void CompactComplex::selectorInto(BasicComplex& target,
                                  SelectorPositions::const_iterator pos) const {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    target.getRanges()[p.rangeIndex] = range(p.rangeIndex);
    return;
  }
  BitVector& bits = target.getBits();
  const DenseStorageView view(bits, target.getRanges());
  forEachBlockWord(p, [&](unsigned w, uint64_t block) {
    // target keeps its own bits outside the block and takes this content's bits inside it.
    bits.setWord(w, (view.word(w) & ~block) | (word(w) & block));
  });
}

void CompactComplex::takeSelector(const BasicComplex& source,
                                  SelectorPositions::const_iterator pos) {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    putBound(p.rangeIndex, source.getRanges()[p.rangeIndex]);
    return;
  }
  const DenseStorageView view(source.getBits(), source.getRanges());
  forEachBlockWord(p, [&](unsigned w, uint64_t block) {
    // The reverse of selectorInto: this content's bits outside the block stay, the source's come
    // in inside it, and putWord keeps the list canonical.
    putWord(w, (word(w) & ~block) | (view.word(w) & block));
  });
}

namespace {

// BasicComplex::operator== of two viewed complexes (`a` on the left).
template <typename A, typename B>
bool sameContent(const SelectorPositions* layoutA, const A& a, const SelectorPositions* layoutB,
                 const B& b) {
  // Not symmetric: a may have fewer bytes than b, and only bits within a's bytes are compared, so
  // b's further bytes are never looked at. equals and equalledBy choose which side is a.
  if (layoutA != layoutB || a.byteCount() > b.byteCount() || a.rangeCount() != b.rangeCount()) {
    return false;
  }
  const unsigned words = (a.byteCount() + 7) / 8;
  for (unsigned w = 0; w < words; ++w) {
    if (((a.word(w) ^ b.word(w)) & unconstrainedWord(w, a.byteCount())) != 0) return false;
  }
  // Every range of each, the full ones included.
  std::vector<const Range*> rangesA(a.rangeCount(), &kFull);
  std::vector<const Range*> rangesB(b.rangeCount(), &kFull);
  // Ranges not visited stay at kFull, so an index listed on one side only is compared against a
  // full range.
  a.forEachOpenRange([&](unsigned i, const Range& r) { rangesA[i] = &r; });
  b.forEachOpenRange([&](unsigned i, const Range& r) { rangesB[i] = &r; });
  for (size_t i = 0; i < rangesA.size(); ++i) {
    if (*rangesA[i] != *rangesB[i]) return false;
  }
  return true;
}

}  // namespace

bool CompactComplex::operator==(const CompactComplex& other) const {
  if (layout_ != other.layout_ || range_count_ != other.range_count_) return false;
  // Different byte counts can still be equal by prefix, so the slower comparison decides; it
  // answers false when this has more bytes than other.
  if (byte_count_ != other.byte_count_) {
    // A shorter vector equals one that begins with its bytes.
    return sameContent(layout_, View(*this), other.layout_, View(other));
  }
  // With equal sizes both sides are canonical, so equal content means equal lists, entry for
  // entry.
  if (words_.size() != other.words_.size() || bounds_.size() != other.bounds_.size()) {
    return false;
  }
  for (size_t i = 0; i < words_.size(); ++i) {
    if (words_[i].index != other.words_[i].index || words_[i].bits != other.words_[i].bits) {
      return false;
    }
  }
  for (size_t i = 0; i < bounds_.size(); ++i) {
    if (bounds_[i].index != other.bounds_[i].index || bounds_[i].range != other.bounds_[i].range) {
      return false;
    }
  }
  return true;
}


bool CompactComplex::equals(const BasicComplex& c) const {
  return sameContent(layout_, View(*this), c.getSelectorPositions(),
                     DenseStorageView(c.getBits(), c.getRanges()));
}

bool CompactComplex::equalledBy(const BasicComplex& c) const {
  return sameContent(c.getSelectorPositions(), DenseStorageView(c.getBits(), c.getRanges()),
                     layout_, View(*this));
}

unsigned CompactComplex::getNumSelectors() const {
  return countPositions([this](auto visit) { forEachConstrained(visit); });
}

double CompactComplex::getAverageCost() const {
  return averageCostOf([this](auto visit) { forEachConstrained(visit); });
}

int CompactComplex::getComplexity(const int* weights) const {
  int complexity = 0;
  BitVector bits;
  SelectorPosition local;
  // A range selector is measured by its range. A discrete block is copied into a vector of its own
  // and measured at position local. bits and local are reused across selectors, and blockAlone
  // reallocates only when the block size changes. A selector of zero complexity adds nothing, not
  // even the per-selector weight.
  forEachConstrained([&](SelectorPositions::const_iterator pos) {
    const SelectorPosition& p = pos->second;
    int selector;
    if (p.isContinuous) {
      selector = BasicComplex::selectorComplexity(bits, p, range(p.rangeIndex),
                                                  *pos->first->getDomain(), weights);
    } else {
      blockAlone(p, bits, local);
      selector = BasicComplex::selectorComplexity(bits, local, kFull, *pos->first->getDomain(),
                                                  weights);
    }
    if (selector != 0) complexity += selector + weights[COMPLEXITY_SELECTOR];
  });
  return complexity;
}

void CompactComplex::constrainedPositions(
    std::vector<SelectorPositions::const_iterator>& positions) const {
  positions.clear();
  // Empty content has no layout and yields an empty list.
  if (layout_ == nullptr) return;
  collectInLayoutOrder(*layout_, [this](auto visit) { forEachConstrained(visit); }, positions);
}

void CompactComplex::blockAlone(const SelectorPosition& pos, BitVector& bits,
                                SelectorPosition& local) const {
  // size counts lastBit itself, so the unknown bit is copied too. With firstBit 62, bit j = 3 is
  // storage bit 65, which is bit 1 of word 1.
  const unsigned size = pos.lastBit - pos.firstBit + 1;
  if (bits.getSize() != size) bits = BitVector(size);
  for (unsigned j = 0; j < size; ++j) {
    const unsigned b = pos.firstBit + j;
    bits.putBit(j, ((word(b >> 6) >> (b & 63)) & 1) != 0);
  }
  local = SelectorPosition(0, size - 1);
}
