#include "representation/PreparedCoverage.h"

void PreparedCoverage::prepare(const BasicComplex& complex) {
  complex_ = &complex;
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
