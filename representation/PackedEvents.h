// Events copied into column tables, for counting many complexes over the
// same events. The events without special values (and of the sizes of the
// first such event) are tested column by column: each condition of the
// complex in turn keeps the events that pass it, reading one contiguous
// column, so an event that fails early costs a few instructions and memory
// is read in order; the conditions that pass the fewest events of a small
// sample go first. The other events are tested through the events
// themselves, those holding meta values on one layout all at once as bit
// sets over them (MetaValueRows). The answers are exactly those of
// PreparedCoverage::covers.
// A table also searches for the first event some complexes cover, counts a
// complex's selectors one by one and rates its match degree against every
// event, each with the answers of the events themselves
// (PackedEventsSelectors.cpp, PackedEventsDegrees.cpp).
//
//   PackedEvents packed;
//   packed.assign(negatives);                 // in set order
//   PreparedCoverage coverage;
//   coverage.prepare(rule.getComplex());
//   int n = 0;
//   packed.forEachCovered(coverage, true, true,
//                         [&](const PackedEvents::Row& row) { n += row.weight; });
//
// The table points to the events (Row::event) but does not follow later
// changes of them: assign again after the events change (exchangeRows
// follows two events changing places). A visit must not count over the
// same table.
#ifndef KYRN_REPRESENTATION_PACKEDEVENTS_H_
#define KYRN_REPRESENTATION_PACKEDEVENTS_H_

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "representation/EventSet.h"
#include "representation/MetaValueRows.h"
#include "representation/PreparedCoverage.h"

class PackedEvents {
 private:
  // One test of a complex over the packed events: a word (events without
  // an excluded bit pass) or a range condition [lower, upper].
  struct Test {
    size_t passing;  // of the sample
    bool isWord;
    unsigned index;  // of the word or range
    uint64_t excluded;
    double lower;
    double upper;
  };

 public:
  // One event, with its weight and significance.
  struct Row {
    const Event* event;
    int weight;
    double significance;
  };

  PackedEvents() = default;

  // The events of the set, in order.
  void assign(const EventSet& events);
  // The events of the list, in order.
  void assign(const EventSetPtr& events);

  size_t size() const { return rows_.size(); }

  // The counts of Complex::countSelectorEvaluations over these events, for
  // the selectors of `complex` at `positions` of its layout, in that order:
  // single[k] is the weight of the events the k-th selector covers alone
  // (Event::isCoveredOnAttribute with irrelevantCovered true), cumulative[k]
  // that of the events it and every selector before it cover. The packed
  // events are tested column by column when they and the complex share one
  // layout, the others (and all of them otherwise) event by event.
  void countSelectors(const BasicComplex& complex,
                      const std::vector<SelectorPositions::const_iterator>& positions,
                      bool unknownCovered, std::vector<int>& single,
                      std::vector<int>& cumulative) const;

  // degrees[r] = complex.matchDegree(event of row r, false, true) for
  // every row, the packed events computed column by column when the
  // complex has the table's range count.
  void matchDegrees(const BasicComplex& complex, std::vector<double>& degrees) const;

  // The events of rows i and j change places, as in a list of event
  // pointers the table was made from when two of its entries are exchanged:
  // each row goes on pointing to its event.
  void exchangeRows(size_t i, size_t j) { exchange(i, j, false); }
  // The same for the event set the table was made from, after two of its
  // events have exchanged their contents: each row goes on pointing to its
  // place in the set, which now holds the other event.
  void exchangeEvents(size_t i, size_t j) { exchange(i, j, true); }

  // A prepared complex's tests over this table, made by prepareSearch for
  // many searches while the table and the complex stay the same.
  class Search {
   public:
    Search() = default;

   private:
    friend class PackedEvents;
    const PreparedCoverage* coverage_ = nullptr;
    bool unknown_covered_ = false;
    bool irrelevant_covered_ = false;
    bool by_event_ = false;     // every event is tested through the coverage
    bool none_packed_ = false;  // no packed event is covered
    std::vector<Test> tests_;
  };
  // Prepares `search` for `coverage` (which must outlive it) under the
  // flags of PreparedCoverage::covers.
  void prepareSearch(const PreparedCoverage& coverage, bool unknownCovered,
                     bool irrelevantCovered, Search& search) const;
  // The first row in [from, to) whose event the complex of one of
  // `searches` covers, or `to` when there is none.
  size_t firstCovered(const std::vector<Search>& searches, size_t from, size_t to) const;

