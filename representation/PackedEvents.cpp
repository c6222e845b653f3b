#include "representation/PackedEvents.h"

#include <algorithm>
#include <cstring>

#include "representation/BitCount.h"

namespace {

// A number for each double other than NaN that orders as the doubles do,
// the two zeros (which compare equal) as one: the sign bit flipped for a
// positive double, every bit for a negative one.
inline uint64_t pointKey(double x) {
  const double same = x + 0.0;  // -0.0 + 0.0 is 0.0; any other x is kept
  uint64_t bits;
  std::memcpy(&bits, &same, sizeof bits);
  const uint64_t negative = static_cast<uint64_t>(static_cast<int64_t>(bits) >> 63);
  return bits ^ (negative | (uint64_t{1} << 63));
}

}  // namespace

void PackedEvents::clear() {
  rows_.clear();
  packed_rows_.clear();
  other_rows_.clear();
  packed_numbers_.clear();
  bit_totals_.clear();
  point_values_.clear();
  bit_events_.clear();
  bit_events_made_.clear();
  word_columns_.clear();
  lower_columns_.clear();
  upper_columns_.clear();
  point_columns_.clear();
  point_keys_.clear();
  sample_bits_.clear();
  sample_points_.clear();
  sample_size_ = 0;
  firsts_.clear();
  stored_.clear();
  kept_.clear();
  meta_rows_.forget();
  sized_ = false;
  layout_ = nullptr;
  packed_weights_.clear();
  unit_weights_ = true;
  bit_count_ = 0;
  word_count_ = 0;
  range_count_ = 0;
}

void PackedEvents::add(const Event& event) {
  const BitVector& bits = event.getBits();
  const Ranges& ranges = event.getRanges();
  bool packed = false;
  if (!event.hasMetaValues()) {
    if (!sized_) {
      sized_ = true;
      bit_count_ = bits.getSize();
      word_count_ = bits.getWordCount();
      range_count_ = ranges.size();
      layout_ = event.getSelectorPositions();
    }
    packed = bits.getSize() == bit_count_ && bits.getWordCount() == word_count_ &&
             ranges.size() == range_count_;
  }
  const uint32_t row = static_cast<uint32_t>(rows_.size());
  packed_numbers_.push_back(packed ? static_cast<uint32_t>(packed_rows_.size()) : kNotPacked);
  (packed ? packed_rows_ : other_rows_).push_back(row);
  if (packed) {
    packed_weights_.push_back(event.getWeight());
    if (event.getWeight() != 1) unit_weights_ = false;
    if (event.getSelectorPositions() != layout_) layout_ = nullptr;
  }
  rows_.push_back(Row{&event, event.getWeight(), event.getSignificance()});
}

void PackedEvents::buildColumns() {
  const size_t count = packed_rows_.size();
  word_columns_.assign(word_count_ * count, 0);
  lower_columns_.assign(range_count_ * count, 0.0);
  upper_columns_.assign(range_count_ * count, 0.0);
  for (size_t e = 0; e < count; ++e) {
    const Event& event = *rows_[packed_rows_[e]].event;
    // The storage holds whole words, zero past the last bit.
    const uint8_t* bytes = event.getBits().bytes();
    for (unsigned w = 0; w < word_count_; ++w) {
      std::memcpy(&word_columns_[w * count + e], bytes + 8 * w, sizeof(uint64_t));
    }
    const Ranges& ranges = event.getRanges();
    for (size_t i = 0; i < range_count_; ++i) {
      lower_columns_[i * count + e] = ranges[i].getLower();
      upper_columns_[i * count + e] = ranges[i].getUpper();
    }
  }
  // The sample: sample_size_ events spread evenly over the table.
  sample_size_ = count < kSampleSize ? count : kSampleSize;
  sample_bits_.assign(word_count_ * 64, 0);
  for (size_t w = 0; w < word_count_; ++w) {
    for (size_t k = 0; k < sample_size_; ++k) {
      const uint64_t word = word_columns_[w * count + k * count / sample_size_];
      for (uint64_t rest = word; rest != 0; rest &= rest - 1) {
        sample_bits_[w * 64 + static_cast<unsigned>(__builtin_ctzll(rest))] |= uint64_t{1} << k;
      }
    }
  }
  point_columns_.assign(range_count_, 1);
  sample_points_.assign(range_count_ * kSampleSize, 0.0);
  for (size_t i = 0; i < range_count_; ++i) {
    const double* lowers = &lower_columns_[i * count];
    const double* uppers = &upper_columns_[i * count];
    for (size_t e = 0; e < count; ++e) {
      if (uppers[e] == Range::kMax || lowers[e] != uppers[e]) {
        point_columns_[i] = 0;
        break;
      }
    }
    if (point_columns_[i]) {
      if (point_keys_.empty()) point_keys_.assign(range_count_ * count, 0);
      uint64_t* keys = &point_keys_[i * count];
      for (size_t e = 0; e < count; ++e) keys[e] = pointKey(lowers[e]);
      double* sample = &sample_points_[i * kSampleSize];
      for (size_t k = 0; k < sample_size_; ++k) sample[k] = lowers[k * count / sample_size_];
      std::sort(sample, sample + sample_size_);
    }
  }
}

