// The opal_p episode test method: the episodes of the events under test go
// to the classes that the runs' models form, by the share of the weight
// that each class's runs matched in the episode which the matching run's
// consequent confirms.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <ostream>
#include <vector>

#include "learner/KyRun.h"
#include "testing/EpisodeDecision.h"
#include "testing/TestAggregation.h"
#include "testing/TestMode.h"
#include "testing/TestSelector.h"
#include "testing/TestStatistics.h"

namespace {

// Cover tests of the method: "?" never covered, "*" always.
const bool kUnknownCovered = false;
const bool kIrrelevantCovered = true;

// A copy of `c` for testing events laid out on `layout`. Its bits and
// ranges keep their places, and the attributes that the layout holds
// beyond them (added by discretization or attribute construction after
// `c` was read) are unconstrained; without that a complex on a shorter
// layout would cover no event. A complex without layout covers every event
// and stays without.
Complex onLayout(const Complex& c, SelectorPositions* layout) {
  Complex result(c);
  if (!result.isEmpty() && layout != nullptr) result.setSelectorPositions(layout);
  return result;
}

// The index of the first model of `models` equal to `model`; -1 for none.
int classIndex(const std::vector<const Complex*>& models, const Complex& model) {
  for (size_t i = 0; i < models.size(); ++i) {
    if (*models[i] == model) return static_cast<int>(i);
  }
  return -1;
}

// The classes: the distinct models of the runs in run-name order, each at
// its first occurrence. All runs without a model make one class.
std::vector<const Complex*> modelClasses(const KyRuns& runs) {
  std::vector<const Complex*> models;
  for (const auto& entry : runs) {
    const Complex& model = entry.second.model_;
    if (classIndex(models, model) < 0) models.push_back(&model);
  }
  return models;
}

// A run whose cover takes part in the event pass.
struct MatchingRun {
  KyRun* run;
  int cls;          // the class of its model; -1 when the search failed
  Rule consequent;  // confirms a match, laid out as the events
};

// What one episode number collected since it was last opened.
struct EpisodeTally {
  unsigned trueClass = 0;
  // 64 bits: an event counts once per matching run of the class.
  std::vector<int64_t> matched;    // per class: weight matched by its runs
  std::vector<int64_t> confirmed;  // per class: the part their consequents confirm
};

// The degree of each class in `tally` (confirmed / matched, 0.0 without a
// matched weight) and the best of them (0.0 when none is above it).
double episodeDegrees(const EpisodeTally& tally, std::vector<double>& degrees) {
  double best = 0.0;
  for (size_t j = 0; j < degrees.size(); ++j) {
    degrees[j] = tally.matched[j] > 0 ? static_cast<double>(tally.confirmed[j]) /
                                            static_cast<double>(tally.matched[j])
                                      : 0.0;
    if (best < degrees[j]) best = degrees[j];
  }
  return best;
}

// The episode's line: "Episode", the number, " \t", then per class the
// confirmed and the matched weight with the degree in the stream's format,
// e.g. "Episode12 \t3/4 (0.75) \t0/0 (0) \t".
void printEpisode(std::ostream& out, uint32_t episode, const EpisodeTally& tally,
                  const std::vector<double>& degrees) {
  out << "Episode" << episode << " \t";
  for (size_t j = 0; j < degrees.size(); ++j) {
    out << tally.confirmed[j] << "/" << tally.matched[j] << " (" << degrees[j] << ") \t";
  }
  out << std::endl;
}

}  // namespace

void Test::runOpalP(EventSet& events, KyRuns& runs) {
  if (events.empty()) return;
  if (runs_.empty()) {
    for (const auto& entry : runs) runs_.push_back(entry.first);
  }
  const unsigned k = static_cast<unsigned>(runs_.size());

  TestSelectorStrict selector;
  TestModeStrict mode;
  TestAggregationMax aggregation;

  // Models and consequents are tested on the events' layout.
  SelectorPositions* layout = events.front().getSelectorPositions();
  const std::vector<const Complex*> models = modelClasses(runs);
  const unsigned n = static_cast<unsigned>(models.size());
  std::vector<Complex> testedModels;
  testedModels.reserve(n);
  for (const Complex* model : models) testedModels.push_back(onLayout(*model, layout));
  std::vector<MatchingRun> matching;
  for (auto& entry : runs) {
    KyRun& run = entry.second;
    if (run.cover_.empty()) continue;
    matching.push_back(
        {&run, classIndex(models, run.model_), Rule(onLayout(run.consequent_, layout))});
  }

  resetEventCounts(*this);
  resetEpisodeResults(*this, n);

  // Event pass: an episode opens with the first event not left out and with
  // every later one whose episode number differs from the one before it.
  std::map<uint32_t, EpisodeTally> episodes;
  EpisodeTally* tally = nullptr;
  uint32_t current = 0;
  for (const Event& event : events) {
    if (event.isCoveredByAnyRule(ignore_events_, kUnknownCovered, kIrrelevantCovered)) continue;
    const int w = event.getWeight();
    const uint32_t weight = static_cast<uint32_t>(w);
    totalEvents += weight;
    const uint32_t episode = static_cast<uint32_t>(event.getEpisode());
    if (tally == nullptr || episode != current) {
      current = episode;
      // An episode number met again starts over.
      tally = &episodes[episode];
      tally->matched.assign(n, 0);
      tally->confirmed.assign(n, 0);
      tally->trueClass = n;
      for (unsigned j = 0; j < n; ++j) {
        if (event.isCoveredBy(testedModels[j], kUnknownCovered, kIrrelevantCovered)) {
          tally->trueClass = j;
          break;
        }
      }
      ++episodeTotal;
      ++classEpisodeTotals[tally->trueClass];
    }
    for (MatchingRun& m : matching) {
      if (m.cls < 0) {
        // The classes come from the same runs' models, so this cannot
        // happen; should it, the run's match has no class and counts nowhere.
        std::cout << "UPS!!! something is wrong ..." << std::endl;
        continue;
      }
      KyRun& run = *m.run;
      if (aggregation.degreeOfMatch(event, run.cover_, &selector, &mode, run) < 1.0) continue;
      const unsigned c = static_cast<unsigned>(m.cls);
      tally->matched[c] += w;
      multipleClassifications += weight;
      if (mode.degreeOfMatch(event, m.consequent, &selector, run) >= 1.0) {
        tally->confirmed[c] += w;
        definiteDecisions += weight;
        correctMultiple += weight;
      }
    }
  }

  // Episode pass, in ascending episode number: the line, then the decision.
  std::vector<double> degrees(n, 0.0);
  for (const auto& entry : episodes) {
    const EpisodeTally& e = entry.second;
    const double best = episodeDegrees(e, degrees);
    printEpisode(std::cout, entry.first, e, degrees);
    const double limit = std::max(threshold_, best * (1.0 - tolerance_));
    decideEpisode(*this, n, e.trueClass, degrees, best, limit);
  }

  computeEpisodeStatistics(*this, n, k);
}
