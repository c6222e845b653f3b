/*
 * Builds column-wise bit sets over the kept rows' events. For each storage bit they record which
 * events hold it, and for each range they store the events' bounds in columns and which events are
 * "?" or "*". Coverage questions are then answered 64 events at a time by AND, OR and NOT over
 * these words. Calls must go start, offer with rows in ascending order, then finish. The event
 * pointers are held only between offer and finish. exchange patches the sets when two rows swap
 * events, while blockCovered and countSelectors only read them.
 */
#include "representation/MetaValueRows.h"

#include <algorithm>
#include <utility>

#include "representation/ComplexStorage.h"
#include "representation/SelectorBlock.h"

// Only the row lists, events and sizes are reset here; the sets from an earlier finish stay
// allocated until the next finish reassigns or resizes them.
void MetaValueRows::start() {
  made_ = false;
  layout_ = nullptr;
  bit_count_ = 0;
  word_count_ = 0;
  range_count_ = 0;
  rows_.clear();
  rest_.clear();
  events_.clear();
  weights_.clear();
}

void MetaValueRows::offer(uint32_t row, const Event& event, int weight) {
  if (event.hasMetaValues() && event.getSelectorPositions() != nullptr) {
    // The first kept event fixes the layout and sizes that every later event must match. For
    // example, a later event with a different range count goes to rest_.
    if (rows_.empty()) {
      layout_ = event.getSelectorPositions();
      bit_count_ = event.getBits().getSize();
      word_count_ = event.getBits().getWordCount();
      range_count_ = event.getRanges().size();
    }
    if (event.getSelectorPositions() == layout_ && event.getBits().getSize() == bit_count_ &&
        event.getRanges().size() == range_count_) {
      rows_.push_back(row);
      events_.push_back(&event);
      weights_.push_back(weight);
      return;
    }
  }
  // An event without meta values, without a layout, or on another layout or size is listed here.
  rest_.push_back(row);
}

void MetaValueRows::finish() {
  made_ = true;
  const size_t count = rows_.size();
  const size_t blockCount = blocks();
  // There are word_count_ * 64 rows of blockCount words each, one row per storage bit, so the
  // unused bits of the last word get rows too. Bounds take range_count_ columns of count entries.
  bit_events_.assign(static_cast<size_t>(word_count_) * 64 * blockCount, 0);
  lowers_.resize(range_count_ * count);
  uppers_.resize(range_count_ * count);
  unknown_events_.assign(range_count_ * blockCount, 0);
  irrelevant_events_.assign(range_count_ * blockCount, 0);
  // Working space for countSelectors, one word per block.
  covered_.resize(blockCount);
  for (size_t e = 0; e < count; ++e) {
    const Event& event = *events_[e];
    const uint8_t* bytes = event.getBits().bytes();
    for (unsigned w = 0; w < word_count_; ++w) {
      // Visits each set bit in turn: ctz gives its index and rest &= rest - 1 clears it. For
      // example, 0b1010 visits bit 1, then bit 3.
      for (uint64_t rest = storedWord(bytes, w); rest != 0; rest &= rest - 1) {
        const unsigned b = static_cast<unsigned>(__builtin_ctzll(rest));
        // Event e sets bit e % 64 of word e / 64 in that storage bit's row; for example, e = 70
        // sets bit 6 of block 1.
        bit_events_[(w * 64 + b) * blockCount + e / 64] |= uint64_t{1} << (e % 64);
      }
    }
    const Ranges& ranges = event.getRanges();
    const uint64_t bit = uint64_t{1} << (e % 64);
    for (size_t i = 0; i < range_count_; ++i) {
      lowers_[i * count + e] = ranges[i].getLower();
      uppers_[i * count + e] = ranges[i].getUpper();
      if (ranges[i].isUnknown()) unknown_events_[i * blockCount + e / 64] |= bit;
      if (ranges[i].isIrrelevant()) irrelevant_events_[i * blockCount + e / 64] |= bit;
    }
  }
  // The sets now hold their own copies of everything they read, so the event pointers are dropped.
  events_.clear();
}

