#include "testing/ClassAssignment.h"

#include <algorithm>

#include "learner/KyRun.h"
#include "representation/Assert.h"
#include "testing/TestStatistics.h"

namespace {

// Cover tests of the class assignment: "?" never covered; "*" covered by
// the ignore-events rules and the opal_b pattern, not by a consequent.
const bool kUnknownCovered = false;

}  // namespace

ClassAssignment::ClassAssignment(Test& test, unsigned numClasses)
    : degrees(numClasses, 0.0),
      episodeProbabilities(numClasses + 1, 0.0),
      patternFrequencies(numClasses, 0.0),
      posteriors(numClasses, 0.0),
      episodeDegrees(numClasses + 1),
      episodeCounts(numClasses + 1),
      currentEpisode(0),
      trainingWeight(0),
      evidence(0.0),
      posteriorSum(0.0),
      trueClass(numClasses),
      bestDegree(0.0),
      eventWeight(0),
      eventNumber(0),
      defaultClass(test.getDefaultClassIndex()),
      test_(test),
      n_(numClasses),
      firstEvent_(true) {
  resetResults();
}

void ClassAssignment::resetResults() {
  Test& t = test_;
  const unsigned n = n_;
  t.classTotals.assign(n + 1, 0);
  t.classCorrectSingle.assign(n + 1, 0);
  t.classCorrectMultiple.assign(n + 1, 0);
  resetEventCounts(t);
  t.eventBars.assign(n + 1, std::make_pair(0u, 0u));
  if (t.getFullReport()) t.eventDegrees.assign(n + 1, std::vector<EventDegreeRecord>());
  // A test run again reports its own run only: what the previous run left
  // in the episode results, the episode weights, the labels and the tables
  // goes.
  resetEpisodeResults(t, n);
  t.episodeWeights.clear();
  t.classLabels.clear();
  t.classEpisodeLabels.clear();
  t.eventTable = Matrix<int>();
  t.episodeTable = Matrix<double>();
}

bool ClassAssignment::tracksEpisodes() const {
  return test_.getMethod() == TEST_OPAL || test_.getMethod() == TEST_OPAL_B;
}

bool ClassAssignment::isOpalB() const { return test_.getMethod() == TEST_OPAL_B; }

void ClassAssignment::beginEvent(uint32_t weight, int number) {
  evidence = 0.0;
  eventWeight = weight;
  eventNumber = number;
  trueClass = n_;
  bestDegree = 0.0;
}

bool ClassAssignment::enterEpisode(uint32_t episode) {
  if (tracksEpisodes()) {
    const bool opens = firstEvent_ || episode != currentEpisode;
    if (opens && isOpalB()) {
      const double other = test_.getPriorProbabilityOther();
      std::fill(episodeProbabilities.begin(), episodeProbabilities.end() - 1, 1.0 - other);
      episodeProbabilities[n_] = other;
    }
    currentEpisode = episode;
  }
  firstEvent_ = false;
  // operator[] inserts the entry as false for an episode not yet seen.
  return !episodeDecided[currentEpisode];
}

bool ClassAssignment::joinClass(unsigned cls) {
  if (trueClass == n_) {
    trueClass = cls;
    return true;
  }
  return trueClass == cls;
}

void ClassAssignment::setDegree(unsigned cls, double degree) {
  degrees[cls] = degree;
  if (degree > bestDegree) bestDegree = degree;
}

void ClassAssignment::setTrainingWeight(const EventSet& trainingEvents) {
  trainingWeight = 0;
  for (const Event& t : trainingEvents) {
    if (!t.isCoveredByAnyRule(test_.getIgnoreEvents(), kUnknownCovered, true)) {
      trainingWeight += static_cast<uint32_t>(t.getWeight());
    }
  }
}

void ClassAssignment::setPatternFrequency(unsigned cls, const Event& event, const KyRun& run,
                                          const EventSet& trainingEvents) {
  patternFrequencies[cls] = 0.0;
  eventCopy_ = event;
  for (const Attribute* attr : run.output_attributes_) eventCopy_.setSelectorAny(attr);
  for (const Attribute* attr : run.ignore_attributes_) eventCopy_.setSelectorAny(attr);
  if (const SelectorPositions* layout = eventCopy_.getSelectorPositions()) {
    for (const auto& entry : *layout) {
      if (entry.second.isContinuous) eventCopy_.setSelectorAny(entry.first);
    }
  }
  uint32_t patternWeight = 0;
  for (const Event& t : trainingEvents) {
    if (t.isCoveredBy(eventCopy_, kUnknownCovered, true) &&
        t.isCoveredBy(run.consequent_, kUnknownCovered, false)) {
      patternWeight += static_cast<uint32_t>(t.getWeight());
    }
  }
  patternFrequencies[cls] =
      (static_cast<double>(patternWeight) + 1.0) / (static_cast<double>(trainingWeight) + 1.0);
  evidence += episodeProbabilities[cls] * patternFrequencies[cls];
}