void PackedEvents::assign(const EventSet& events) {
  clear();
  rows_.reserve(events.size());
  for (const Event& event : events) add(event);
  buildColumns();
}

void PackedEvents::assign(const EventSetPtr& events) {
  clear();
  rows_.reserve(events.size());
  for (const Event* event : events) add(*event);
  buildColumns();
}

void PackedEvents::rebuild() {
  std::vector<const Event*> events;
  events.reserve(rows_.size());
  for (const Row& row : rows_) events.push_back(row.event);
  clear();
  rows_.reserve(events.size());
  for (const Event* event : events) add(*event);
  buildColumns();
}

void PackedEvents::exchange(size_t i, size_t j, bool samePlaces) {
  if (i == j) return;
  std::swap(rows_[i], rows_[j]);
  if (samePlaces) std::swap(rows_[i].event, rows_[j].event);
  // The stored selections hold packed numbers.
  firsts_.clear();
  stored_.clear();
  kept_.clear();
  const uint32_t a = packed_numbers_[i];
  const uint32_t b = packed_numbers_[j];
  if (a == kNotPacked && b == kNotPacked) {
    meta_rows_.exchange(i, j, *rows_[i].event, *rows_[j].event);
    return;
  }
  meta_rows_.forget();
  // A packed event moving to the place of another: the packed rows are no
  // longer ascending.
  if (a == kNotPacked || b == kNotPacked) {
    rebuild();
    return;
  }
  // Both packed: their columns' entries change places (the sample keeps
  // the events it has, which only orders the tests).
  const size_t count = packed_rows_.size();
  for (size_t w = 0; w < word_count_; ++w) {
    const uint64_t differing = word_columns_[w * count + a] ^ word_columns_[w * count + b];
    std::swap(word_columns_[w * count + a], word_columns_[w * count + b]);
    // The bits one of the two holds pass to the other.
    if (w < bit_events_made_.size() && bit_events_made_[w] && differing != 0) {
      const size_t blocks = blockCount();
      for (uint64_t rest = differing; rest != 0; rest &= rest - 1) {
        uint64_t* events = &bit_events_[(w * 64 + static_cast<unsigned>(__builtin_ctzll(rest))) * blocks];
        events[a / 64] ^= uint64_t{1} << (a % 64);
        events[b / 64] ^= uint64_t{1} << (b % 64);
      }
    }
  }
  for (size_t r = 0; r < range_count_; ++r) {
    std::swap(lower_columns_[r * count + a], lower_columns_[r * count + b]);
    if (point_columns_[r]) std::swap(point_keys_[r * count + a], point_keys_[r * count + b]);
    std::swap(upper_columns_[r * count + a], upper_columns_[r * count + b]);
  }
  std::swap(packed_weights_[a], packed_weights_[b]);
  if (!bit_totals_.empty()) std::swap(bit_totals_[a], bit_totals_[b]);
  for (PointValues& column : point_values_) {
    if (!column.codes.empty()) std::swap(column.codes[a], column.codes[b]);
  }
}

bool PackedEvents::sameTest(const Test& a, const Test& b) {
  return a.isWord == b.isWord && a.index == b.index && a.excluded == b.excluded &&
         a.lower == b.lower && a.upper == b.upper;
}

