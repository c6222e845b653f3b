// The per-selector counts of a complex over a table, column by column.
#include "representation/PackedEvents.h"
#include "representation/SelectorBlock.h"

// Builds the pass test of one selector position for packed event e and hands it to count once, as
// a lambda on the event's index; count does the looping. Continuous positions compare the event's
// column bounds with the complex's range; discrete ones read the position's value bits from the
// word columns.
template <typename Count>
void PackedEvents::forEachSelectorTest(const BasicComplex& complex,
                                       SelectorPositions::const_iterator pos,
                                       bool unknownCovered, Count count) const {
  const uint32_t packed = static_cast<uint32_t>(packed_rows_.size());
  const SelectorPosition& p = pos->second;
  // Event::isCoveredAtPosition, irrelevantCovered true, on the columns.
  if (p.isContinuous) {
    const Range& condition = complex.getRanges()[p.rangeIndex];
    if (!condition.isValid()) {
      count([](uint32_t) { return true; });
      return;
    }
    const double* lowers = &lower_columns_[static_cast<size_t>(p.rangeIndex) * packed];
    const double* uppers = &upper_columns_[static_cast<size_t>(p.rangeIndex) * packed];
    const double low = condition.getLower();
    const double high = condition.getUpper();
    if (point_columns_[p.rangeIndex]) {
      count([=](uint32_t e) {
        const double value = lowers[e];
        return !(value > high || value < low);
      });
      return;
    }
    // A stored upper of kMax marks two special events: lower kMax too is the unknown value,
    // decided by the flag, and lower -kMax passes outright. Any other event passes when its whole
    // range lies inside [low, high].
    count([=](uint32_t e) {
      const double upper = uppers[e];
      const double lower = lowers[e];
      if (upper == Range::kMax) {
        if (lower == Range::kMax) return unknownCovered;
        if (lower == -Range::kMax) return true;
      }
      return !(upper > high || lower < low);
    });
    return;
  }
  const BitVector& bits = complex.getBits();
  // When mixedValueBits is false for this position every event passes without reading any column.
  if (!mixedValueBits(bits, p)) {
    count([](uint32_t) { return true; });
    return;
  }
  // The block's value bits and the values the complex excludes, per word,
  // and the unknown bit.
  struct Part {
    const uint64_t* column;
    uint64_t values;
    uint64_t excluded;
  };
  std::vector<Part> parts;
  // One part per 64-bit word that bits firstBit to lastBit - 1 cross; the unknown bit sits at
  // lastBit. With firstBit 60 and lastBit 70 there are two parts, bits 60 to 63 of word 0 and bits
  // 0 to 5 of word 1, and the unknown bit is bit 6 of word 1.
  for (unsigned b = p.firstBit; b < p.lastBit; ++b) {
    const unsigned w = b / 64;
    // Bits rise one at a time, so a new word can only appear after the last part.
    if (parts.empty() || parts.back().column != &word_columns_[static_cast<size_t>(w) * packed]) {
      parts.push_back(Part{&word_columns_[static_cast<size_t>(w) * packed], 0, 0});
    }
    const uint64_t bit = uint64_t{1} << (b % 64);
    parts.back().values |= bit;
    if (!bits.getBit(b)) parts.back().excluded |= bit;
  }
  const uint64_t* unknownColumn = &word_columns_[static_cast<size_t>(p.lastBit / 64) * packed];
  const uint64_t unknownBit = uint64_t{1} << (p.lastBit % 64);
  // An ordinary value passes when it is allowed, every value ("*") always,
  // none ("N/A") never, the unknown value by the flag.
  if (parts.size() == 1 && parts[0].column == unknownColumn) {
    const uint64_t* column = unknownColumn;
    const uint64_t values = parts[0].values;
    const uint64_t excluded = parts[0].excluded;
    count([=](uint32_t e) {
      const uint64_t word = column[e];
      if ((word & unknownBit) != 0) return unknownCovered;
      const uint64_t value = word & values;
      // With values 0b111 and excluded 0b010: word 0b001 passes, 0b011 fails for holding an
      // excluded value, and 0b111 passes for holding every value.
      return value != 0 && (value == values || (value & excluded) == 0);
    });
    return;
  }
  count([&](uint32_t e) {
    if ((unknownColumn[e] & unknownBit) != 0) return unknownCovered;
    bool any = false;
    bool all = true;
    bool allowed = true;
    for (const Part& part : parts) {
      const uint64_t value = part.column[e] & part.values;
      any = any || value != 0;
      all = all && value == part.values;
      allowed = allowed && (value & part.excluded) == 0;
    }
    // The same rule across words: all needs every part full, allowed needs no excluded value in
    // any part.
    return any && (all || allowed);
  });
}

