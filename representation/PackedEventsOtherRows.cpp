// The rows of a PackedEvents table that are not packed: the weight a
// complex covers among them and the first it covers, each event tested
// itself or, for those that hold meta values, all at once as bit sets.
#include <algorithm>

#include "representation/PackedEvents.h"

void PackedEvents::makeMetaValueRows() const {
  meta_rows_.start();
  for (uint32_t r : other_rows_) meta_rows_.offer(r, *rows_[r].event, rows_[r].weight);
  meta_rows_.finish();
}

long long PackedEvents::otherCoveredWeight(const PreparedCoverage& coverage, bool unknownCovered,
                                           bool irrelevantCovered) const {
  long long total = 0;
  if (other_rows_.empty()) return total;
  if (!meta_rows_.made()) makeMetaValueRows();
  const MetaValueRows& meta = meta_rows_;
  if (!meta.serves(coverage)) {
    for (uint32_t r : other_rows_) {
      const Row& row = rows_[r];
      if (coverage.covers(*row.event, unknownCovered, irrelevantCovered)) total += row.weight;
    }
    return total;
  }
  for (uint32_t r : meta.rest()) {
    const Row& row = rows_[r];
    if (coverage.covers(*row.event, unknownCovered, irrelevantCovered)) total += row.weight;
  }
  const uint64_t unknownPass = unknownCovered ? ~uint64_t{0} : 0;
  const uint64_t irrelevantPass = irrelevantCovered ? ~uint64_t{0} : 0;
  for (size_t k = 0; k < meta.blocks(); ++k) {
    total += meta.weightOf(
        k, meta.blockCovered(coverage, k, meta.rowsOf(k), unknownPass, irrelevantPass));
  }
  return total;
}

size_t PackedEvents::firstOtherCovered(const std::vector<Search>& searches, size_t from,
                                       size_t to) const {
  if (other_rows_.empty() || from >= to) return to;
  if (!meta_rows_.made()) makeMetaValueRows();
  const MetaValueRows& meta = meta_rows_;
  bool blocks = true;
  for (const Search& search : searches) {
    if (!search.by_event_ && !meta.serves(*search.coverage_)) blocks = false;
  }
  // One event at a time, in order: all of them, or those the kept rows
  // leave out.
  const std::vector<uint32_t>& single = blocks ? meta.rest() : other_rows_;
  size_t best = to;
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
  const std::vector<uint32_t>& kept = meta.rows();
  const size_t first =
      static_cast<size_t>(std::lower_bound(kept.begin(), kept.end(), from) - kept.begin());
  const size_t end =
      static_cast<size_t>(std::lower_bound(kept.begin(), kept.end(), best) - kept.begin());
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
      covered |= meta.blockCovered(*search.coverage_, k, lower,
                                   search.unknown_covered_ ? ~uint64_t{0} : 0,
                                   search.irrelevant_covered_ ? ~uint64_t{0} : 0);
    }
    if (covered != 0) return kept[k * 64 + static_cast<unsigned>(__builtin_ctzll(covered))];
  }
  return best;
}