namespace {

// The entry of a ring of at most `limit` entries to fill next: a new one
// until there are `limit`, then the oldest; `next` follows the ring.
template <typename Entry>
Entry& nextSlot(std::vector<Entry>& ring, size_t& next, size_t limit) {
  if (ring.size() < limit) {
    ring.emplace_back();
    next = ring.size() - 1;
  }
  Entry& entry = ring[next];
  next = (next + 1) % limit;
  return entry;
}

// Writes to `to` the events of `from[0..kept)` that pass, in order (`to`
// may be `from`); returns how many.
template <typename Passes>
size_t keepPassingFrom(Passes passes, const uint32_t* from, uint32_t* to, size_t kept) {
  size_t passed = 0;
#pragma GCC unroll 8
  for (size_t j = 0; j < kept; ++j) {
    const uint32_t e = from[j];
    to[passed] = e;
    passed += passes(e) ? 1 : 0;
  }
  return passed;
}

// Writes to `selected` the packed events of [0, count) that pass, in
// order; returns how many.
template <typename Passes>
size_t keepAllPassing(Passes passes, uint32_t* selected, uint32_t count) {
  size_t passed = 0;
#pragma GCC unroll 8
  for (uint32_t e = 0; e < count; ++e) {
    selected[passed] = e;
    passed += passes(e) ? 1 : 0;
  }
  return passed;
}

}  // namespace

void PackedEvents::collectTests(const PreparedCoverage& coverage, std::vector<Test>& tests) const {
  // A word test keeps the events without an excluded bit (words past the
  // complex's storage exclude every bit).
  tests.clear();
  tests.reserve(coverage.words_.size() + (word_count_ > coverage.word_count_
                                              ? word_count_ - coverage.word_count_
                                              : 0) +
                coverage.conditions_.size());
  for (const PreparedCoverage::ExcludingWord& word : coverage.words_) {
    if (word.index >= word_count_) break;
    tests.push_back(Test{0, true, word.index, word.excluded, 0.0, 0.0});
  }
  for (unsigned w = coverage.word_count_; w < word_count_; ++w) {
    tests.push_back(Test{0, true, w, ~uint64_t{0}, 0.0, 0.0});
  }
  for (const PreparedCoverage::Condition& condition : coverage.conditions_) {
    tests.push_back(Test{0, false, condition.index, 0, condition.lower, condition.upper});
  }
}

void PackedEvents::rankTests(std::vector<Test>& tests) const {
  // The one fewest events of the sample pass first, so that the later ones
  // test fewer (any order selects the same events); a range test of a
  // column that is not all points comes last.
  Test* const data = tests.data();
  const size_t n = tests.size();
  for (size_t t = 0; t < n; ++t) {
    Test& test = data[t];
    if (test.isWord) {
      // The sampled events holding an excluded bit fail.
      const uint64_t* holding = &sample_bits_[static_cast<size_t>(test.index) * 64];
      uint64_t failing = 0;
      for (uint64_t rest = test.excluded; rest != 0; rest &= rest - 1) {
        failing |= holding[__builtin_ctzll(rest)];
      }
      test.passing = sample_size_ - bitCount(failing);
    } else if (point_columns_[test.index]) {
      const double* sample = &sample_points_[static_cast<size_t>(test.index) * kSampleSize];
      const double* first = std::lower_bound(sample, sample + sample_size_, test.lower);
      const double* last = std::upper_bound(first, sample + sample_size_, test.upper);
      test.passing = static_cast<size_t>(last - first);
    } else {
      test.passing = kSampleSize + 1;
    }
    // Insertion in order, after the tests passing as many.
    if (t > 0 && data[t - 1].passing > test.passing) {
      const Test moving = test;
      size_t at = t;
      for (; at > 0 && data[at - 1].passing > moving.passing; --at) data[at] = data[at - 1];
      data[at] = moving;
    }
  }
}

void PackedEvents::makeBitEvents(unsigned word) const {
  const size_t count = packed_rows_.size();
  const size_t blocks = blockCount();
  if (bit_events_made_.size() != word_count_) {
    bit_events_made_.assign(word_count_, 0);
    bit_events_.assign(static_cast<size_t>(word_count_) * 64 * blocks, 0);
  }
  const uint64_t* column = &word_columns_[static_cast<size_t>(word) * count];
  uint64_t* events = &bit_events_[static_cast<size_t>(word) * 64 * blocks];
  for (size_t e = 0; e < count; ++e) {
    const uint64_t bit = uint64_t{1} << (e % 64);
    for (uint64_t rest = column[e]; rest != 0; rest &= rest - 1) {
      events[static_cast<unsigned>(__builtin_ctzll(rest)) * blocks + e / 64] |= bit;
    }
  }
  bit_events_made_[word] = 1;
}

