#include "preparation/UnknownValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "learner/KyRun.h"
#include "preparation/UnknownValueInduction.h"
#include "representation/EventSet.h"
#include "representation/ScaledSum.h"

namespace {

// Which half of a value table's weight pairs belongs to the events' class.
enum class Column { Positive, Negative };

unsigned weightIn(const WeightPair& weights, Column column) {
  return column == Column::Positive ? weights.first : weights.second;
}

// The event is unknown on some attribute of its layout.
bool hasUnknownValue(const Event& event) {
  if (!event.hasMetaValues()) return false;
  const SelectorPositions* layout = event.getSelectorPositions();
  if (layout == nullptr) return false;
  for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
    if (event.isUnknownAt(pos)) return true;
  }
  return false;
}

void removeUnknown(EventSet& events) {
  events.erase(std::remove_if(events.begin(), events.end(), hasUnknownValue), events.end());
}

// The discrete estimate of `pos` in one class: the index (the domain size
// standing for "?") of the first strictly heaviest entry among the values
// and "?", or false when no entry weighs more than 0 or the table has none.
bool discreteEstimate(const KyRun& run, SelectorPositions::const_iterator pos, Column column,
                      unsigned& index) {
  const auto entry = run.value_distribution_.find(pos->first);
  if (entry == run.value_distribution_.end()) return false;
  const std::vector<WeightPair>& weights = entry->second;
  const unsigned size = pos->second.lastBit - pos->second.firstBit;
  const unsigned candidates =
      std::min<unsigned>(size + 1, static_cast<unsigned>(weights.size()));
  unsigned best = 0;
  bool found = false;
  for (unsigned j = 0; j < candidates; ++j) {
    if (weightIn(weights[j], column) > best) {
      best = weightIn(weights[j], column);
      index = j;
      found = true;
    }
  }
  return found;
}

// The numeric estimate of `attr` in one class: the weighted mean of its
// known values, or false when they weigh nothing.
bool numericEstimate(const KyRun& run, Attribute* attr, Column column, double& mean) {
  const auto entry = run.numeric_value_distribution_.find(attr);
  if (entry == run.numeric_value_distribution_.end()) return false;
  const std::map<double, WeightPair>& values = entry->second;
  double sum = 0.0;
  int64_t total = 0;
  for (const auto& value : values) {
    const unsigned w = weightIn(value.second, column);
    sum += static_cast<double>(w) * value.first;
    total += w;
  }
  if (total <= 0) return false;
  mean = sum / static_cast<double>(total);
  if (std::isfinite(mean)) return true;
  // Values near the largest double add up past it: the same sum scaled
  // down, and the mean kept between the class's smallest and largest value
  // (rounded past the largest accepted value it could reach the largest
  // double, which reads as "?").
  ScaledSum scaled;
  double lowest = 0.0;
  double highest = 0.0;
  bool first = true;
  for (const auto& value : values) {
    const unsigned w = weightIn(value.second, column);
    if (w == 0) continue;
    scaled.add(value.first, static_cast<double>(w));
    if (first) lowest = value.first;
    highest = value.first;
    first = false;
  }
  mean = std::min(std::max(scaled.meanOver(static_cast<double>(total)), lowest), highest);
  return true;
}

void estimate(const KyRun& run, EventSet& events, Column column) {
  for (Event& event : events) {
    if (!event.hasMetaValues()) continue;
    const SelectorPositions* layout = event.getSelectorPositions();
    if (layout == nullptr) continue;
    for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
      if (!event.isUnknownAt(pos)) continue;
      if (pos->second.isContinuous) {
        double mean;
        // An integer attribute truncates the mean toward zero.
        if (numericEstimate(run, pos->first, column, mean)) event.setValueAt(pos, mean);
      } else {
        unsigned index;
        // A "?" winner (index = domain size) is refused and "?" stays.
        if (discreteEstimate(run, pos, column, index)) event.setValueIndexAt(pos, index);
      }
    }
    event.updateHasMetaValues();
  }
}

}  // namespace

bool handleUnknownValues(KyRun& run, EventSet& positives, EventSet& negatives,
                         RunWorkers* workers) {
  switch (run.handling_unknown_values_) {
    case UNKNOWN_PROGRAM_SELECTED:
    case UNKNOWN_INSIDE_KY:
      return true;
    case UNKNOWN_ESTIMATE:
      return estimateUnknownValues(run, positives, negatives);
    case UNKNOWN_REMOVE_EXAMPLES:
      return removeExamplesWithUnknowns(positives, negatives);
    case UNKNOWN_INDUCTION:
      return induceUnknownValues(run, positives, workers) &&
             induceUnknownValues(run, negatives, workers);
    default:
      return false;
  }
}

bool removeExamplesWithUnknowns(EventSet& positives, EventSet& negatives) {
  removeUnknown(positives);
  removeUnknown(negatives);
  return true;
}

bool estimateUnknownValues(const KyRun& run, EventSet& positives, EventSet& negatives) {
  estimate(run, positives, Column::Positive);
  estimate(run, negatives, Column::Negative);
  return true;
}
