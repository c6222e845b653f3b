#include "representation/MetaValueRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// Offers every event of `events` as the row of its index.
void makeRows(MetaValueRows& meta, const EventSet& events) {
  meta.start();
  for (size_t r = 0; r < events.size(); ++r) {
    meta.offer(static_cast<uint32_t>(r), events[r], events[r].getWeight());
  }
  meta.finish();
}

// The rows kept are those whose events hold meta values on the layout, and
// of the storage sizes, of the first such event; the others, in order, are
// the rest.
TEST(MetaValueRowsTest, KeepsTheMetaValueEventsOfTheFirstLayout) {
  ProblemBuilder b;
  b.nominal("n", {"a", "b"});
  b.continuous("x");
  ProblemBuilder other;
  other.nominal("n", {"a", "b"});
  other.continuous("x");
  EventSet events = b.events({"a, 1 | 2", "*, 1 | 3", "b, ? | 4"});
  events.insert(events.begin() + 2, other.event("a, ?"));  // the same sizes, another layout
  events.push_back(b.event("N/A, 2 | 5"));
  MetaValueRows meta;
  EXPECT_FALSE(meta.made());
  makeRows(meta, events);
  EXPECT_TRUE(meta.made());
  EXPECT_EQ(meta.layout(), b.layout());
  EXPECT_EQ(meta.rows(), (std::vector<uint32_t>{1, 3, 4}));
  EXPECT_EQ(meta.rest(), (std::vector<uint32_t>{0, 2}));
  ASSERT_EQ(meta.blocks(), 1u);
  EXPECT_EQ(meta.rowsOf(0), 0x7u);
  EXPECT_EQ(meta.weightOf(0, 0x5), 3 + 5);
  meta.forget();
  EXPECT_FALSE(meta.made());

  // No event with meta values: every row is among the rest.
  makeRows(meta, b.events({"a, 1", "b, 2"}));
  EXPECT_EQ(meta.layout(), nullptr);
  EXPECT_TRUE(meta.rows().empty());
  EXPECT_EQ(meta.rest(), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(meta.blocks(), 0u);
}

// Random events holding meta values, spread over three blocks, and
// complexes of every kind of condition on their layout.
class MetaValueRowsAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    b_.nominal("n", {"a", "b", "c"});
    b_.continuous("x", 0, 10);
    b_.integer("i", -5, 5);
    const std::vector<std::string> values[] = {
        {"a", "b", "c", "?", "N/A", "*"},
        {"1.5", "4", "7.25", "?", "N/A", "*"},
        {"-3", "0", "2", "?", "N/A", "*"}};
    setRandomSeed(17);
    std::vector<std::string> rows;
    for (int k = 0; k < 150; ++k) {
      std::vector<unsigned> picks;
      for (const std::vector<std::string>& choices : values) {
        picks.push_back(randomBelow(static_cast<unsigned>(choices.size())));
      }
      // Every event holds a meta value: "?" (3), "N/A" (4) or "*" (5).
      if (std::all_of(picks.begin(), picks.end(), [](unsigned pick) { return pick < 3; })) {
        picks[0] = 3;
      }
      rows.push_back(values[0][picks[0]] + ", " + values[1][picks[1]] + ", " +
                     values[2][picks[2]] + " | " + std::to_string(1 + randomBelow(3)));
    }
    events_ = b_.events(rows);
    for (const char* text : {"[n=a]", "[n=a,c][x=2..6]", "[x>=4]", "[i=-3..0]",
                             "[n=b,c][i<=0][x<=5]", "[n<>a]"}) {
      complexes_.push_back(b_.complex(text));
    }
  }

  // The sets of the events answer for every complex under every flag as
  // the events themselves do: the weight each complex covers, and the
  // per-selector counts of its selectors on every attribute.
  void expectAnswersOfTheEvents(const MetaValueRows& meta) {
    ASSERT_EQ(meta.rows().size(), events_.size());
    for (const BasicComplex& c : complexes_) {
      PreparedCoverage coverage;
      coverage.prepare(c);
      ASSERT_TRUE(meta.serves(coverage));
      std::vector<SelectorPositions::const_iterator> positions;
      for (auto pos = b_.layout()->begin(); pos != b_.layout()->end(); ++pos) {
        positions.push_back(pos);
      }
      for (const bool unknown : {false, true}) {
        for (const bool irrelevant : {false, true}) {
          long long expected = 0;
          for (const Event& e : events_) {
            if (coverage.covers(e, unknown, irrelevant)) expected += e.getWeight();
          }
          const uint64_t unknownPass = unknown ? ~uint64_t{0} : 0;
          const uint64_t irrelevantPass = irrelevant ? ~uint64_t{0} : 0;
          long long covered = 0;
          for (size_t k = 0; k < meta.blocks(); ++k) {
            covered += meta.weightOf(
                k, meta.blockCovered(coverage, k, meta.rowsOf(k), unknownPass, irrelevantPass));
          }
          EXPECT_EQ(covered, expected) << c << " unknown " << unknown << " irrelevant "
                                       << irrelevant;
        }
        std::vector<int> single(positions.size(), 0);
        std::vector<int> cumulative(positions.size(), 0);
        meta.countSelectors(c, positions, unknown, single, cumulative);
        std::vector<int> expectedSingle(positions.size(), 0);
        std::vector<int> expectedCumulative(positions.size(), 0);
        for (const Event& e : events_) {
          bool all = true;
          for (size_t j = 0; j < positions.size(); ++j) {
            const bool covers = e.isCoveredAtPosition(c, positions[j], unknown, true);
            all &= covers;
            expectedSingle[j] += covers ? e.getWeight() : 0;
            expectedCumulative[j] += all ? e.getWeight() : 0;
          }
        }
        EXPECT_EQ(single, expectedSingle) << c << " unknown " << unknown;
        EXPECT_EQ(cumulative, expectedCumulative) << c << " unknown " << unknown;
      }
    }
  }

  ProblemBuilder b_;
  EventSet events_;
  std::vector<BasicComplex> complexes_;
};

TEST_F(MetaValueRowsAnswersTest, AsTheEventsDo) {
  for (const Event& e : events_) ASSERT_TRUE(e.hasMetaValues());
  MetaValueRows meta;
  makeRows(meta, events_);
  ASSERT_EQ(meta.blocks(), 3u);
  expectAnswersOfTheEvents(meta);
}

// Exchanging two kept rows' events keeps the sets in step with the events;
// exchanging a kept row with one of the rest forgets them, exchanging two
// of the rest changes nothing.
TEST_F(MetaValueRowsAnswersTest, FollowExchangedEvents) {
  MetaValueRows meta;
  makeRows(meta, events_);
  for (int k = 0; k < 300; ++k) {
    const size_t i = randomBelow(static_cast<unsigned>(events_.size()));
    const size_t j = k % 3 == 0 ? 0 : randomBelow(static_cast<unsigned>(events_.size()));
    std::swap(events_[i], events_[j]);
    meta.exchange(i, j, events_[i], events_[j]);
    ASSERT_TRUE(meta.made());
  }
  expectAnswersOfTheEvents(meta);

  EventSet mixed = events_;
  mixed.push_back(b_.event("a, 1, 0"));
  mixed.push_back(b_.event("b, 2, 1"));
  const size_t plain = mixed.size() - 2;
  makeRows(meta, mixed);
  meta.exchange(plain, plain + 1, mixed[plain + 1], mixed[plain]);
  EXPECT_TRUE(meta.made());
  meta.exchange(3, plain, mixed[plain], mixed[3]);
  EXPECT_FALSE(meta.made());
}

}  // namespace