void MetaValueRows::exchange(size_t i, size_t j, const Event& atI, const Event& atJ) {
  if (!made_) return;
  // Binary search over rows_, which is ascending because offer appended rows in order. A row that
  // is not kept yields count.
  const auto keptAt = [this](size_t row) {
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), row);
    return at != rows_.end() && *at == row ? static_cast<size_t>(at - rows_.begin())
                                           : rows_.size();
  };
  const size_t count = rows_.size();
  const size_t a = keptAt(i);
  const size_t b = keptAt(j);
  if (a == count && b == count) return;  // both among the rest, which lists rows alone
  // One slot is kept and the other is in the rest, so the kept slot now holds an event never
  // checked against the kept layout; the sets are forgotten instead.
  if (a == count || b == count) {
    made_ = false;
    return;
  }
  const size_t blockCount = blocks();
  const uint64_t bitA = uint64_t{1} << (a % 64);
  const uint64_t bitB = uint64_t{1} << (b % 64);
  // What one of the two events holds and the other not passes across.
  auto toggle = [&](uint64_t* blockBits) {
    blockBits[a / 64] ^= bitA;
    blockBits[b / 64] ^= bitB;
  };
  // True when a and b disagree on this set's bit; only then does flipping both bits equal swapping
  // them.
  auto differs = [&](const uint64_t* blockBits) {
    return (((blockBits[a / 64] >> (a % 64)) ^ (blockBits[b / 64] >> (b % 64))) & 1) != 0;
  };
  const uint8_t* x = atI.getBits().bytes();
  const uint8_t* y = atJ.getBits().bytes();
  for (unsigned w = 0; w < word_count_; ++w) {
    // Each storage bit in this XOR is held by exactly one of the two events, so flipping both
    // events' bits swaps them. Bits both or neither hold need no change.
    for (uint64_t rest = storedWord(x, w) ^ storedWord(y, w); rest != 0; rest &= rest - 1) {
      toggle(&bit_events_[(w * 64 + static_cast<unsigned>(__builtin_ctzll(rest))) * blockCount]);
    }
  }
  for (size_t r = 0; r < range_count_; ++r) {
    // The bounds are plain columns and are swapped directly.
    std::swap(lowers_[r * count + a], lowers_[r * count + b]);
    std::swap(uppers_[r * count + a], uppers_[r * count + b]);
    if (differs(&unknown_events_[r * blockCount])) toggle(&unknown_events_[r * blockCount]);
    if (differs(&irrelevant_events_[r * blockCount])) {
      toggle(&irrelevant_events_[r * blockCount]);
    }
  }
  std::swap(weights_[a], weights_[b]);
}

bool MetaValueRows::serves(const PreparedCoverage& coverage) const {
  const SelectorPositions* layout = coverage.attribute_layout_;
  if (rows_.empty() || layout == nullptr || layout != layout_ ||
      bit_count_ != coverage.bit_count_ || range_count_ != coverage.range_count_) {
    return false;
  }
  // The attribute tests are built only when the layout and sizes match, and only if they are not
  // already current.
  if (!coverage.attribute_tests_current_) coverage.makeAttributeTests(*layout);
  return true;
}

inline const uint64_t* MetaValueRows::holding(unsigned bit) const {
  // Bit `bit`'s row: blocks() consecutive words, one per block.
  return &bit_events_[static_cast<size_t>(bit) * blocks()];
}

inline uint64_t MetaValueRows::withinRange(size_t index, size_t k, uint64_t candidates,
                                           double lower, double upper, uint64_t unknownPass,
                                           uint64_t irrelevantPass) const {
  const size_t count = rows_.size();
  const uint64_t unknown = unknown_events_[index * blocks() + k];
  const uint64_t irrelevant = irrelevant_events_[index * blocks() + k];
  const double* lowerColumn = &lowers_[index * count + k * 64];
  const double* upperColumn = &uppers_[index * count + k * 64];
  // An event that is "?" or "*" fails unless its pass mask is set, and its bounds are never read.
  uint64_t failing = (unknown & ~unknownPass) | (irrelevant & ~irrelevantPass);
  for (uint64_t rest = candidates & ~(unknown | irrelevant); rest != 0; rest &= rest - 1) {
    const unsigned b = static_cast<unsigned>(__builtin_ctzll(rest));
    // Bitwise | avoids a branch. An event fails when its range reaches past [lower, upper] on
    // either side; for example, [5, 12] against [0, 10] fails.
    const bool outside = (upperColumn[b] > upper) | (lowerColumn[b] < lower);
    failing |= static_cast<uint64_t>(outside) << b;
  }
  return candidates & ~failing;
}

