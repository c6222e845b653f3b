// The rows of a PackedEvents table that are not packed: the weight a
// complex covers among them, the events that hold meta values tested as
// bit sets over all of them.
#include "representation/ComplexStorage.h"
#include "representation/PackedEvents.h"

void PackedEvents::makeMetaValueRows() const {
  MetaValueRows& s = meta_rows_;
  s.made = true;
  s.rows.clear();
  s.rest.clear();
  s.layout = nullptr;
  bool first = true;
  for (uint32_t r : other_rows_) {
    const Event& event = *rows_[r].event;
    if (event.hasMetaValues() && event.getSelectorPositions() != nullptr) {
      if (first) {
        first = false;
        s.layout = event.getSelectorPositions();
        s.bit_count = event.getBits().getSize();
        s.word_count = event.getBits().getWordCount();
        s.range_count = event.getRanges().size();
      }
      if (event.getSelectorPositions() == s.layout && event.getBits().getSize() == s.bit_count &&
          event.getRanges().size() == s.range_count) {
        s.rows.push_back(r);
        continue;
      }
    }
    s.rest.push_back(r);
  }
  const size_t count = s.rows.size();
  const size_t blocks = (count + 63) / 64;
  s.bit_events.assign(static_cast<size_t>(s.word_count) * 64 * blocks, 0);
  s.lowers.resize(s.range_count * count);
  s.uppers.resize(s.range_count * count);
  s.unknown_events.assign(s.range_count * blocks, 0);
  s.irrelevant_events.assign(s.range_count * blocks, 0);
  s.weights.resize(count);
  s.covered.resize(blocks);
  for (size_t e = 0; e < count; ++e) {
    const Row& row = rows_[s.rows[e]];
    const uint8_t* bytes = row.event->getBits().bytes();
    for (unsigned w = 0; w < s.word_count; ++w) {
      for (uint64_t rest = storedWord(bytes, w); rest != 0; rest &= rest - 1) {
        const unsigned b = static_cast<unsigned>(__builtin_ctzll(rest));
        s.bit_events[(w * 64 + b) * blocks + e / 64] |= uint64_t{1} << (e % 64);
      }
    }
    const Ranges& ranges = row.event->getRanges();
    const uint64_t bit = uint64_t{1} << (e % 64);
    for (size_t i = 0; i < s.range_count; ++i) {
      s.lowers[i * count + e] = ranges[i].getLower();
      s.uppers[i * count + e] = ranges[i].getUpper();
      if (ranges[i].isUnknown()) s.unknown_events[i * blocks + e / 64] |= bit;
      if (ranges[i].isIrrelevant()) s.irrelevant_events[i * blocks + e / 64] |= bit;
    }
    s.weights[e] = row.weight;
  }
}

long long PackedEvents::otherCoveredWeight(const PreparedCoverage& coverage, bool unknownCovered,
                                           bool irrelevantCovered) const {
  long long total = 0;
  if (other_rows_.empty()) return total;
  if (!meta_rows_.made) makeMetaValueRows();
  const MetaValueRows& s = meta_rows_;
  const SelectorPositions* layout = coverage.compact_ != nullptr
                                        ? coverage.compact_->getSelectorPositions()
                                        : coverage.complex_->getSelectorPositions();
  // The conditions under which PreparedCoverage::covers tests such an event
  // attribute by attribute (coversAtAttributes).
  if (s.rows.empty() || layout == nullptr || layout != s.layout ||
      s.bit_count != coverage.bit_count_ || s.range_count != coverage.range_count_ ||
      coverage.bit_count_ < layout->getBitCount() ||
      coverage.range_count_ < layout->getRangeCount()) {
    for (uint32_t r : other_rows_) {
      const Row& row = rows_[r];
      if (coverage.covers(*row.event, unknownCovered, irrelevantCovered)) total += row.weight;
    }
    return total;
  }
  for (uint32_t r : s.rest) {
    const Row& row = rows_[r];
    if (coverage.covers(*row.event, unknownCovered, irrelevantCovered)) total += row.weight;
  }
  if (!coverage.attribute_tests_current_) coverage.makeAttributeTests(*layout);
  const size_t blocks = s.blocks();
  uint64_t* covered = meta_rows_.covered.data();
  for (size_t k = 0; k < blocks; ++k) covered[k] = s.rowsOf(k);
  const uint64_t unknownPass = unknownCovered ? ~uint64_t{0} : 0;
  const uint64_t irrelevantPass = irrelevantCovered ? ~uint64_t{0} : 0;
  // A discrete attribute, from the events holding each of its value bits.
  for (const PreparedCoverage::BlockTest& test : coverage.block_tests_) {
    const uint64_t* unknown =
        s.holding(test.unknownWord * 64 + static_cast<unsigned>(__builtin_ctzll(test.unknownBit)));
    for (size_t k = 0; k < blocks; ++k) {
      if (covered[k] == 0) continue;
      uint64_t any = 0;
      uint64_t all = ~uint64_t{0};
      uint64_t excluded = 0;
      for (unsigned p = test.firstPart; p < test.endPart; ++p) {
        const PreparedCoverage::BlockPart& part = coverage.parts_[p];
        for (uint64_t rest = part.values; rest != 0; rest &= rest - 1) {
          const unsigned b = static_cast<unsigned>(__builtin_ctzll(rest));
          const uint64_t holding = s.holding(part.word * 64 + b)[k];
          any |= holding;
          all &= holding;
          if ((part.excluded >> b) & 1) excluded |= holding;
        }
      }
      covered[k] &= MetaValueRows::blockPasses(unknown[k], any, all, excluded, unknownPass,
                                               irrelevantPass);
    }
  }
  // A range condition, read for the events still covered.
  for (const PreparedCoverage::Condition& condition : coverage.range_tests_) {
    for (size_t k = 0; k < blocks; ++k) {
      if (covered[k] == 0) continue;
      covered[k] = s.withinRange(condition.index, k, covered[k], condition.lower,
                                 condition.upper, unknownPass, irrelevantPass);
    }
  }
  for (size_t k = 0; k < blocks; ++k) total += s.weightOf(k, covered[k]);
  return total;
}
