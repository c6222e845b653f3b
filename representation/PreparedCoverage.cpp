#include "representation/PreparedCoverage.h"

#include "representation/ComplexStorage.h"

void PreparedCoverage::prepare(const BasicComplex& complex) {
  complex_ = &complex;
  compact_ = nullptr;
  attribute_tests_current_ = false;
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

namespace {

// Word w of a bit storage of whole 64-bit words.
inline uint64_t storedWord(const uint8_t* bytes, unsigned w) {
  uint64_t value;
  std::memcpy(&value, bytes + 8 * static_cast<size_t>(w), sizeof value);
  return value;
}

}  // namespace

void PreparedCoverage::makeAttributeTests() const {
  attribute_tests_.clear();
  parts_.clear();
  // The complex's word w and range `index`, from the prepared storage.
  auto word = [this](unsigned w) {
    return compact_ != nullptr ? compact_->word(w)
                               : DenseStorageView(complex_->getBits(), complex_->getRanges()).word(w);
  };
  auto range = [this](unsigned index) -> const Range& {
    return compact_ != nullptr ? compact_->range(index) : complex_->getRanges()[index];
  };
  auto add = [&](SelectorPositions::const_iterator pos) {
    const SelectorPosition& p = pos->second;
    AttributeTest test{p.isContinuous, 0, 0, 0, 0, 0.0, 0.0};
    if (p.isContinuous) {
      test.index = p.rangeIndex;
      test.lower = range(p.rangeIndex).getLower();
      test.upper = range(p.rangeIndex).getUpper();
    } else {
      test.index = p.lastBit >> 6;
      test.unknownBit = uint64_t{1} << (p.lastBit & 63);
      test.firstPart = static_cast<unsigned>(parts_.size());
      for (unsigned w = p.firstBit >> 6; w <= (p.lastBit - 1) >> 6; ++w) {
        const uint64_t values = valueBitsOfBlockInWord(p, w);
        parts_.push_back(BlockPart{w, values, values & ~word(w)});
      }
      test.endPart = static_cast<unsigned>(parts_.size());
    }
    attribute_tests_.push_back(test);
  };
  if (compact_ != nullptr) {
    compact_->forEachConstrained(add);
  } else {
    complex_->constrainedPositions(positions_);
    for (const SelectorPositions::const_iterator pos : positions_) add(pos);
  }
  attribute_tests_current_ = true;
}

bool PreparedCoverage::coversAtAttributes(const Event& event, bool unknownCovered,
                                          bool irrelevantCovered) const {
  if (!attribute_tests_current_) makeAttributeTests();
  const uint8_t* bytes = event.getBits().bytes();
  const Range* values = event.getRanges().data();
  for (const AttributeTest& test : attribute_tests_) {
    if (test.isRange) {
      // Range::isWithin against a proper range.
      const Range& value = values[test.index];
      if (value.isUnknown()) {
        if (!unknownCovered) return false;
      } else if (value.isIrrelevant()) {
        if (!irrelevantCovered) return false;
      } else if (value.getUpper() > test.upper || value.getLower() < test.lower) {
        return false;
      }
      continue;
    }
    // "?" by the flag; no value ("N/A") fails, every value ("*") by the
    // flag; an ordinary value when the complex admits it.
    if ((storedWord(bytes, test.index) & test.unknownBit) != 0) {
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
    if (!any) return false;
    if (all ? !irrelevantCovered : !admitted) return false;
  }
  return true;
}

bool PreparedCoverage::coversOther(const Event& event, bool unknownCovered,
                                   bool irrelevantCovered) const {
  const SelectorPositions* layout =
      compact_ != nullptr ? compact_->getSelectorPositions() : complex_->getSelectorPositions();
  // Event::isCoveredBy tests such an event attribute by attribute, where
  // only the attributes the complex constrains can fail.
  if (event.hasMetaValues() && layout != nullptr && event.getSelectorPositions() == layout &&
      event.getBits().getSize() == bit_count_ && event.getRanges().size() == range_count_) {
    return coversAtAttributes(event, unknownCovered, irrelevantCovered);
  }
  return event.isCoveredBy(complex(), unknownCovered, irrelevantCovered);
}
