// The rows of a PackedEvents table that are not packed: the weight a
// complex covers among them, the events that hold meta values tested as
// bit sets over all of them.
#include "representation/ComplexStorage.h"
#include "representation/PackedEvents.h"

// Splits the unpacked rows into kept rows and the rest, then lays the kept ones out as columns. A
// row is kept when its event has meta values and selector positions, and its positions pointer,
// bit count and range count match those of the first such event; every other row goes to the rest.
// Kept row e is bit e % 64 of block e / 64 in each bit set: with 130 kept rows there are 3 blocks,
// and row 70 is bit 6 of block 1.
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
  // One row of blocks for each bit position of every stored word, unused top bits included, so the
  // events holding bit b of word w start at (w * 64 + b) * blocks.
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
      // Visits only the set bits: rest &= rest - 1 clears the lowest, and the trailing zero count
      // gives its index.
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

// Keeps the kept-row columns in step when rows i and j change places. Each update below is
// symmetric in the two rows, so the result is the same whether rows_ already holds the swapped
// events or not. When both rows are kept they stay at slots a and b and only the column contents
// swap. When just one is kept, the set of kept rows changes, so the layout is marked unmade and is
// built again on next use.
void PackedEvents::exchangeMetaValueRows(size_t i, size_t j) {
  MetaValueRows& s = meta_rows_;
  if (!s.made) return;
  // The slot of a row among the kept rows by binary search, or the kept count when the row is not
  // kept.
  const auto keptAt = [&s](size_t row) {
    const auto at = std::lower_bound(s.rows.begin(), s.rows.end(), row);
    return at != s.rows.end() && *at == row ? static_cast<size_t>(at - s.rows.begin())
                                            : s.rows.size();
  };
  const size_t count = s.rows.size();
  const size_t a = keptAt(i);
  const size_t b = keptAt(j);
  if (a == count && b == count) return;  // both among the rest, which lists rows alone
  if (a == count || b == count) {
    s.made = false;
    return;
  }
  const size_t blocks = s.blocks();
  const uint64_t bitA = uint64_t{1} << (a % 64);
  const uint64_t bitB = uint64_t{1} << (b % 64);
  // What one of the two events holds and the other not passes across.
  auto toggle = [&](uint64_t* blockBits) {
    blockBits[a / 64] ^= bitA;
    blockBits[b / 64] ^= bitB;
  };
  // Toggling both slots exchanges them only when they differ; flipping equal flags would change
  // both events.
  auto differs = [&](const uint64_t* blockBits) {
    return (((blockBits[a / 64] >> (a % 64)) ^ (blockBits[b / 64] >> (b % 64))) & 1) != 0;
  };
  const uint8_t* x = rows_[i].event->getBits().bytes();
  const uint8_t* y = rows_[j].event->getBits().bytes();
  for (unsigned w = 0; w < s.word_count; ++w) {
    // The XOR marks the bits exactly one of the two events holds; in those bit sets slots a and b
    // hold opposite values, so flipping both exchanges them, and bits held by both or neither need
    // no change.
    for (uint64_t rest = storedWord(x, w) ^ storedWord(y, w); rest != 0; rest &= rest - 1) {
      toggle(&s.bit_events[(w * 64 + static_cast<unsigned>(__builtin_ctzll(rest))) * blocks]);
    }
  }
  for (size_t r = 0; r < s.range_count; ++r) {
    std::swap(s.lowers[r * count + a], s.lowers[r * count + b]);
    std::swap(s.uppers[r * count + a], s.uppers[r * count + b]);
    if (differs(&s.unknown_events[r * blocks])) toggle(&s.unknown_events[r * blocks]);
    if (differs(&s.irrelevant_events[r * blocks])) toggle(&s.irrelevant_events[r * blocks]);
  }
  std::swap(s.weights[a], s.weights[b]);
}

// The block path applies only when there are kept rows and the coverage was prepared for the same
// layout object with the same bit and range counts. Before answering yes it brings the coverage's
// attribute tests up to date, since metaValueBlockCovered reads them.
bool PackedEvents::metaValueRowsServe(const PreparedCoverage& coverage) const {
  const MetaValueRows& s = meta_rows_;
  const SelectorPositions* layout = coverage.attribute_layout_;
  if (s.rows.empty() || layout == nullptr || layout != s.layout ||
      s.bit_count != coverage.bit_count_ || s.range_count != coverage.range_count_) {
    return false;
  }
  if (!coverage.attribute_tests_current_) coverage.makeAttributeTests(*layout);
  return true;
}

