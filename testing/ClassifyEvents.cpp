// The class-assignment engine of the methods gauge, opal and opal_b: the
// set-up of a pass and its event loop.
#include <iostream>
#include <memory>
#include <vector>

#include "learner/KyRun.h"
#include "representation/CompareNoCase.h"
#include "testing/ClassAssignment.h"
#include "testing/TestAggregation.h"
#include "testing/TestMode.h"
#include "testing/TestSelector.h"
#include "testing/TestStatistics.h"

namespace {

// The run of each class, in class order. A name the group lacks stands for
// a run with every default (no consequent, no rules), as looking it up by
// name would give, without adding it to the group.
std::vector<KyRun*> classRuns(const std::vector<std::string>& names, KyRuns& runs,
                              KyRun& absent) {
  std::vector<KyRun*> result;
  result.reserve(names.size());
  for (const std::string& name : names) {
    auto found = runs.find(name);
    result.push_back(found != runs.end() ? &found->second : &absent);
  }
  return result;
}

// The message for an event that belongs to two classes of the test.
void reportOverlappingClasses(const Event& event) {
  std::cout << event << std::endl;
  std::cout << "is member of more than one class" << std::endl;
  std::cout << "When you run this version of OPAL you have to make sure that the classes"
            << std::endl;
  std::cout << "are not intersecting" << std::endl;
}

}  // namespace

void Test::classifyEvents(EventSet& events, KyRuns& runs, EventSet& trainingEvents) {
  if (events.empty()) return;

  if (runs_.empty()) {
    for (const auto& entry : runs) runs_.push_back(entry.first);
  }
  defaultClassIndex_ = -1;
  if (!default_class_.empty()) {
    for (size_t i = 0; i < runs_.size(); ++i) {
      if (compareNoCase(runs_[i], default_class_) == 0) {
        defaultClassIndex_ = static_cast<int32_t>(i);
        break;
      }
    }
  }

  std::unique_ptr<TestMode> mode = makeTestMode(evaluation_of_conjunction_);
  if (evaluation_of_conjunction_ == CONJUNCTION_COVERAGE_RATIO) prepareCoverageRatio(events, runs);
  std::unique_ptr<TestAggregation> aggregation = makeTestAggregation(evaluation_of_disjunction_);
  std::unique_ptr<TestSelector> selector = makeTestSelector(evaluation_of_selector_);

  const unsigned n = static_cast<unsigned>(runs_.size());
  if (prior_probalility_other_ < 0.0) prior_probalility_other_ = 1.0 / (2.0 * n + 1.0);

  ClassAssignment pass(*this, n);
  const bool opalB = pass.isOpalB();
  if (opalB) pass.setTrainingWeight(trainingEvents);

  KyRun absent;
  const std::vector<KyRun*> classes = classRuns(runs_, runs, absent);
  for (const Event& event : events) {
    if (event.isCoveredByAnyRule(ignore_events_, false, true)) continue;
    if (!pass.enterEpisode(static_cast<uint32_t>(event.getEpisode()))) continue;
    pass.beginEvent(static_cast<uint32_t>(event.getWeight()), event.getNumber());
    for (unsigned i = 0; i < n; ++i) {
      KyRun& run = *classes[i];
      if (event.isCoveredBy(run.consequent_, false, false) && !pass.joinClass(i)) {
        reportOverlappingClasses(event);
        return;
      }
      if (run.cover_.empty()) continue;
      pass.setDegree(i, aggregation->degreeOfMatch(event, run.cover_, selector.get(), mode.get(),
                                                   run));
      if (opalB) pass.setPatternFrequency(i, event, run, trainingEvents);
    }
    if (opalB) pass.updateEpisodeProbabilities();
    pass.recordEvent();
    pass.decideEvent();
    pass.decideEpisodeEarly();
  }

  selector.reset();
  aggregation.reset();
  mode.reset();
  computeEventStatistics(*this);
  if (pass.tracksEpisodes()) {
    pass.classifyEpisodes();
    computeEpisodeStatistics(*this);
  }
  pass.buildTables();
}
