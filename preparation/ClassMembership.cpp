/*
 * Builds a flat event-by-class table of consequent coverage, testing each event-class pair once.
 * runConsequents supplies the class list in the order the runs iterate.
 */
#include "preparation/ClassMembership.h"

#include "learner/KyRun.h"

ClassMembership::ClassMembership(const std::vector<const Complex*>& classes,
                                 const EventSet& events, const Attribute* freed)
    : classes_(classes.size()), events_(events.size()), member_(classes_ * events_, 0) {
  // The first event's layout is given to every non-empty class copy. With no events there is
  // nothing to test.
  SelectorPositions* layout = events.empty() ? nullptr : events.front().getSelectorPositions();
  for (size_t c = 0; c < classes_; ++c) {
    // The test works on a copy, so the caller's complex keeps its own layout and conditions.
    Complex test(*classes[c]);
    if (!test.isEmpty()) {
      if (layout != nullptr) test.setSelectorPositions(layout);
      if (freed != nullptr) test.setSelectorAny(freed);
    }
    for (size_t e = 0; e < events_; ++e) {
      // Event-major index: with 3 classes, event 2 and class 1 land at entry 7.
      if (events[e].isCoveredBy(test, false, true)) member_[e * classes_ + c] = 1;
    }
  }
}

std::vector<const Complex*> runConsequents(const KyRuns& runs) {
  std::vector<const Complex*> consequents;
  consequents.reserve(runs.size());
  for (const auto& entry : runs) consequents.push_back(&entry.second.consequent_);
  return consequents;
}
