// The rows of a PackedEvents table that are not packed whose events hold
// meta values ("?", "N/A", "*"), on one layout and with storage of one size
// (those of the first such event), kept as bit sets over them: such an
// event is tested attribute by attribute, which the sets answer for all of
// them at once, 64 events (a block) at a time. The other rows offered are
// listed apart, to be tested event by event.
//
//   MetaValueRows meta;
//   meta.start();
//   for (uint32_t r : rows) meta.offer(r, *event[r], weight[r]);  // ascending
//   meta.finish();
//   if (meta.serves(coverage)) {
//     for (size_t k = 0; k < meta.blocks(); ++k) {
//       weight += meta.weightOf(k, meta.blockCovered(coverage, k, meta.rowsOf(k), ~0, ~0));
//     }
//   }
//
// The sets do not follow later changes of the events: make them again after
// the events change (exchange follows two rows exchanging their events).
#ifndef KYRN_REPRESENTATION_METAVALUEROWS_H_
#define KYRN_REPRESENTATION_METAVALUEROWS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "representation/BasicComplex.h"
#include "representation/Event.h"
#include "representation/PreparedCoverage.h"
#include "representation/SelectorPositions.h"

class MetaValueRows {
 public:
  MetaValueRows() = default;

  // Whether the sets are made (finish) and not forgotten since.
  bool made() const { return made_; }
  // The sets are to be made again before they are next used.
  void forget() { made_ = false; }

  // Making the sets: start, offer every row in ascending order, finish.
  // Drops every row kept or listed.
  void start();
  // Keeps row `row` when `event` holds meta values on a layout, with the
  // layout and storage sizes of the first row kept; else lists it among
  // the rest. The event must stay unchanged until finish.
  void offer(uint32_t row, const Event& event, int weight);
  // Makes the sets of the kept rows' events; made() from then on.
  void finish();

  // The layout and the storage sizes of the kept events (null and zeros
  // when none is kept).
  const SelectorPositions* layout() const { return layout_; }
  unsigned bitCount() const { return bit_count_; }
  size_t rangeCount() const { return range_count_; }
  // The kept rows, and the other rows offered, each ascending.
  const std::vector<uint32_t>& rows() const { return rows_; }
  const std::vector<uint32_t>& rest() const { return rest_; }

  // Rows i and j have exchanged their events, now `atI` and `atJ`: when
  // both are kept their entries change places; when one only is, the sets
  // are forgotten; when neither is, nothing changes (the rest lists rows
  // alone).
  void exchange(size_t i, size_t j, const Event& atI, const Event& atJ);

  // Whether the sets (made) answer for `coverage`: some row is kept, and
  // the complex is on their layout, with storage of their sizes, which
  // holds every attribute of the layout (else PreparedCoverage::covers
  // tests such an event otherwise than attribute by attribute). Makes the
  // coverage's attribute tests when they do.
  bool serves(const PreparedCoverage& coverage) const;

  // Kept event e (the e-th kept row) is bit e % 64 of block e / 64.
  size_t blocks() const { return (rows_.size() + 63) / 64; }
  // Block k's kept events, as bits.
  uint64_t rowsOf(size_t k) const {
    const size_t count = rows_.size();
    return k + 1 < blocks() || count % 64 == 0 ? ~uint64_t{0}
                                               : (uint64_t{1} << (count % 64)) - 1;
  }
  // The summed weight of block k's events in `bits`.
  long long weightOf(size_t k, uint64_t bits) const {
    long long sum = 0;
    for (uint64_t rest = bits; rest != 0; rest &= rest - 1) {
      sum += weights_[k * 64 + static_cast<unsigned>(__builtin_ctzll(rest))];
    }
    return sum;
  }

  // The kept events of block k among `candidates` that `coverage` covers
  // (which the sets serve), "?" and "*" passing by the masks given (every
  // bit set or none): PreparedCoverage::covers for each of them.
  uint64_t blockCovered(const PreparedCoverage& coverage, size_t k, uint64_t candidates,
                        uint64_t unknownPass, uint64_t irrelevantPass) const;

  // Adds the kept events to the counts of PackedEvents::countSelectors for
  // the selectors of `complex` at `positions` of its layout, the layout and
  // storage sizes of the kept events: single[j] gains the weight of those
  // the j-th selector covers alone (Event::isCoveredAtPosition with
  // irrelevantCovered true), cumulative[j] that of those it and every
  // selector before it cover.
  void countSelectors(const BasicComplex& complex,
                      const std::vector<SelectorPositions::const_iterator>& positions,
                      bool unknownCovered, std::vector<int>& single,
                      std::vector<int>& cumulative) const;

 private:
  // The helpers of blockCovered and countSelectors, defined beside them.

  // The kept events of every block that hold bit `bit` of the storage.
  inline const uint64_t* holding(unsigned bit) const;
  // The events of `candidates` (block k) whose range `index` lies in
  // [lower, upper] (Range::isWithin against a proper range): "?" and "*"
  // by the passes, the others by their bounds.
  inline uint64_t withinRange(size_t index, size_t k, uint64_t candidates, double lower,
                              double upper, uint64_t unknownPass, uint64_t irrelevantPass) const;
  // The events of a block a discrete test passes, from those whose
  // unknown bit is set, those holding any and all of the block's value
  // bits and those holding a value the complex excludes: "?" by its pass,
  // no value ("N/A") never, every value ("*") by its pass, an ordinary
  // value when admitted.
  static inline uint64_t blockPasses(uint64_t unknown, uint64_t any, uint64_t all,
                                     uint64_t excluded, uint64_t unknownPass,
                                     uint64_t irrelevantPass);

  bool made_ = false;
  const SelectorPositions* layout_ = nullptr;
  unsigned bit_count_ = 0;
  unsigned word_count_ = 0;
  size_t range_count_ = 0;
  std::vector<uint32_t> rows_;
  std::vector<uint32_t> rest_;
  std::vector<const Event*> events_;  // while making: the kept rows' events
  // Per word and bit, the kept events holding it as bits of blocks: bit b
  // of word w at [(w * 64 + b) * blocks]; the bounds of range i of kept
  // event e at [i * rows.size() + e], and the kept events whose range i is
  // "?" or "*" as bits of blocks at [i * blocks].
  std::vector<uint64_t> bit_events_;
  std::vector<double> lowers_;
  std::vector<double> uppers_;
  std::vector<uint64_t> unknown_events_;
  std::vector<uint64_t> irrelevant_events_;
  std::vector<int> weights_;
  mutable std::vector<uint64_t> covered_;  // working space, one bit per kept event
};

#endif  // KYRN_REPRESENTATION_METAVALUEROWS_H_
