#include "preparation/UnknownValueInduction.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/KyRun.h"
#include "learner/LearningDriver.h"
#include "learner/kyfunction.h"
#include "representation/Domain.h"
#include "representation/EventSet.h"
#include "representation/PreparedRules.h"

namespace {

bool isNumeric(const Attribute* attr) {
  const unsigned char type = attr->getDomain()->getType();
  return type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER;
}

bool ignores(const KyRun& run, Attribute* attr) {
  return run.ignore_attributes_.count(attr) != 0 ||
         run.ignore_names_.count(attr->getName()) != 0;
}

// An induction run learning [attr = value] on `layout`: `addValue` puts the
// candidate into the consequent, whose attribute admits nothing before.
template <typename AddValue>
KyRun inductionRun(const KyRun& caller, Attribute* attr, SelectorPositions* layout,
                   AddValue addValue) {
  KyRun run;
  run.consequent_ = Complex(layout);
  run.consequent_.clearSelector(attr);
  addValue(run.consequent_);
  run.mode_ = MODE_TF;
  run.trim_ = TRIM_OPTIMAL;
  run.ambiguity_ = AMBIGUITY_IGNORE_FOR_LEARNING;
  run.handling_unknown_values_ = UNKNOWN_INSIDE_KY;
  run.ignore_attributes_ = caller.ignore_attributes_;
  run.ignore_names_ = caller.ignore_names_;
  return run;
}

// Gives up the rules of a learnt run that are not its cover.
void keepCoverOnly(KyRun& run) {
  run.removed_rules_.clear();
  std::vector<RuleSet>().swap(run.alternative_covers_);
}

}  // namespace

std::vector<Attribute*> attributesToInduce(const KyRun& run, const EventSet& events) {
  std::vector<std::pair<unsigned, SelectorPositions::const_iterator>> weights;
  if (events.empty()) return {};
  const SelectorPositions* layout = events.front().getSelectorPositions();
  if (layout == nullptr) return {};
  for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
    if (!ignores(run, pos->first)) weights.emplace_back(0u, pos);
  }
  for (const Event& event : events) {
    if (!event.hasMetaValues()) continue;
    for (auto& entry : weights) {
      if (event.isUnknownAt(entry.second)) entry.first += static_cast<unsigned>(event.getWeight());
    }
  }
  // Ascending weight, of equal weights in creation (layout) order; taken
  // from the heaviest end.
  std::stable_sort(weights.begin(), weights.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Attribute*> result;
  for (auto entry = weights.rbegin(); entry != weights.rend() && entry->first != 0; ++entry) {
    result.push_back(entry->second->first);
  }
  return result;
}

KyRuns inductionRunGroup(const KyRun& run, Attribute* attr, SelectorPositions* layout) {
  KyRuns group;
  if (isNumeric(attr)) {
    const auto values = run.numeric_value_distribution_.find(attr);
    if (values == run.numeric_value_distribution_.end()) return group;
    for (const auto& value : values->second) {
      if (value.second.first == 0) continue;
      const double v = value.first;
      group[toString(v)] = inductionRun(run, attr, layout,
                                        [&](Complex& c) { c.addValue(attr, v); });
    }
  } else {
    const auto values = run.value_distribution_.find(attr);
    if (values == run.value_distribution_.end()) return group;
    const auto pos = layout->find(attr);
    if (pos == layout->end()) return group;
    const unsigned size = pos->second.lastBit - pos->second.firstBit;
    const unsigned known = std::min<unsigned>(size, static_cast<unsigned>(values->second.size()));
    for (unsigned j = 0; j < known; ++j) {
      if (values->second[j].first == 0) continue;
      group[toString(static_cast<int>(j))] =
          inductionRun(run, attr, layout, [&](Complex& c) { c.addValueIndex(attr, j); });
    }
  }
  return group;
}

void fillFromInductionRuns(EventSet& events, Attribute* attr, const KyRuns& group) {
  const bool numeric = isNumeric(attr);
  // Every run's cover prepared once, in the group's order.
  std::vector<PreparedRules> covers(group.size());
  size_t k = 0;
  for (const auto& entry : group) covers[k++].assign(entry.second.cover_);
  for (Event& event : events) {
    if (!event.isUnknown(attr)) continue;
    k = 0;
    for (const auto& entry : group) {
      if (!covers[k++].coversAny(event, false, true)) continue;
      // The value is read back from the run's name, as written there.
      if (numeric) {
        event.setValue(attr, std::atof(entry.first.c_str()));
      } else {
        event.setValueIndex(attr, static_cast<unsigned>(std::atol(entry.first.c_str())));
      }
      event.updateHasMetaValues();
      break;
    }
  }
}

bool induceUnknownValues(KyRun& run, EventSet& events, RunWorkers* workers) {
  if (events.empty()) return false;
  const std::vector<Attribute*> attributes = attributesToInduce(run, events);
  // Every group learns from the values held before any is filled (so the
  // groups are learnt side by side); they are filled in creation order.
  std::deque<KyRuns> learnt;
  for (Attribute* attr : attributes) {
    learnt.push_back(inductionRunGroup(run, attr, events.front().getSelectorPositions()));
  }
  std::map<Attribute*, KyRuns, AttributePtrLessPredicate> groups;
  learnNestedGroups(events, learnt, true, ValueTables::Released, workers, [&](size_t k) {
    // Kept as a copy, whose rules take new ids; the filling reads nothing
    // of the runs but their covers.
    KyRuns& kept = groups.emplace(attributes[k], learnt[k]).first->second;
    for (auto& entry : kept) keepCoverOnly(entry.second);
    learnt[k] = KyRuns();
  });
  for (auto& entry : groups) fillFromInductionRuns(events, entry.first, entry.second);
  return true;
}
