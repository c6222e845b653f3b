/*
 * Prepares a complex, given whole or as compact content, into two sorted lists that the header's
 * inline tests walk for each event: the complement of every 64-bit word of its bits that is not
 * all ones, and its proper ranges. Each prepare resets the state built lazily from it: the complex
 * restored from compact content, and the per-attribute tests. makeAttributeTests turns the
 * excluding words into one BlockTest per constrained discrete attribute, with that attribute's
 * words as BlockParts, and keeps the conditions whose range the layout lists. coversAtAttributes
 * then checks an event with meta values at those alone, and other events go to coversOther.
 */
#include "representation/PreparedCoverage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "representation/ComplexStorage.h"

namespace {

// memcpy reads the double's bytes as an integer without type punning, so two values compare bit
// for bit.
uint64_t bitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

void PreparedCoverage::takeAttributeLayout(const SelectorPositions* layout) {
  // The layout is kept only when the complex's storage has at least the layout's bits and ranges,
  // so the per-attribute tests stay inside it; otherwise covers never takes that path.
  attribute_layout_ = layout != nullptr && bit_count_ >= layout->getBitCount() &&
                              range_count_ >= layout->getRangeCount()
                          ? layout
                          : nullptr;
}

void PreparedCoverage::prepare(const BasicComplex& complex) {
  complex_ = &complex;
  compact_ = nullptr;
  attribute_tests_current_ = false;
  // The qualified call bypasses any override of isEmpty; an empty complex makes every test true at
  // once.
  unconstrained_ = complex.BasicComplex::isEmpty();
  const BitVector& bits = complex.getBits();
  bit_count_ = bits.getSize();
  word_count_ = bits.getWordCount();
  // Storage for every word and range at once, kept from call to call.
  words_.clear();
  words_.reserve(word_count_);
  const uint8_t* bytes = bits.bytes();
  // A word with every bit set admits everything and is skipped, so words_ stays ascending and
  // holds complements only: a word 0xFFFFFFFFFFFFFFF0 gives excluded 0xF, failing an event with
  // any of those four bits set.
  for (unsigned w = 0; w < word_count_; ++w) {
    uint64_t value;
    std::memcpy(&value, bytes + 8 * w, sizeof value);
    if (~value != 0) words_.push_back({w, ~value});
  }
  const Ranges& ranges = complex.getRanges();
  const Range* range = ranges.data();
  const unsigned count = static_cast<unsigned>(ranges.size());
  range_count_ = count;
  conditions_.clear();
  conditions_.reserve(count);
  // Most ranges of a rule are full (no condition): told at once by their
  // bits, as -kMax and kMax are written one way only.
  const uint64_t fullLower = bitsOf(-Range::kMax);
  const uint64_t fullUpper = bitsOf(Range::kMax);
  for (unsigned i = 0; i < count; ++i) {
    const double lower = range[i].getLower();
    const double upper = range[i].getUpper();
    if (bitsOf(lower) == fullLower && bitsOf(upper) == fullUpper) continue;
    // Only proper ranges become conditions; the unknown and empty markers and inverted ranges set
    // none.
    if (range[i].isValid()) conditions_.push_back({i, lower, upper});
  }
  // Runs last, since it compares against bit_count_ and range_count_ set above.
  takeAttributeLayout(complex.getSelectorPositions());
}

void PreparedCoverage::prepare(const CompactComplex& compact) {
  complex_ = nullptr;
  compact_ = &compact;
  // Cleared so that complex() restores again from the new content.
  restored_current_ = false;
  attribute_tests_current_ = false;
  unconstrained_ = false;
  bit_count_ = compact.bitCount();
  word_count_ = compact.wordCount();
  range_count_ = compact.rangeCount();
  // The words that exclude some value: the listed ones, and the last word
  // when its bytes past the vector's are zero.
  words_.clear();
  const std::vector<CompactComplex::Word>& listed = compact.words();
  for (const CompactComplex::Word& word : listed) {
    if (~word.bits != 0) words_.push_back({word.index, ~word.bits});
  }
  // An unlisted last word comes from unconstrainedWord and is kept when not all ones; appended
  // after the listed words, it keeps words_ ascending. When word_count_ is 0, last wraps around,
  // but the size test guards every use of it.
  const unsigned last = word_count_ - 1;
  if (word_count_ > 0 && (listed.empty() || listed.back().index != last) &&
      ~unconstrainedWord(last, compact.byteCount()) != 0) {
    words_.push_back({last, ~unconstrainedWord(last, compact.byteCount())});
  }
  conditions_.clear();
  for (const CompactComplex::Bound& bound : compact.bounds()) {
    if (bound.range.isValid()) {
      conditions_.push_back({bound.index, bound.range.getLower(), bound.range.getUpper()});
    }
  }
  takeAttributeLayout(compact.getSelectorPositions());
}

// Restores the compact content at most once per prepare; the restored object is allocated once and
// refilled on later prepares.
const BasicComplex& PreparedCoverage::complex() const {
  if (complex_ != nullptr) return *complex_;
  if (!restored_current_) {
    if (!restored_) restored_ = std::make_unique<BasicComplex>();
    compact_->restore(*restored_);
    restored_current_ = true;
  }
  return *restored_;
}

// Binary search over words_, sorted by index; an unlisted word admits every bit. With words_ =
// {(2, 0x3)}, word 2 gives ~0x3 and word 5 all ones.
uint64_t PreparedCoverage::complexWord(unsigned w) const {
  const auto at = std::lower_bound(words_.begin(), words_.end(), w,
                                   [](const ExcludingWord& e, unsigned i) { return e.index < i; });
  return at != words_.end() && at->index == w ? ~at->excluded : ~uint64_t{0};
}

void PreparedCoverage::makeAttributeTests(const SelectorPositions& layout) const {
  block_tests_.clear();
  parts_.clear();
  range_tests_.clear();
  range_tests_.reserve(conditions_.size());
  // The discrete attributes with a value bit clear in an excluding word,
  // each taken at the first such word, whose value bits are not all clear
  // (as forEachConstrainedPosition finds them).
  for (const ExcludingWord& word : words_) {
    const unsigned w = word.index;
    // The value bits of word w that the complex clears; none means no discrete attribute is
    // constrained in this word.
    const uint64_t clear = word.excluded & layout.valueBitsInWord(w);
    if (clear == 0) continue;
    const std::vector<SelectorPositions::const_iterator>& blocks = layout.blocksInWord(w);
    const std::vector<uint64_t>& blockValues = layout.blockValueBitsInWord(w);
    for (size_t k = 0; k < blocks.size(); ++k) {
      const uint64_t values = blockValues[k];
      if ((clear & values) == 0) continue;
      const SelectorPosition& p = blocks[k]->second;
      // Value bits occupy [firstBit, lastBit) and the unknown bit sits at lastBit: firstBit 60 and
      // lastBit 70 span words 0 and 1, with the unknown bit as bit 6 of word 1.
      const unsigned first = p.firstBit >> 6;
      const unsigned last = (p.lastBit - 1) >> 6;
      const unsigned firstPart = static_cast<unsigned>(parts_.size());
      if (first == last) {
        // A one-word block whose value bits are all cleared gets no test.
        if ((~word.excluded & values) == 0) continue;  // no value admitted
        parts_.push_back(BlockPart{w, values, word.excluded & values});
      } else {
        bool earlier = false;
        // A block spanning words is built only at its first word with a cleared value bit; words_
        // is ascending, so an earlier such word already built it.
        for (unsigned v = first; v < w && !earlier; ++v) {
          earlier = (~complexWord(v) & valueBitsOfBlockInWord(p, v)) != 0;
        }
        if (earlier) continue;
        bool anySet = false;
        for (unsigned v = first; v <= last; ++v) {
          const uint64_t blockValues = valueBitsOfBlockInWord(p, v);
          const uint64_t bits = complexWord(v) & blockValues;
          anySet = anySet || bits != 0;
          // One part per word of the block, its excluded bits being the value bits the complex
          // clears there.
          parts_.push_back(BlockPart{v, blockValues, blockValues & ~bits});
        }
        // With no value bit admitted in any word, the parts just pushed are dropped and the block
        // gets no test.
        if (!anySet) {
          parts_.resize(firstPart);
          continue;
        }
      }
      block_tests_.push_back(BlockTest{p.lastBit >> 6, uint64_t{1} << (p.lastBit & 63), firstPart,
                                       static_cast<unsigned>(parts_.size())});
    }
  }
  for (const Condition& condition : conditions_) {
    // Only conditions whose range index the layout lists are tested here.
    if (layout.rangeEntry(condition.index) != layout.end()) range_tests_.push_back(condition);
  }
  attribute_tests_current_ = true;
}

bool PreparedCoverage::coversAtAttributes(const Event& event, bool unknownCovered,
                                          bool irrelevantCovered) const {
  // Built on first use from the event's layout, which covers has checked is the prepared one.
  if (!attribute_tests_current_) makeAttributeTests(*event.getSelectorPositions());
  const Range* values = event.getRanges().data();
  for (const Condition& condition : range_tests_) {
    // Range::isWithin against a proper range.
    const Range& value = values[condition.index];
    // An empty value [kMax, -kMax] fails neither bound comparison, so it lies inside every
    // condition, as Range::isWithin has it.
    if (value.isUnknown()) {
      if (!unknownCovered) return false;
    } else if (value.isIrrelevant()) {
      if (!irrelevantCovered) return false;
    } else if (value.getUpper() > condition.upper || value.getLower() < condition.lower) {
      return false;
    }
  }
  const uint8_t* bytes = event.getBits().bytes();
  for (const BlockTest& test : block_tests_) {
    // "?" by the flag; no value ("N/A") fails, every value ("*") by the
    // flag; an ordinary value when the complex admits it.
    if ((storedWord(bytes, test.unknownWord) & test.unknownBit) != 0) {
      if (!unknownCovered) return false;
      continue;
    }
    bool any = false;
    bool all = true;
    bool admitted = true;
    for (unsigned k = test.firstPart; k < test.endPart; ++k) {
      const BlockPart& part = parts_[k];
      const uint64_t value = storedWord(bytes, part.word) & part.values;
      any = any || value != 0;
      all = all && value == part.values;
      admitted = admitted && (value & part.excluded) == 0;
    }
    // No value bit set is "N/A", which always fails.
    if (!any) return false;
    // All value bits set is "*", judged by irrelevantCovered; otherwise each set value must be one
    // the complex admits.
    if (all ? !irrelevantCovered : !admitted) return false;
  }
  return true;
}

bool PreparedCoverage::coversOther(const Event& event, bool unknownCovered,
                                   bool irrelevantCovered) const {
  // The full test on the complex itself, restored from compact content when need be.
  return event.isCoveredBy(complex(), unknownCovered, irrelevantCovered);
}