  // Keeps the selection of the complex of `coverage` under the flags for
  // the counts to come (the last few kept stay): a complex whose tests
  // imply its tests, as a star's specialisation of the rule, is then counted
  // among the events it selected.
  void keep(const PreparedCoverage& coverage, bool unknownCovered, bool irrelevantCovered) const;

  // The summed weight of the events `coverage` covers under the flags: the
  // total forEachCovered adds up from Row::weight, without visiting them.
  long long coveredWeight(const PreparedCoverage& coverage, bool unknownCovered,
                          bool irrelevantCovered) const;

  // Calls visit(row) for every event `coverage` covers, in order.
  template <typename Visit>
  void forEachCovered(const PreparedCoverage& coverage, bool unknownCovered,
                      bool irrelevantCovered, Visit visit) const {
    // A complex of other range counts sends every event to its own test.
    if (coverage.unconstrained() || coverage.rangeCount() != range_count_) {
      for (const Row& row : rows_) {
        if (coverage.covers(*row.event, unknownCovered, irrelevantCovered)) visit(row);
      }
      return;
    }
    forEachPackedCovered(
        coverage, unknownCovered, irrelevantCovered,
        [&](uint32_t e) { visit(rows_[packed_rows_[e]]); },
        [&](const Row& row) {
          if (coverage.covers(*row.event, unknownCovered, irrelevantCovered)) visit(row);
        });
  }

  // Calls visitPacked(e) with the number of every packed event `coverage`
  // covers under the flags and visitOther(row) for every row that is not
  // packed (for the caller's own test), all in row order. The complex of
  // `coverage` must constrain something and have this table's range count.
  template <typename VisitPacked, typename VisitOther>
  void forEachPackedCovered(const PreparedCoverage& coverage, bool unknownCovered,
                            bool irrelevantCovered, VisitPacked visitPacked,
                            VisitOther visitOther) const {
    const Selection selection = selectPacked(coverage, unknownCovered, irrelevantCovered);
    const size_t count = selection.size;
    const uint32_t* selected = selection.numbers;
    size_t next = 0;
    for (uint32_t r : other_rows_) {
      for (; next < count && packed_rows_[selected[next]] < r; ++next) visitPacked(selected[next]);
      visitOther(rows_[r]);
    }
    for (; next < count; ++next) visitPacked(selected[next]);
  }

  // The columns of the packed events (packedCount() of them, each of
  // wordCount() words of bit storage and rangeCount() ranges): word w and
  // the bounds of range i of packed event e at [e].
  size_t packedCount() const { return packed_rows_.size(); }
  unsigned wordCount() const { return word_count_; }
  size_t rangeCount() const { return range_count_; }
  const uint64_t* wordColumn(unsigned w) const {
    return word_columns_.data() + w * packed_rows_.size();
  }
  const double* lowerColumn(size_t i) const {
    return lower_columns_.data() + i * packed_rows_.size();
  }
  const double* upperColumn(size_t i) const {
    return upper_columns_.data() + i * packed_rows_.size();
  }

 private:
  void clear();
  void add(const Event& event);
  // Makes the table again from its rows' events, in row order.
  void rebuild();
  // Rows i and j change places; with `samePlaces` their event pointers
  // stay where they were.
  void exchange(size_t i, size_t j, bool samePlaces);
  // Fills the columns from the packed events' storage.
  void buildColumns();
  // Storage for the numbers of packed events, grown without keeping or
  // zeroing what it held.
  class NumberBuffer {
   public:
    // Room for n numbers at least.
    uint32_t* reserve(size_t n) {
      if (capacity_ < n) {
        data_.reset(new uint32_t[n]);
        capacity_ = n;
      }
      return data_.get();
    }
    uint32_t* data() const { return data_.get(); }
    void swap(NumberBuffer& other) {
      data_.swap(other.data_);
      std::swap(capacity_, other.capacity_);
    }

