// A complex prepared for testing many events against it, as the counting
// of a rule's positives and negatives does: it keeps only the 64-bit words
// of the complex's bits that exclude some value and the ranges that are
// conditions, so an event without meta values is tested on those alone;
// an event with meta values is tested, attribute by attribute, at the
// attributes those words and ranges constrain (found once per complex).
// The answers are exactly those of Event::isCoveredBy.
//
//   PreparedCoverage coverage;
//   coverage.prepare(rule.getComplex());       // reuses its storage
//   for (const Event& e : events) if (coverage.covers(e, true, true)) ...
//
// The prepared complex must outlive the tests and stay unchanged meanwhile.
#ifndef KYRN_REPRESENTATION_PREPAREDCOVERAGE_H_
#define KYRN_REPRESENTATION_PREPAREDCOVERAGE_H_

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "representation/CompactComplex.h"
#include "representation/Event.h"

class PreparedCoverage {
 public:
  PreparedCoverage() = default;
  PreparedCoverage(const PreparedCoverage&) = delete;
  PreparedCoverage& operator=(const PreparedCoverage&) = delete;

  // Takes `complex` as the condition of the following tests.
  void prepare(const BasicComplex& complex);
  // Takes the complex kept in `compact` (which must outlive the tests) as
  // the condition: the same tests, made from the listed words and ranges.
  void prepare(const CompactComplex& compact);

  // Event::isCoveredBy(complex, unknownCovered, irrelevantCovered).
  bool covers(const Event& event, bool unknownCovered, bool irrelevantCovered) const {
    if (unconstrained_) return true;
    if (event.hasMetaValues() || event.getRanges().size() != range_count_) {
      // Event::isCoveredBy tests such an event attribute by attribute,
      // where only the attributes the complex constrains can fail.
      if (event.hasMetaValues() && attribute_layout_ != nullptr &&
          event.BasicComplex::getSelectorPositions() == attribute_layout_ &&
          event.getBits().getSize() == bit_count_ && event.getRanges().size() == range_count_) {
        return coversAtAttributes(event, unknownCovered, irrelevantCovered);
      }
      return coversOther(event, unknownCovered, irrelevantCovered);
    }
    const BitVector& bits = event.getBits();
    if (bits.getSize() != bit_count_) return false;
    return coversValues(bits.bytes(), bits.getWordCount(), event.getRanges().data(),
                        unknownCovered, irrelevantCovered);
  }

  // The same for an event without special values whose storage has the
  // complex's sizes (bitCount() bits, rangeCount() ranges), given as its
  // bit storage (`words` 64-bit words, zero past its bits) and its ranges.
  bool coversValues(const uint8_t* bytes, unsigned words, const Range* values,
                    bool unknownCovered, bool irrelevantCovered) const {
    if (unconstrained_) return true;
    for (const ExcludingWord& word : words_) {
      if (word.index >= words) break;
      uint64_t value;
      std::memcpy(&value, bytes + 8 * word.index, sizeof value);
      if ((value & word.excluded) != 0) return false;
    }
    // Words of the event beyond the complex's storage must be clear.
    for (unsigned w = word_count_; w < words; ++w) {
      uint64_t value;
      std::memcpy(&value, bytes + 8 * w, sizeof value);
      if (value != 0) return false;
    }
    // Range::isWithin against a proper range, markers first: only they
    // have the largest double as their upper bound.
    for (const Condition& condition : conditions_) {
      const Range& value = values[condition.index];
      const double upper = value.getUpper();
      const double lower = value.getLower();
      if (upper == Range::kMax) {
        if (lower == Range::kMax) {
          if (!unknownCovered) return false;
          continue;
        }
        if (lower == -Range::kMax) {
          if (!irrelevantCovered) return false;
          continue;
        }
      }
      if (upper > condition.upper || lower < condition.lower) return false;
    }
    return true;
  }

  // The prepared complex covers everything without a test.
  bool unconstrained() const { return unconstrained_; }
  unsigned bitCount() const { return bit_count_; }
  size_t rangeCount() const { return range_count_; }

 private:
  // Test the prepared conditions column by column, and as bit sets over
  // events with meta values.
  friend class PackedEvents;
  friend class MetaValueRows;

  struct Condition {
    unsigned index;  // range of the layout
    double lower;
    double upper;
  };
  struct ExcludingWord {
    unsigned index;     // word of the bit storage
    uint64_t excluded;  // bits clear in the complex
  };

  // The prepared complex, restored from its compact content when an event
  // of another layout or other sizes needs the test of the complex itself.
  const BasicComplex& complex() const;
  // Event::isCoveredBy with the prepared complex, for an event with special
  // values or of other sizes that covers does not test at the attributes
  // the complex constrains: with the complex itself, restored from compact
  // content when need be.
  bool coversOther(const Event& event, bool unknownCovered, bool irrelevantCovered) const;

  // The test of one discrete attribute the complex constrains (its value
  // bits some set and some clear), as Event::isCoveredAtPosition makes it:
  // the block's words are parts_[firstPart, endPart), its unknown bit is
  // `unknownBit` of word `unknownWord`.
  struct BlockTest {
    unsigned unknownWord;
    uint64_t unknownBit;
    unsigned firstPart;
    unsigned endPart;
  };
  // A word of a discrete block: its value bits and those the complex
  // leaves out.
  struct BlockPart {
    unsigned word;
    uint64_t values;
    uint64_t excluded;
  };
  // The complex's layout when its storage holds every attribute of it (the
  // events on it are then tested attribute by attribute), else null.
  void takeAttributeLayout(const SelectorPositions* layout);
  // Word w of the complex's bit storage (every bit set past it).
  uint64_t complexWord(unsigned w) const;
  // Makes the tests of the attributes the complex constrains, from the
  // excluding words and the conditions.
  void makeAttributeTests(const SelectorPositions& layout) const;
  // Event::isCoveredAtPosition at each attribute the complex constrains,
  // for an event on the complex's layout with storage of its sizes.
  bool coversAtAttributes(const Event& event, bool unknownCovered, bool irrelevantCovered) const;

  const BasicComplex* complex_ = nullptr;    // null when prepared from compact content
  const CompactComplex* compact_ = nullptr;  // the compact content, or null
  mutable std::unique_ptr<BasicComplex> restored_;
  mutable bool restored_current_ = false;
  // The tests of the attributes the complex constrains, made when first
  // needed.
  mutable std::vector<BlockTest> block_tests_;
  mutable std::vector<BlockPart> parts_;
  mutable std::vector<Condition> range_tests_;
  mutable bool attribute_tests_current_ = false;
  const SelectorPositions* attribute_layout_ = nullptr;  // takeAttributeLayout
  bool unconstrained_ = true;  // a complex without layout content covers everything
  unsigned bit_count_ = 0;
  unsigned word_count_ = 0;
  size_t range_count_ = 0;
  std::vector<ExcludingWord> words_;  // ascending index
  std::vector<Condition> conditions_;  // the proper ranges, ascending index
};

#endif  // KYRN_REPRESENTATION_PREPAREDCOVERAGE_H_