size_t PackedEvents::selectByWord(const Test& test, uint32_t* selected) const {
  if (test.index >= bit_events_made_.size() || !bit_events_made_[test.index]) {
    makeBitEvents(test.index);
  }
  const size_t count = packed_rows_.size();
  const size_t blocks = blockCount();
  const uint64_t* events = &bit_events_[static_cast<size_t>(test.index) * 64 * blocks];
  // The excluded bits' event blocks ored, row after row (contiguous, so
  // many blocks go at once), then read 64 events at a time.
  failing_.assign(blocks, 0);
  uint64_t* failing = failing_.data();
  for (uint64_t rest = test.excluded; rest != 0; rest &= rest - 1) {
    const uint64_t* row = events + static_cast<size_t>(__builtin_ctzll(rest)) * blocks;
    for (size_t k = 0; k < blocks; ++k) failing[k] |= row[k];
  }
  size_t passed = 0;
  for (size_t k = 0; k < blocks; ++k) {
    uint64_t passing = ~failing[k];
    if (k + 1 == blocks && count % 64 != 0) passing &= (uint64_t{1} << (count % 64)) - 1;
    const uint32_t base = static_cast<uint32_t>(k * 64);
    for (; passing != 0; passing &= passing - 1) {
      selected[passed++] = base + static_cast<uint32_t>(__builtin_ctzll(passing));
    }
  }
  return passed;
}

uint64_t PackedEvents::signatureOf(const std::vector<Test>& tests) {
  uint64_t signature = 0;
  for (const Test& test : tests) {
    signature |= uint64_t{1} << ((test.isWord ? 0 : 32) + test.index % 32);
  }
  return signature;
}

const PackedEvents::Test* PackedEvents::testLike(const Test& old) const {
  return (old.isWord ? word_tests_ : range_tests_)[old.index];
}

void PackedEvents::lookUpTests(const std::vector<Test>& tests, bool listed) const {
  if (word_tests_.size() != word_count_) word_tests_.assign(word_count_, nullptr);
  if (range_tests_.size() != range_count_) range_tests_.assign(range_count_, nullptr);
  for (const Test& test : tests) {
    (test.isWord ? word_tests_ : range_tests_)[test.index] = listed ? &test : nullptr;
  }
}

namespace {
// The size of a stored selection that ends the search for a base.
constexpr size_t kFewEnough = 256;
}  // namespace

const PackedEvents::StoredSelection* PackedEvents::findStored(uint64_t signature,
                                                              bool unknownCovered,
                                                              bool irrelevantCovered) const {
  const StoredSelection* best = nullptr;
  auto consider = [&](const StoredSelection& stored) {
    // The cheapest refusals first: no smaller, other words or ranges read.
    if ((best != nullptr && stored.size >= best->size) || (stored.signature & ~signature) != 0 ||
        stored.unknown_covered != unknownCovered ||
        stored.irrelevant_covered != irrelevantCovered) {
      return;
    }
    // Every stored test is implied by the test of the same word or range.
    for (const Test& old : stored.tests) {
      const Test* test = testLike(old);
      if (test == nullptr) return;
      const bool implied = test->isWord ? (test->excluded & old.excluded) == old.excluded
                                        : test->lower >= old.lower && test->upper <= old.upper;
      if (!implied) return;
    }
    best = &stored;
  };
  // The kept selections first, the newest first: the rule a star
  // specialises selects few events, and larger ones are then passed over
  // on their size alone. (Any base gives the same events.)
  // A base of a few events is filtered for less than the search for a
  // smaller one would cost: the search ends there.
  auto enough = [&best] { return best != nullptr && best->size <= kFewEnough; };
  for (auto stored = kept_.rbegin(); stored != kept_.rend() && !enough(); ++stored) {
    consider(*stored);
  }
  for (auto stored = stored_.begin(); stored != stored_.end() && !enough(); ++stored) {
    consider(*stored);
  }
  return best;
}

void PackedEvents::fill(StoredSelection& entry, const std::vector<Test>& tests,
                        uint64_t signature, bool unknownCovered, bool irrelevantCovered,
                        const uint32_t* selected, size_t kept) const {
  entry.tests = tests;
  entry.signature = signature;
  entry.unknown_covered = unknownCovered;
  entry.irrelevant_covered = irrelevantCovered;
  entry.size = kept;
  // A large selection in selected_ is moved rather than copied; a small
  // one is copied, so that small entries keep small storage.
  if (selected == selected_.data() && kept >= packed_rows_.size() / kMoveShare) {
    entry.numbers.swap(selected_);
  } else if (selected != entry.numbers.data()) {
    std::copy(selected, selected + kept, entry.numbers.reserve(kept));
  }
}