// Narrows candidates, a mask over block k of the kept rows, to the events the coverage covers:
// each discrete attribute test and then each range test ANDs in its passing events, stopping early
// once nothing is left.
uint64_t PackedEvents::metaValueBlockCovered(const PreparedCoverage& coverage, size_t k,
                                             uint64_t candidates, uint64_t unknownPass,
                                             uint64_t irrelevantPass) const {
  const MetaValueRows& s = meta_rows_;
  uint64_t covered = candidates;
  // A discrete attribute, from the events holding each of its value bits.
  for (const PreparedCoverage::BlockTest& test : coverage.block_tests_) {
    if (covered == 0) return 0;
    const uint64_t unknown = s.holding(test.unknownWord * 64 + static_cast<unsigned>(
                                                                  __builtin_ctzll(test.unknownBit)))[k];
    // any marks events holding at least one of the attribute's value bits, all those holding every
    // one (it starts full so the AND can only remove), excluded those holding a value the coverage
    // excludes.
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
    covered &= MetaValueRows::blockPasses(unknown, any, all, excluded, unknownPass, irrelevantPass);
  }
  // A range condition, read for the events still covered.
  for (const PreparedCoverage::Condition& condition : coverage.range_tests_) {
    if (covered == 0) return 0;
    covered = s.withinRange(condition.index, k, covered, condition.lower, condition.upper,
                            unknownPass, irrelevantPass);
  }
  return covered;
}

// Sums the weights of unpacked rows the coverage covers. The kept-row layout is built on first
// need; if it cannot serve this coverage each unpacked row is tested by itself, otherwise only the
// rest are, and kept rows are counted 64 at a time through block masks.
long long PackedEvents::otherCoveredWeight(const PreparedCoverage& coverage, bool unknownCovered,
                                           bool irrelevantCovered) const {
  long long total = 0;
  if (other_rows_.empty()) return total;
  if (!meta_rows_.made) makeMetaValueRows();
  const MetaValueRows& s = meta_rows_;
  if (!metaValueRowsServe(coverage)) {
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
  // The flags become whole-word masks so each block test applies them to 64 events with one AND.
  const uint64_t unknownPass = unknownCovered ? ~uint64_t{0} : 0;
  const uint64_t irrelevantPass = irrelevantCovered ? ~uint64_t{0} : 0;
  for (size_t k = 0; k < s.blocks(); ++k) {
    total += s.weightOf(
        k, metaValueBlockCovered(coverage, k, s.rowsOf(k), unknownPass, irrelevantPass));
  }
  return total;
}

// Finds the lowest unpacked row in [from, to) covered by any search not marked by_event_, or to
// when there is none. Block tests are used only if every such search can be served by the kept
// rows.
size_t PackedEvents::firstOtherCovered(const std::vector<Search>& searches, size_t from,
                                       size_t to) const {
  if (other_rows_.empty() || from >= to) return to;
  if (!meta_rows_.made) makeMetaValueRows();
  const MetaValueRows& s = meta_rows_;
  bool blocks = true;
  for (const Search& search : searches) {
    if (!search.by_event_ && !metaValueRowsServe(*search.coverage_)) blocks = false;
  }
  // One event at a time, in order: all of them, or those the kept rows
  // leave out.
  const std::vector<uint32_t>& single = blocks ? s.rest : other_rows_;
  size_t best = to;
  // The list is ascending, so the first covered row found is the lowest, and the scan stops once
  // rows reach best.
  for (auto r = std::lower_bound(single.begin(), single.end(), from);
       r != single.end() && *r < best; ++r) {
    for (const Search& search : searches) {
      if (search.by_event_) continue;  // tested by the caller
      if (search.coverage_->covers(*rows_[*r].event, search.unknown_covered_,
                                   search.irrelevant_covered_)) {
        best = *r;
        break;
      }
    }
  }
  if (!blocks) return best;
  // The kept rows before it, a block at a time: the lowest covered by any
  // complex.
  const size_t first =
      static_cast<size_t>(std::lower_bound(s.rows.begin(), s.rows.end(), from) - s.rows.begin());
  // end counts the kept rows below best, so the block scan only looks at rows that could come
  // before it.
  const size_t end =
      static_cast<size_t>(std::lower_bound(s.rows.begin(), s.rows.end(), best) - s.rows.begin());
  // Each pass takes what is left of one block, then e jumps to the next block's start. With first
  // 70 and end 130, block 1 takes bits 6 to 63 and block 2 bits 0 and 1, since 130 - 128 = 2.
  for (size_t e = first; e < end; e = (e / 64 + 1) * 64) {
    const size_t k = e / 64;
    uint64_t candidates = ~uint64_t{0} << (e % 64);
    if (end - k * 64 < 64) candidates &= (uint64_t{1} << (end - k * 64)) - 1;
    uint64_t covered = 0;
    for (const Search& search : searches) {
      if (search.by_event_) continue;
      // Only events before the lowest covered so far can come first.
      const uint64_t lower = covered == 0 ? candidates : candidates & ((covered & -covered) - 1);
      if (lower == 0) break;
      covered |= metaValueBlockCovered(*search.coverage_, k, lower,
                                       search.unknown_covered_ ? ~uint64_t{0} : 0,
                                       search.irrelevant_covered_ ? ~uint64_t{0} : 0);
    }
    // The lowest set bit is the earliest kept slot, and every slot scanned lies below best, so its
    // row is the answer.
    if (covered != 0) return s.rows[k * 64 + static_cast<unsigned>(__builtin_ctzll(covered))];
  }
  return best;
}