   private:
    std::unique_ptr<uint32_t[]> data_;
    size_t capacity_ = 0;
  };
  // The numbers (ascending) of some packed events, valid until the next
  // selection of the table.
  struct Selection {
    const uint32_t* numbers;
    size_t size;
  };
  // The packed events that pass every test of `coverage`, whose complex has
  // this table's range count.
  Selection selectPacked(const PreparedCoverage& coverage, bool unknownCovered,
                         bool irrelevantCovered) const;
  // The tests of `coverage` (whose complex has this table's range count and
  // bit count), those passed by the fewest events of the sample first:
  // those of PreparedCoverage::coversValues, one column at a time.
  void orderTests(const PreparedCoverage& coverage, std::vector<Test>& tests) const;
  // The same tests in the complex's order, and their ordering.
  void collectTests(const PreparedCoverage& coverage, std::vector<Test>& tests) const;
  void rankTests(std::vector<Test>& tests) const;

  // The selections of recent calls of selectPacked: the tests, the flags
  // and the packed events that passed them all (ascending).
  struct StoredSelection {
    std::vector<Test> tests;
    uint64_t signature;  // the words and ranges the tests read, folded
    bool unknown_covered;
    bool irrelevant_covered;
    NumberBuffer numbers;
    size_t size;
  };
  static uint64_t signatureOf(const std::vector<Test>& tests);
  // The stored selection of fewest events, under the same flags, whose
  // every test one of the listed tests (lookUpTests, with `signature`)
  // implies (of the same word with every excluded bit of it, of the same
  // range within its bounds); null when none.
  const StoredSelection* findStored(uint64_t signature, bool unknownCovered,
                                    bool irrelevantCovered) const;
  // Lists the tests of a call by word and range (or takes them off the
  // lists), for testLike.
  void lookUpTests(const std::vector<Test>& tests, bool listed) const;
  // The listed test of the word or range of `old`, or null.
  const Test* testLike(const Test& old) const;
  // Stores a selection in place of the oldest once kStored are stored and
  // returns it. A large selection in selected_ moves there with its storage
  // (selected_ takes the entry's old storage) instead of being copied.
  Selection store(const std::vector<Test>& tests, uint64_t signature, bool unknownCovered,
                  bool irrelevantCovered, const uint32_t* selected, size_t kept) const;
  // Fills `entry` with a selection as store does.
  void fill(StoredSelection& entry, const std::vector<Test>& tests, uint64_t signature,
            bool unknownCovered, bool irrelevantCovered, const uint32_t* selected,
            size_t kept) const;
  // Calls use(passes) with `passes(e)` telling whether packed event e
  // passes `test` under the flags.
  // With `byKey` a test of a column of points compares keys (point_keys_),
  // which pays where it runs over many events at once.
  template <typename Use>
  void withTest(const Test& test, bool unknownCovered, bool irrelevantCovered, Use use,
                bool byKey = true) const;
  // Calls count(passes) once per selector of countSelectors for the packed
  // events, `passes(e)` telling whether packed event e satisfies it.
  template <typename Count>
  void forEachSelectorTest(const BasicComplex& complex, SelectorPositions::const_iterator pos,
                           bool unknownCovered, Count count) const;

  // The rows that are not packed whose events hold meta values, as bit
  // sets over them: made when first needed, again after rows change
  // places in a way they do not follow.
  mutable MetaValueRows meta_rows_;
  // Makes meta_rows_ from the rows that are not packed.
  void makeMetaValueRows() const;
  // The first row in [from, to) that is not packed whose event the complex
  // of one of `searches` covers (those by event aside), or `to`.
  size_t firstOtherCovered(const std::vector<Search>& searches, size_t from, size_t to) const;
  // The weight of the rows that are not packed that `coverage` covers under
  // the flags.
  long long otherCoveredWeight(const PreparedCoverage& coverage, bool unknownCovered,
                               bool irrelevantCovered) const;

