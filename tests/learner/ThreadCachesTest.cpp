#include "learner/ThreadCaches.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/FailingAllocations.h"

namespace {

typedef ThreadCaches::NumericTable NumericTable;

// A table of `count` entries, keyed 0, 1, ...
NumericTable tableOf(size_t count) {
  NumericTable table;
  for (size_t k = 0; k < count; ++k) table.emplace(static_cast<double>(k), WeightPair(1, 2));
  return table;
}

// Makes every ThreadCaches made while it lives find no room.
class NoRoomForCaches {
 public:
  NoRoomForCaches() { ThreadCaches::failReservationsForTesting(true); }
  ~NoRoomForCaches() { ThreadCaches::failReservationsForTesting(false); }
  NoRoomForCaches(const NoRoomForCaches&) = delete;
  NoRoomForCaches& operator=(const NoRoomForCaches&) = delete;
};

TEST(ThreadCachesTest, PreparationsAreKeptWithinTheRoomAndTakenLastFirst) {
  ThreadCaches caches;
  EXPECT_EQ(caches.takeCoverage(), nullptr);
  std::vector<PreparedCoverage*> kept;
  for (size_t k = 0; k < ThreadCaches::kCoverageRoom; ++k) {
    auto coverage = std::make_unique<PreparedCoverage>();
    kept.push_back(coverage.get());
    caches.keepCoverage(coverage);
    EXPECT_EQ(coverage, nullptr);
  }
  // Beyond the room the storage stays with its owner, who frees it.
  auto extra = std::make_unique<PreparedCoverage>();
  caches.keepCoverage(extra);
  EXPECT_NE(extra, nullptr);
  EXPECT_EQ(caches.coverageCount(), ThreadCaches::kCoverageRoom);
  EXPECT_EQ(caches.takeCoverage().get(), kept.back());
  EXPECT_EQ(caches.coverageCount(), ThreadCaches::kCoverageRoom - 1);
}

TEST(ThreadCachesTest, TablesAreKeptWholeWithinTheRoomAndGiveTheirEntries) {
  ThreadCaches caches;
  EXPECT_TRUE(caches.takeEntry().empty());
  NumericTable empty;
  caches.keepTable(empty);
  NumericTable first = tableOf(3);
  NumericTable second = tableOf(2);
  caches.keepTable(first);
  caches.keepTable(second);
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(caches.entryCount(), 5u);
  // A table whose entries pass the room stays as it is.
  NumericTable large = tableOf(ThreadCaches::kEntryRoom - 4);
  caches.keepTable(large);
  EXPECT_EQ(large.size(), ThreadCaches::kEntryRoom - 4);
  EXPECT_EQ(caches.entryCount(), 5u);
  // The entries of the table kept last come first, then the others'.
  for (size_t left = 5; left > 0; --left) {
    EXPECT_FALSE(caches.takeEntry().empty()) << left;
    EXPECT_EQ(caches.entryCount(), left - 1);
  }
  EXPECT_TRUE(caches.takeEntry().empty());
  // Room for as many tables as kTableRoom, whatever their entries.
  std::vector<NumericTable> tables(ThreadCaches::kTableRoom + 1, tableOf(1));
  for (NumericTable& table : tables) caches.keepTable(table);
  EXPECT_EQ(caches.entryCount(), ThreadCaches::kTableRoom);
  EXPECT_EQ(tables.back().size(), 1u);
}

// A table whose entries have all been taken leaves its room: keeping and
// taking one entry at a time goes on working well past the tables' room.
TEST(ThreadCachesTest, DrainedTablesLeaveTheirRoom) {
  ThreadCaches caches;
  for (size_t cycle = 0; cycle < 2 * ThreadCaches::kTableRoom; ++cycle) {
    NumericTable table = tableOf(1);
    caches.keepTable(table);
    ASSERT_TRUE(table.empty()) << cycle;
    ASSERT_FALSE(caches.takeEntry().empty()) << cycle;
    ASSERT_EQ(caches.entryCount(), 0u);
  }
}

// Giving storage back happens in destructors, also while memory runs out:
// with room, without room and once full, it allocates nothing.
TEST(ThreadCachesTest, KeepingAllocatesNothing) {
  for (const bool room : {true, false}) {
    SCOPED_TRACE(room);
    std::unique_ptr<ThreadCaches> caches;
    if (room) {
      caches = std::make_unique<ThreadCaches>();
    } else {
      const NoRoomForCaches noRoom;
      caches = std::make_unique<ThreadCaches>();
    }
    std::vector<std::unique_ptr<PreparedCoverage>> coverages;
    for (size_t k = 0; k < ThreadCaches::kCoverageRoom + 2; ++k) {
      coverages.push_back(std::make_unique<PreparedCoverage>());
    }
    std::vector<NumericTable> tables(ThreadCaches::kTableRoom + 2, tableOf(2));
    unsigned attempts;
    {
      const FailingAllocations noMemory;
      for (auto& coverage : coverages) caches->keepCoverage(coverage);
      for (NumericTable& table : tables) caches->keepTable(table);
      attempts = noMemory.attempts();
    }
    EXPECT_EQ(attempts, 0u);
    EXPECT_EQ(caches->coverageCount(), room ? ThreadCaches::kCoverageRoom : 0u);
    EXPECT_EQ(caches->entryCount(), room ? 2 * ThreadCaches::kTableRoom : 0u);
  }
}

TEST(ThreadCachesTest, AThreadHasTheCachesPutInUseUntilTheyAreTakenAway) {
  ThreadCaches outer;
  ThreadCaches inner;
  EXPECT_EQ(ThreadCaches::current(), nullptr);
  {
    const ThreadCachesInUse useOuter(&outer);
    EXPECT_EQ(ThreadCaches::current(), &outer);
    {
      const ThreadCachesInUse useInner(&inner);
      EXPECT_EQ(ThreadCaches::current(), &inner);
      // Another thread has none of them.
      ThreadCaches* other = &inner;
      std::thread([&other] { other = ThreadCaches::current(); }).join();
      EXPECT_EQ(other, nullptr);
    }
    {
      const ThreadCachesInUse none(nullptr);
      EXPECT_EQ(ThreadCaches::current(), &outer);
    }
    EXPECT_EQ(ThreadCaches::current(), &outer);
  }
  EXPECT_EQ(ThreadCaches::current(), nullptr);
}

}  // namespace