// Fills single[k] with the weight of events covered by selector k and cumulative[k] with the
// weight covered by selectors 0 to k together. Rows are tested one by one unless the complex uses
// the table's layout and sizes; then unpacked rows go through the kept rows or one by one, and
// packed rows through column tests that narrow a list of events passing every selector so far.
void PackedEvents::countSelectors(const BasicComplex& complex,
                                  const std::vector<SelectorPositions::const_iterator>& positions,
                                  bool unknownCovered, std::vector<int>& single,
                                  std::vector<int>& cumulative) const {
  const size_t selectors = positions.size();
  single.assign(selectors, 0);
  cumulative.assign(selectors, 0);
  // An event on the complex's layout is tested at the positions given,
  // which are those its own lookup of the attributes finds.
  const SelectorPositions* complexLayout = complex.getSelectorPositions();
  auto byEvent = [&](const Row& row) {
    bool allSoFar = true;
    const bool sameLayout =
        complexLayout != nullptr && row.event->getSelectorPositions() == complexLayout;
    // allSoFar drops at the first selector the event fails, so later selectors add to single only.
    for (size_t k = 0; k < selectors; ++k) {
      const bool covered =
          sameLayout
              ? row.event->isCoveredAtPosition(complex, positions[k], unknownCovered, true)
              : row.event->isCoveredOnAttribute(complex, positions[k]->first, unknownCovered,
                                                true);
      if (covered) {
        single[k] += row.weight;
        if (allSoFar) cumulative[k] += row.weight;
      } else {
        allSoFar = false;
      }
    }
  };
  const bool columns = layout_ != nullptr && complex.getSelectorPositions() == layout_ &&
                       complex.getBits().getSize() == bit_count_ &&
                       complex.getRanges().size() == range_count_;
  if (!columns) {
    for (const Row& row : rows_) byEvent(row);
    return;
  }
  if (!other_rows_.empty()) {
    if (!meta_rows_.made()) makeMetaValueRows();
    if (meta_rows_.layout() == layout_ && meta_rows_.bitCount() == bit_count_ &&
        meta_rows_.rangeCount() == range_count_) {
      for (uint32_t r : meta_rows_.rest()) byEvent(rows_[r]);
      meta_rows_.countSelectors(complex, positions, unknownCovered, single, cumulative);
    } else {
      for (uint32_t r : other_rows_) byEvent(rows_[r]);
    }
  }
  const uint32_t packed = static_cast<uint32_t>(packed_rows_.size());
  if (packed == 0) return;
  uint32_t* kept = selected_.reserve(packed);
  size_t keptCount = 0;
  const int* weights = packed_weights_.data();
  for (size_t k = 0; k < selectors; ++k) {
    forEachSelectorTest(complex, positions[k], unknownCovered, [&](auto passes) {
      int sum = 0;
      if (k == 0) {
        // The events of the first selector are those of the cumulative count.
        for (uint32_t e = 0; e < packed; ++e) {
          // Writes e unconditionally and advances only on a pass, so a failing event is
          // overwritten by the next; the buffer needs room for every packed event.
          kept[keptCount] = e;
          const bool pass = passes(e);
          keptCount += pass ? 1 : 0;
          sum += pass ? weights[e] : 0;
        }
        single[0] += sum;
        cumulative[0] += sum;
        return;
      }
      for (uint32_t e = 0; e < packed; ++e) sum += passes(e) ? weights[e] : 0;
      single[k] += sum;
      size_t passed = 0;
      int together = 0;
      // Compacts the list in place: passed never exceeds j, so writing at passed never overwrites
      // an entry not yet read.
      for (size_t j = 0; j < keptCount; ++j) {
        const uint32_t e = kept[j];
        kept[passed] = e;
        const bool pass = passes(e);
        passed += pass ? 1 : 0;
        together += pass ? weights[e] : 0;
      }
      keptCount = passed;
      cumulative[k] += together;
    });
  }
}
