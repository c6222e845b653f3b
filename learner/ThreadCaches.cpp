#include "learner/ThreadCaches.h"

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

namespace {

// Set by tests: the caches made reserve no room.
std::atomic<bool> reservations_fail{false};

// Keeping storage moves it into reserved room, which must not throw.
static_assert(std::is_nothrow_move_constructible<std::unique_ptr<PreparedCoverage>>::value,
              "a preparation is kept without throwing");
static_assert(std::is_nothrow_move_constructible<ThreadCaches::NumericTable>::value,
              "a table is kept without throwing");

}  // namespace

thread_local ThreadCaches* ThreadCaches::current_ = nullptr;

ThreadCaches::ThreadCaches() noexcept {
  if (reservations_fail.load()) return;
  try {
    coverages_.reserve(kCoverageRoom);
    tables_.reserve(kTableRoom);
  } catch (const std::bad_alloc&) {
    // No room: the caches keep nothing, and the thread allocates as usual.
    std::vector<std::unique_ptr<PreparedCoverage>>().swap(coverages_);
    std::vector<NumericTable>().swap(tables_);
  }
}

void ThreadCaches::failReservationsForTesting(bool fail) { reservations_fail.store(fail); }

std::unique_ptr<PreparedCoverage> ThreadCaches::takeCoverage() {
  if (coverages_.empty()) return nullptr;
  std::unique_ptr<PreparedCoverage> coverage = std::move(coverages_.back());
  coverages_.pop_back();
  return coverage;
}

void ThreadCaches::keepCoverage(std::unique_ptr<PreparedCoverage>& coverage) noexcept {
  // Within the reserved room, push_back does not allocate.
  if (coverages_.size() < coverages_.capacity()) coverages_.push_back(std::move(coverage));
}

void ThreadCaches::keepTable(NumericTable& table) noexcept {
  if (table.empty() || tables_.size() == tables_.capacity() ||
      entries_ + table.size() > kEntryRoom) {
    return;
  }
  entries_ += table.size();
  tables_.push_back(std::move(table));
  table.clear();  // a map moved from is valid but unspecified
}