PackedEvents::Selection PackedEvents::store(const std::vector<Test>& tests, uint64_t signature,
                                            bool unknownCovered, bool irrelevantCovered,
                                            const uint32_t* selected, size_t kept) const {
  StoredSelection& entry = nextSlot(stored_, next_stored_, kStored);
  fill(entry, tests, signature, unknownCovered, irrelevantCovered, selected, kept);
  return Selection{entry.numbers.data(), kept};
}

void PackedEvents::keep(const PreparedCoverage& coverage, bool unknownCovered,
                        bool irrelevantCovered) const {
  if (coverage.unconstrained() || coverage.rangeCount() != range_count_ ||
      coverage.bitCount() != bit_count_ || packed_rows_.empty()) {
    return;
  }
  const Selection selection = selectPacked(coverage, unknownCovered, irrelevantCovered);
  if (tests_.empty()) return;
  // The oldest entry, whose storage the selection may be, is filled again
  // as the newest.
  if (kept_.size() == kKept) {
    std::rotate(kept_.begin(), kept_.begin() + 1, kept_.end());
  } else {
    kept_.emplace_back();
  }
  fill(kept_.back(), tests_, signatureOf(tests_), unknownCovered, irrelevantCovered,
       selection.numbers, selection.size);
}

void PackedEvents::orderTests(const PreparedCoverage& coverage, std::vector<Test>& tests) const {
  collectTests(coverage, tests);
  rankTests(tests);
}

template <typename Use>
void PackedEvents::withTest(const Test& test, bool unknownCovered, bool irrelevantCovered,
                            Use use, bool byKey) const {
  const size_t count = packed_rows_.size();
  if (test.isWord) {
    const uint64_t* column = &word_columns_[static_cast<size_t>(test.index) * count];
    const uint64_t excluded = test.excluded;
    use([column, excluded](uint32_t e) { return (column[e] & excluded) == 0; });
    return;
  }
  const double* lowers = &lower_columns_[static_cast<size_t>(test.index) * count];
  const double* uppers = &upper_columns_[static_cast<size_t>(test.index) * count];
  const double low = test.lower;
  const double high = test.upper;
  if (point_columns_[test.index]) {
    // Points are never NaN: between bounds in order (neither NaN), a point
    // passes when its key lies between theirs.
    if (byKey && low <= high) {
      const uint64_t* keys = &point_keys_[static_cast<size_t>(test.index) * count];
      const uint64_t lowKey = pointKey(low);
      const uint64_t span = pointKey(high) - lowKey;
      use([keys, lowKey, span](uint32_t e) { return keys[e] - lowKey <= span; });
      return;
    }
    use([=](uint32_t e) {
      const double value = lowers[e];
      return !(value > high || value < low);
    });
    return;
  }
  use([=](uint32_t e) {
    const double upper = uppers[e];
    const double lower = lowers[e];
    if (upper == Range::kMax) {
      if (lower == Range::kMax) return unknownCovered;
      if (lower == -Range::kMax) return irrelevantCovered;
    }
    return !(upper > high || lower < low);
  });
}

const PackedEvents::FirstSelection& PackedEvents::firstSelection(const Test& test,
                                                                 bool unknownCovered,
                                                                 bool irrelevantCovered) const {
  for (const FirstSelection& first : firsts_) {
    if (sameTest(first.test, test) && first.unknown_covered == unknownCovered &&
        first.irrelevant_covered == irrelevantCovered) {
      return first;
    }
  }
  FirstSelection& first = nextSlot(firsts_, next_first_, kFirsts);
  const uint32_t count = static_cast<uint32_t>(packed_rows_.size());
  uint32_t* numbers = first.numbers.reserve(count);
  if (test.isWord) {
    first.size = selectByWord(test, numbers);
  } else {
    withTest(test, unknownCovered, irrelevantCovered, [&](auto passes) {
      first.size = keepAllPassing(passes, numbers, count);
    });
  }
  first.test = test;
  first.unknown_covered = unknownCovered;
  first.irrelevant_covered = irrelevantCovered;
  return first;
}