void ClassAssignment::updateEpisodeProbabilities() {
  posteriorSum = 0.0;
  for (unsigned i = 0; i < n_; ++i) {
    posteriors[i] = evidence > 0.0
                        ? std::max(degrees[i], episodeProbabilities[i]) * patternFrequencies[i] /
                              evidence
                        : 0.0;
    posteriorSum += posteriors[i];
  }
  // With nothing to share out (no evidence, or no probability left to the
  // run classes) the quotient below is undefined: every class gets 0.0, and
  // the decision falls to the default class or "Other".
  const double runShare = 1.0 - episodeProbabilities[n_];
  bestDegree = 0.0;
  for (unsigned i = 0; i < n_; ++i) {
    episodeProbabilities[i] = posteriorSum > 0.0 ? runShare * posteriors[i] / posteriorSum : 0.0;
    degrees[i] = episodeProbabilities[i];
    if (degrees[i] > bestDegree) bestDegree = degrees[i];
  }
}

void ClassAssignment::recordEvent() {
  EpisodeDegreeMap& pairs = episodeDegrees[trueClass];
  if (pairs.find(currentEpisode) == pairs.end()) {
    episodeCounts[trueClass][currentEpisode].assign(n_ + 1, 0);
    pairs[currentEpisode].assign(n_ + 1, 0.0);
    ++test_.episodeTotal;
  }
  test_.episodeWeights[currentEpisode] += eventWeight;
  test_.classTotals[trueClass] += eventWeight;
  test_.totalEvents += eventWeight;
  assignedClasses.clear();
}

void ClassAssignment::decideEvent() {
  Test& t = test_;
  const uint32_t w = eventWeight;
  const double wd = static_cast<double>(w);
  std::vector<uint32_t>& counts = episodeCounts[trueClass][currentEpisode];
  std::vector<double>& scores = episodeDegrees[trueClass][currentEpisode];
  // The share of a default or "Other" decision in the episode's scores; with
  // no class at all the share is undefined and counts as 0.0.
  const double share = n_ > 0 ? (1.0 / n_) * wd : 0.0;
  const bool fullReport = t.getFullReport();
  unsigned assignedCount = 0;
  bool trueClassAssigned = false;

  if (bestDegree >= t.getThreshold() && bestDegree > 0.0) {
    const double cut = bestDegree - bestDegree * t.getTolerance();
    t.definiteDecisions += w;
    for (unsigned i = 0; i < n_; ++i) {
      const double d = degrees[i];
      scores[i] += wd * d;
      if (d < cut) continue;
      counts[i] += w;
      if (fullReport) assignedClasses.push_back(i);
      if (i == trueClass) {
        trueClassAssigned = true;
        t.correctMultiple += w;
        t.classCorrectMultiple[trueClass] += w;
        if (d == bestDegree) {
          t.correctSingle += w;
          t.classCorrectSingle[trueClass] += w;
        }
      }
      t.multipleClassifications += w;
      ++assignedCount;
      if (d == bestDegree) t.singleClassifications += w;
    }
  } else {
    // The default class is a definite decision; "Other" is not.
    const bool byDefault = defaultClass >= 0 && static_cast<unsigned>(defaultClass) < n_;
    const unsigned c = byDefault ? static_cast<unsigned>(defaultClass) : n_;
    if (byDefault) t.definiteDecisions += w;
    counts[c] += w;
    scores[c] += share;
    if (fullReport) assignedClasses.push_back(c);
    if (c == trueClass) {
      trueClassAssigned = true;
      t.correctSingle += w;
      t.correctMultiple += w;
      t.classCorrectSingle[trueClass] += w;
      t.classCorrectMultiple[trueClass] += w;
    }
    t.multipleClassifications += w;
    t.singleClassifications += w;
    assignedCount = byDefault ? 1 : n_ + 1;
  }

  // A definite decision always assigns the best class, so the count is at
  // least 1 and indexes the bars.
  KY_ASSERT(assignedCount >= 1 && assignedCount <= n_ + 1);
  std::pair<uint32_t, uint32_t>& bar = t.eventBars[assignedCount - 1];
  (trueClassAssigned ? bar.first : bar.second) += w;

  if (fullReport) {
    assignedClasses.push_back(currentEpisode);
    assignedClasses.push_back(static_cast<uint32_t>(eventNumber));
    assignedClasses.push_back(eventWeight);
    t.eventDegrees[trueClass].emplace_back(degrees, assignedClasses);
  }
}
