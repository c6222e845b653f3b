// Merging identical events and treating events that are both positive and
// negative.
#include <map>

#include "learner/KyRun.h"
#include "learner/kyfunction.h"

void mergeIdenticalEvents(EventSet& events) {
  std::map<std::string, Event> merged;
  for (const Event& event : events) {
    auto inserted = merged.try_emplace(event.toString(true, true), event);
    if (!inserted.second) inserted.first->second.getWeightRef() += event.getWeight();
  }
  events.clear();
  events.reserve(merged.size());
  for (auto& entry : merged) events.push_back(std::move(entry.second));
}

namespace {

// The summed weight of the events of `events` that `event` matches.
int matchingWeight(const Event& event, const EventSet& events) {
  int weight = 0;
  for (const Event& other : events) {
    if (event.matches(other)) weight += other.getWeight();
  }
  return weight;
}

// Erases every event of `events` that `event` matches.
void eraseMatching(const Event& event, EventSet& events) {
  for (size_t i = 0; i < events.size();) {
    if (event.matches(events[i])) {
      events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace

void handleAmbiguities(EventSet& positives, EventSet& negatives, const KyRun& run) {
  const AmbiguityHandling code = run.ambiguity_;
  if (code == AMBIGUITY_DO_NOT_CHECK) return;
  if (code == AMBIGUITY_INCLUDE_IN_MAJORITY) {
    resolveAmbiguitiesByMajority(positives, negatives);
    return;
  }
  if (code == AMBIGUITY_DISPLAY) {
    displayAmbiguities(positives, negatives);
    return;
  }
  mergeIdenticalEvents(positives);
  mergeIdenticalEvents(negatives);
  if (code != AMBIGUITY_IGNORE_FOR_LEARNING && code != AMBIGUITY_INCLUDE_IN_POS &&
      code != AMBIGUITY_INCLUDE_IN_NEG) {
    return;
  }
  for (size_t i = 0; i < positives.size();) {
    bool positiveRemoved = false;
    for (size_t j = 0; j < negatives.size();) {
      if (!positives[i].matches(negatives[j])) {
        ++j;
        continue;
      }
      if (code == AMBIGUITY_INCLUDE_IN_POS) {
        negatives.erase(negatives.begin() + static_cast<std::ptrdiff_t>(j));
        continue;
      }
      if (code == AMBIGUITY_IGNORE_FOR_LEARNING) {
        negatives.erase(negatives.begin() + static_cast<std::ptrdiff_t>(j));
      }
      positives.erase(positives.begin() + static_cast<std::ptrdiff_t>(i));
      positiveRemoved = true;
      break;
    }
    if (!positiveRemoved) ++i;
  }
}

void resolveAmbiguitiesByMajority(EventSet& positives, EventSet& negatives) {
  for (size_t i = 0; i < positives.size();) {
    const int negativeWeight = matchingWeight(positives[i], negatives);
    if (negativeWeight <= 0) {
      ++i;
      continue;
    }
    const int positiveWeight = matchingWeight(positives[i], positives);
    if (positiveWeight < negativeWeight) {
      const Event ambiguous = positives[i];
      const size_t before = positives.size();
      eraseMatching(ambiguous, positives);
      // An event always matches itself; the guard only keeps the walk finite.
      if (positives.size() == before) ++i;
    } else {
      eraseMatching(positives[i], negatives);
      ++i;
    }
  }
}

void displayAmbiguities(const EventSet& positives, const EventSet& negatives,
                        std::ostream& out) {
  unsigned pairs = 0;
  for (const Event& positive : positives) {
    bool listed = false;
    for (const Event& negative : negatives) {
      if (!positive.matches(negative)) continue;
      if (pairs == 0) out << "(#" << std::endl << "Detected ambuguities:" << std::endl;
      if (!listed) {
        out << positive << "  : " << std::endl;
        listed = true;
      }
      out << "    " << negative << std::endl;
      ++pairs;
    }
  }
  if (pairs > 0) {
    out << "Total: " << pairs << " ambiguities." << std::endl << "#)" << std::endl;
  }
}