PackedEvents::Selection PackedEvents::selectPacked(const PreparedCoverage& coverage,
                                                   bool unknownCovered,
                                                   bool irrelevantCovered) const {
  // Events of other bit counts are never covered.
  if (coverage.bitCount() != bit_count_) return Selection{nullptr, 0};
  const uint32_t count = static_cast<uint32_t>(packed_rows_.size());
  if (count == 0) return Selection{nullptr, 0};
  uint32_t* selected = selected_.reserve(count);
  // Keeps, in `selected`, the events of `from[0..kept)` that pass `test`.
  auto filter = [&](const Test& test, const uint32_t* from, size_t kept) {
    size_t passed = 0;
    withTest(test, unknownCovered, irrelevantCovered, [&](auto passes) {
      passed = keepPassingFrom(passes, from, selected, kept);
    });
    return passed;
  };
  collectTests(coverage, tests_);
  // A complex counted after one whose tests its own imply (as a star's
  // extension after the rule it extends) selects among the events that
  // one kept: only its other tests are run.
  const uint64_t signature = signatureOf(tests_);
  if (!tests_.empty()) {
    lookUpTests(tests_, true);
    const StoredSelection* base = findStored(signature, unknownCovered, irrelevantCovered);
    if (base != nullptr) {
      // The tests the stored selection ran already pass over.
      known_.assign(tests_.size(), 0);
      for (const Test& old : base->tests) {
        const Test* test = testLike(old);
        if (test != nullptr && sameTest(*test, old)) known_[test - tests_.data()] = 1;
      }
    }
    lookUpTests(tests_, false);
    if (base != nullptr) {
      // The first other test reads the stored events, the next ones those
      // kept.
      const uint32_t* from = base->numbers.data();
      size_t kept = base->size;
      bool same = base->tests.size() == tests_.size();
      for (size_t t = 0; t < tests_.size(); ++t) {
        if (known_[t]) continue;
        same = false;
        kept = filter(tests_[t], from, kept);
        from = selected;
      }
      // The same tests: the stored events themselves.
      if (same) return Selection{from, kept};
      return store(tests_, signature, unknownCovered, irrelevantCovered, from, kept);
    }
  }
  if (tests_.empty()) {
    for (uint32_t e = 0; e < count; ++e) selected[e] = e;
    return Selection{selected, count};
  }
  rankTests(tests_);
  // The complexes counted in turn share most conditions, so the first test
  // is often the one of a recent call: the events it kept are kept apart and
  // read again.
  const FirstSelection& first =
      firstSelection(tests_.front(), unknownCovered, irrelevantCovered);
  const uint32_t* from = first.numbers.data();
  size_t kept = first.size;
  for (size_t next = 1; next < tests_.size(); ++next) {
    kept = filter(tests_[next], from, kept);
    from = selected;
  }
  return store(tests_, signature, unknownCovered, irrelevantCovered, from, kept);
}

long long PackedEvents::coveredWeight(const PreparedCoverage& coverage, bool unknownCovered,
                                      bool irrelevantCovered) const {
  long long total = 0;
  if (coverage.unconstrained()) {
    for (const Row& row : rows_) total += row.weight;
    return total;
  }
  if (coverage.rangeCount() != range_count_) {
    for (uint32_t r : packed_rows_) {
      const Row& row = rows_[r];
      if (coverage.covers(*row.event, unknownCovered, irrelevantCovered)) total += row.weight;
    }
    return total + otherCoveredWeight(coverage, unknownCovered, irrelevantCovered);
  }
  const Selection selection = selectPacked(coverage, unknownCovered, irrelevantCovered);
  if (unit_weights_) {
    total = static_cast<long long>(selection.size);
  } else {
    for (size_t k = 0; k < selection.size; ++k) total += packed_weights_[selection.numbers[k]];
  }
  return total + otherCoveredWeight(coverage, unknownCovered, irrelevantCovered);
}

void PackedEvents::prepareSearch(const PreparedCoverage& coverage, bool unknownCovered,
                                 bool irrelevantCovered, Search& search) const {
  search.coverage_ = &coverage;
  search.unknown_covered_ = unknownCovered;
  search.irrelevant_covered_ = irrelevantCovered;
  // As forEachCovered: a complex of other range counts sends every event to
  // its own test, one of other bit counts covers no packed event.
  search.by_event_ = coverage.unconstrained() || coverage.rangeCount() != range_count_;
  search.none_packed_ = !search.by_event_ && coverage.bitCount() != bit_count_;
  search.tests_.clear();
  if (!search.by_event_ && !search.none_packed_) orderTests(coverage, search.tests_);
}