inline uint64_t MetaValueRows::blockPasses(uint64_t unknown, uint64_t any, uint64_t all,
                                           uint64_t excluded, uint64_t unknownPass,
                                           uint64_t irrelevantPass) {
  // Per event bit: "?" passes by unknownPass. Otherwise the event must hold some value bit of the
  // test. It then passes either by holding all of them and irrelevantPass, or by holding only some
  // with none excluded. For example, an event holding one excluded value has any=1, all=0,
  // excluded=1, and fails.
  return (unknown & unknownPass) | (~unknown & any & ((all & irrelevantPass) | (~all & ~excluded)));
}

uint64_t MetaValueRows::blockCovered(const PreparedCoverage& coverage, size_t k,
                                     uint64_t candidates, uint64_t unknownPass,
                                     uint64_t irrelevantPass) const {
  uint64_t covered = candidates;
  // A discrete attribute, from the events holding each of its value bits.
  for (const PreparedCoverage::BlockTest& test : coverage.block_tests_) {
    // Stops as soon as no candidate remains, skipping the remaining tests.
    if (covered == 0) return 0;
    const uint64_t unknown =
        holding(test.unknownWord * 64 + static_cast<unsigned>(__builtin_ctzll(test.unknownBit)))[k];
    uint64_t any = 0;
    uint64_t all = ~uint64_t{0};
    uint64_t excluded = 0;
    for (unsigned p = test.firstPart; p < test.endPart; ++p) {
      const PreparedCoverage::BlockPart& part = coverage.parts_[p];
      for (uint64_t rest = part.values; rest != 0; rest &= rest - 1) {
        const unsigned b = static_cast<unsigned>(__builtin_ctzll(rest));
        const uint64_t holds = holding(part.word * 64 + b)[k];
        any |= holds;
        all &= holds;
        if ((part.excluded >> b) & 1) excluded |= holds;
      }
    }
    covered &= blockPasses(unknown, any, all, excluded, unknownPass, irrelevantPass);
  }
  // A range condition, read for the events still covered.
  for (const PreparedCoverage::Condition& condition : coverage.range_tests_) {
    if (covered == 0) return 0;
    covered = withinRange(condition.index, k, covered, condition.lower, condition.upper,
                          unknownPass, irrelevantPass);
  }
  return covered;
}

void MetaValueRows::countSelectors(const BasicComplex& complex,
                                   const std::vector<SelectorPositions::const_iterator>& positions,
                                   bool unknownCovered, std::vector<int>& single,
                                   std::vector<int>& cumulative) const {
  if (rows_.empty()) return;
  const size_t blockCount = blocks();
  std::vector<uint64_t>& together = covered_;
  // together starts as every kept event of each block and is narrowed by each selector in turn,
  // which gives the cumulative counts.
  for (size_t k = 0; k < blockCount; ++k) together[k] = rowsOf(k);
  const uint64_t unknownPass = unknownCovered ? ~uint64_t{0} : 0;
  const uint64_t irrelevantPass = ~uint64_t{0};
  // Event::isCoveredAtPosition with irrelevantCovered true, for the rows of
  // each block at once.
  for (size_t j = 0; j < positions.size(); ++j) {
    const SelectorPosition& p = positions[j]->second;
    for (size_t k = 0; k < blockCount; ++k) {
      // passes starts from every kept event, so single[j] reflects selector j alone.
      uint64_t passes = rowsOf(k);
      if (p.isContinuous) {
        const Range& condition = complex.getRanges()[p.rangeIndex];
        // An invalid range condition leaves every kept event passing.
        if (condition.isValid()) {
          passes = withinRange(p.rangeIndex, k, passes, condition.getLower(),
                               condition.getUpper(), unknownPass, irrelevantPass);
        }
      } else if (mixedValueBits(complex.getBits(), p)) {
        uint64_t any = 0;
        uint64_t all = ~uint64_t{0};
        uint64_t excluded = 0;
        for (unsigned b = p.firstBit; b < p.lastBit; ++b) {
          const uint64_t holds = holding(b)[k];
          any |= holds;
          all &= holds;
          if (!complex.getBits().getBit(b)) excluded |= holds;
        }
        // The bit at p.lastBit, just past the value bits, is read as the events' unknown marker.
        passes &= blockPasses(holding(p.lastBit)[k], any, all, excluded, unknownPass,
                              irrelevantPass);
      }
      // Weights are summed as long long and then narrowed to int when added to the counts.
      single[j] += static_cast<int>(weightOf(k, passes));
      together[k] &= passes;
      cumulative[j] += static_cast<int>(weightOf(k, together[k]));
    }
  }
}
