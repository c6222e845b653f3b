// The preparation of the coverage-ratio conjunction: a rule's degree is its
// positive coverage p over its run's positive weight P. Learning fills
// both; runs whose covers came from the input may lack them, and get them
// here from the events under test. A run without rules gives every event
// degree 0 whatever its P, so its P alone asks for nothing: a report writes
// no block for a run that learnt no rule, and read back that run has no P.
#include "learner/KyRun.h"
#include "learner/LEFCriterion.h"
#include "testing/Tests.h"

bool Test::prepareCoverageRatio(const EventSet& events, KyRuns& runs) {
  bool needed = false;
  for (const std::string& name : runs_) {
    auto found = runs.find(name);
    if (found != runs.end() && found->second.total_positive_weight_ == 0 &&
        !found->second.cover_.empty()) {
      needed = true;
      break;
    }
  }
  if (!needed) return true;

  LEFCriterionMaxPositives criterion(0.0);
  // The criterion counts positives only, so the negatives are summed and
  // never stored.
  EventSet positives;
  const EventSet negatives;
  for (const std::string& name : runs_) {
    auto found = runs.find(name);
    if (found == runs.end()) continue;
    KyRun& run = found->second;
    positives.clear();
    uint32_t P = 0;
    uint32_t N = 0;
    for (const Event& event : events) {
      // A "*" value satisfies the consequent here, a "?" does not.
      if (event.isCoveredBy(run.consequent_, false, true)) {
        positives.push_back(event);
        P += static_cast<uint32_t>(event.getWeight());
      } else {
        N += static_cast<uint32_t>(event.getWeight());
      }
    }
    // Fills p, s and the exception's count of the rules whose p is not
    // computed; the covered-positive lists stay empty, so no rule points
    // into the set cleared above.
    criterion.evaluate(run.cover_, positives, negatives, run, nullptr, false, false, false, false);
    run.total_positive_weight_ = P;
    run.total_negative_weight_ = N;
  }
  return true;
}