  std::vector<Row> rows_;
  std::vector<uint32_t> packed_rows_;  // the row of each packed event
  std::vector<uint32_t> other_rows_;   // the rows of the others, ascending
  // Per row: the number of its packed event, or kNotPacked.
  static constexpr uint32_t kNotPacked = UINT32_MAX;
  std::vector<uint32_t> packed_numbers_;
  unsigned bit_count_ = 0;             // of the packed events: those of the first plain one
  unsigned word_count_ = 0;
  size_t range_count_ = 0;
  bool sized_ = false;                 // the sizes are taken
  // The layout of every packed event, or null when they differ.
  const SelectorPositions* layout_ = nullptr;
  std::vector<int> packed_weights_;    // the weight of each packed event
  bool unit_weights_ = true;           // every packed event weighs 1
  // Word w of packed event e at [w * packed + e]; the bounds of range i at
  // [i * packed + e].
  std::vector<uint64_t> word_columns_;
  std::vector<double> lower_columns_;
  std::vector<double> upper_columns_;
  // Per range: every packed event holds a point [v, v] below the largest
  // double, so a condition reads the lower bounds only.
  std::vector<char> point_columns_;
  // The points of such a column i as pointKey numbers, at [i * packed + e]
  // (zero for the other columns), so that a condition is one unsigned
  // comparison.
  std::vector<uint64_t> point_keys_;
  // A sample of sample_size_ events spread over the table, which tells the
  // tests that pass few: per word and bit, the sampled events holding it
  // (bit k for the k-th), bit b of word w at [w * 64 + b], so that a word
  // test's sample count comes from the blocks of its excluded bits; the
  // values of each point column i, ascending, at [i * kSampleSize].
  static constexpr size_t kSampleSize = 64;
  size_t sample_size_ = 0;
  std::vector<uint64_t> sample_bits_;
  std::vector<double> sample_points_;
  // Working space of forEachCovered, one entry per packed event, kept
  // between calls (so a visit must not count over the same table again).
  mutable NumberBuffer selected_;
  mutable std::vector<Test> tests_;
  // Working space of selectPacked: the tests of the call by word and by
  // range (null where none), and which tests a stored selection ran.
  mutable std::vector<const Test*> word_tests_;
  mutable std::vector<const Test*> range_tests_;
  mutable std::vector<char> known_;
  // Working space of matchDegrees: the sums of the range degrees, and the
  // set bits of each packed event (counted on the first call).
  mutable std::vector<double> degree_sums_;
  mutable std::vector<unsigned> bit_totals_;
  mutable std::vector<std::vector<double>> per_value_;  // per range: the degree of each value
  // Per range, for a column of points that takes few values (made on the
  // first call): its distinct values, as bits, and each packed event's
  // value as its place among them; the degree is then found once per value.
  struct PointValues {
    std::vector<uint64_t> values;
    std::vector<uint32_t> codes;
  };
  mutable std::vector<PointValues> point_values_;
  // Makes point_values_.
  void codePointValues() const;
  // Per word column and bit, made on the first test of the word over every
  // packed event: the events holding the bit, as bits of 64-event blocks,
  // bit b of word w at [(w * 64 + b) * blocks]; so that such a test ors the
  // blocks of its excluded bits instead of reading every event.
  mutable std::vector<uint64_t> bit_events_;
  mutable std::vector<char> bit_events_made_;  // per word column
  mutable std::vector<uint64_t> failing_;      // working space of selectByWord
  size_t blockCount() const { return (packed_rows_.size() + 63) / 64; }
  void makeBitEvents(unsigned word) const;
  // The packed events that pass word test `test`, ascending, into
  // `selected`; returns how many.
  size_t selectByWord(const Test& test, uint32_t* selected) const;
  // Two tests that keep the same events.
  static bool sameTest(const Test& a, const Test& b);
  // The first test of a recent call, the flags it ran under and the events
  // it kept; the last kFirsts are kept (the oldest replaced first).
  struct FirstSelection {
    Test test;
    bool unknown_covered;
    bool irrelevant_covered;
    NumberBuffer numbers;
    size_t size;
  };
  static constexpr size_t kFirsts = 8;
  mutable std::vector<FirstSelection> firsts_;
  mutable size_t next_first_ = 0;
  // The events that pass `test`, the first of a call, from firsts_ or
  // selected anew.
  const FirstSelection& firstSelection(const Test& test, bool unknownCovered,
                                       bool irrelevantCovered) const;
  static constexpr size_t kStored = 16;
  // A selection of at least 1/kMoveShare of the packed events is stored by
  // moving its storage.
  static constexpr size_t kMoveShare = 16;
  mutable std::vector<StoredSelection> stored_;
  mutable size_t next_stored_ = 0;
  // The selections of keep(), the oldest first.
  static constexpr size_t kKept = 8;
  mutable std::vector<StoredSelection> kept_;
};

#endif  // KYRN_REPRESENTATION_PACKEDEVENTS_H_
