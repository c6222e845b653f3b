#include "representation/PreparedCoverage.h"

void PreparedCoverage::prepare(const BasicComplex& complex) {
  complex_ = &complex;
  compact_ = nullptr;
  constrained_current_ = false;
  unconstrained_ = complex.BasicComplex::isEmpty();
  const BitVector& bits = complex.getBits();
  bit_count_ = bits.getSize();
  word_count_ = bits.getWordCount();
  // Storage for every word and range at once, kept from call to call.
  words_.clear();
  words_.reserve(word_count_);
  const uint8_t* bytes = bits.bytes();
  for (unsigned w = 0; w < word_count_; ++w) {
    uint64_t value;
    std::memcpy(&value, bytes + 8 * w, sizeof value);
    if (~value != 0) words_.push_back({w, ~value});
  }
  const Ranges& ranges = complex.getRanges();
  range_count_ = ranges.size();
  conditions_.clear();
  conditions_.reserve(ranges.size());
  for (unsigned i = 0; i < ranges.size(); ++i) {
    if (ranges[i].isValid()) conditions_.push_back({i, ranges[i].getLower(), ranges[i].getUpper()});
  }
}

void PreparedCoverage::prepare(const CompactComplex& compact) {
  complex_ = nullptr;
  compact_ = &compact;
  restored_current_ = false;
  constrained_current_ = false;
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
}

const BasicComplex& PreparedCoverage::complex() const {
  if (complex_ != nullptr) return *complex_;
  if (!restored_current_) {
    if (!restored_) restored_ = std::make_unique<BasicComplex>();
    compact_->restore(*restored_);
    restored_current_ = true;
  }
  return *restored_;
}

bool PreparedCoverage::coversOther(const Event& event, bool unknownCovered,
                                   bool irrelevantCovered) const {
  const BasicComplex& c = complex();
  const SelectorPositions* layout = c.getSelectorPositions();
  // Event::isCoveredBy tests such an event attribute by attribute, where
  // only the attributes the complex constrains can fail.
  if (!event.hasMetaValues() || layout == nullptr || event.getSelectorPositions() != layout ||
      event.getBits().getSize() != c.getBits().getSize() ||
      event.getRanges().size() > c.getRanges().size()) {
    return event.isCoveredBy(c, unknownCovered, irrelevantCovered);
  }
  if (!constrained_current_) {
    c.constrainedPositions(constrained_);
    constrained_current_ = true;
  }
  for (const SelectorPositions::const_iterator pos : constrained_) {
    if (!event.Event::isCoveredAtPosition(c, pos, unknownCovered, irrelevantCovered)) return false;
  }
  return true;
}
