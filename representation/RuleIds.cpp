#include "representation/RuleIds.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "representation/Assert.h"

namespace {

// A part of the sequential order not yet placed in the final numbering.
struct OpenPart {
  unsigned series;  // 0: numbered finally, or not entered yet
  unsigned count;   // ids taken in the series
  bool ended;
};

std::mutex ledger_mutex;
// The final numbering's next id: used without the mutex by the one thread
// that numbers finally (see the header), placed parts advance it with it.
unsigned final_next = 0;
std::deque<OpenPart> open_parts;  // in order; the first is part first_open
RuleIdPart first_open = 0;
RuleIdPart next_part = 0;
unsigned next_series = 1;
// The base of every series entered: kUnplaced until its part is placed.
// The entry is made when the part is entered, so that leaving a part (which
// destructors do) allocates nothing and cannot throw.
std::unordered_map<unsigned, unsigned> series_base;
constexpr unsigned kUnplaced = ~0u;

// The calling thread's numbering.
thread_local unsigned* counter = &final_next;
thread_local unsigned series_counter = 0;
thread_local unsigned current_series = 0;
thread_local RuleIdPart current_part = 0;
thread_local bool in_part = false;

// Places the ended parts at the front of the order, with the mutex held.
void placeEndedParts() {
  while (!open_parts.empty() && open_parts.front().ended) {
    const OpenPart& part = open_parts.front();
    if (part.series != 0) {
      series_base[part.series] = final_next;
      final_next += part.count;
    }
    open_parts.pop_front();
    ++first_open;
  }
}

}  // namespace

RuleId nextRuleId() { return RuleId{(*counter)++, current_series}; }

RuleIdPart openRuleIdPart() {
  const std::lock_guard<std::mutex> lock(ledger_mutex);
  open_parts.push_back(OpenPart{0, 0, false});
  return next_part++;
}

bool enterRuleIdPart(RuleIdPart part) {
  const std::lock_guard<std::mutex> lock(ledger_mutex);
  KY_ASSERT(part >= first_open && part - first_open < open_parts.size());
  OpenPart& open = open_parts[static_cast<size_t>(part - first_open)];
  KY_ASSERT(!open.ended && open.series == 0 && !in_part);
  if (part == first_open) {
    current_part = part;
    in_part = true;
    counter = &final_next;
    current_series = 0;
    return true;
  }
  // Series numbers are never given twice (0 stands for final ids). The
  // entry is made first: when memory runs out, nothing has changed.
  KY_ASSERT(next_series != 0);
  series_base.emplace(next_series, kUnplaced);
  open.series = next_series++;
  current_part = part;
  in_part = true;
  series_counter = 0;
  counter = &series_counter;
  current_series = open.series;
  return false;
}

void leaveRuleIdPart() {
  const std::lock_guard<std::mutex> lock(ledger_mutex);
  KY_ASSERT(in_part && current_part - first_open < open_parts.size());
  OpenPart& open = open_parts[static_cast<size_t>(current_part - first_open)];
  open.ended = true;
  if (open.series != 0) open.count = series_counter;
  placeEndedParts();
  counter = &final_next;
  current_series = 0;
  in_part = false;
}

bool inRuleIdPart() { return in_part; }

RuleId finalRuleId(RuleId id) {
  if (id.series == 0) return id;
  const std::lock_guard<std::mutex> lock(ledger_mutex);
  const auto placed = series_base.find(id.series);
  KY_ASSERT(placed != series_base.end() && placed->second != kUnplaced);
  return RuleId{placed->second + id.number, 0};
}