size_t PackedEvents::firstCovered(const std::vector<Search>& searches, size_t from,
                                  size_t to) const {
  if (from >= to) return to;
  size_t best = to;
  // The packed events from row `from` on, and those before a row.
  auto packedFrom = [this](size_t row) {
    return static_cast<uint32_t>(std::lower_bound(packed_rows_.begin(), packed_rows_.end(), row) -
                                 packed_rows_.begin());
  };
  const uint32_t first = packedFrom(from);
  for (const Search& search : searches) {
    if (search.by_event_) {
      for (size_t r = from; r < best; ++r) {
        if (search.coverage_->covers(*rows_[r].event, search.unknown_covered_,
                                     search.irrelevant_covered_)) {
          best = r;
          break;
        }
      }
    }
  }
  // Blocks of up to 64 packed events, the first small, as the next event
  // is often covered, the others ending at multiples of 64 (one block of
  // the bits' event blocks each), every complex tested on a block before
  // the next: a mask of those still passing, test by test.
  const uint32_t end = packedFrom(best);
  unsigned n = 0;
  for (uint32_t base = first; base < end; base += n) {
    n = std::min<uint32_t>(base == first ? 8 : 64 - base % 64, end - base);
    uint64_t covered = 0;
    for (const Search& search : searches) {
      if (search.by_event_ || search.none_packed_) continue;
      uint64_t mask = n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
      const uint64_t all = mask;
      for (const Test& test : search.tests_) {
        if (test.isWord) {
          if (mask != all && bitCount(mask) < bitCount(test.excluded)) {
            // Fewer events still pass than bits are excluded: their words.
            const uint64_t* column = wordColumn(test.index) + base;
            for (uint64_t rest = mask; rest != 0; rest &= rest - 1) {
              const unsigned j = static_cast<unsigned>(__builtin_ctzll(rest));
              if ((column[j] & test.excluded) != 0) mask &= ~(uint64_t{1} << j);
            }
            if (mask == 0) break;
            continue;
          }
          // The events holding an excluded bit, from the bit's event blocks.
          if (test.index >= bit_events_made_.size() || !bit_events_made_[test.index]) {
            makeBitEvents(test.index);
          }
          const size_t blocks = blockCount();
          const uint64_t* events = &bit_events_[static_cast<size_t>(test.index) * 64 * blocks];
          const size_t w = base / 64;
          const unsigned offset = base % 64;
          uint64_t failing = 0;
          if (offset == 0) {
            const uint64_t* holding = events + w;
            for (uint64_t rest = test.excluded; rest != 0; rest &= rest - 1) {
              failing |= holding[static_cast<size_t>(__builtin_ctzll(rest)) * blocks];
            }
          }
          for (uint64_t rest = offset == 0 ? 0 : test.excluded; rest != 0; rest &= rest - 1) {
            const uint64_t* row = events + static_cast<size_t>(__builtin_ctzll(rest)) * blocks;
            uint64_t holding = row[w] >> offset;
            if (offset != 0 && offset + n > 64) holding |= row[w + 1] << (64 - offset);
            failing |= holding;
          }
          mask &= ~failing;
          if (mask == 0) break;
          continue;
        }
        // A block of at most 64 events: no keys.
        withTest(
            test, search.unknown_covered_, search.irrelevant_covered_,
            [&](auto passes) {
              if (mask == all) {
                uint64_t kept = 0;
                for (unsigned j = 0; j < n; ++j) {
                  kept |= static_cast<uint64_t>(passes(base + j)) << j;
                }
                mask = kept;
              } else {
                for (uint64_t rest = mask; rest != 0; rest &= rest - 1) {
                  const unsigned j = static_cast<unsigned>(__builtin_ctzll(rest));
                  if (!passes(base + j)) mask &= ~(uint64_t{1} << j);
                }
              }
            },
            false);
        if (mask == 0) break;
      }
      covered |= mask;
    }
    if (covered != 0) {
      best = packed_rows_[base + static_cast<unsigned>(__builtin_ctzll(covered))];
      break;
    }
  }
  // The other events before the first covered packed one.
  return firstOtherCovered(searches, from, best);
}
