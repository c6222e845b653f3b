// The episode steps of the class assignment: the early decision that closes
// an episode once its scores favour one class clearly enough, and the
// classification of every episode after the last event.
#include "testing/ClassAssignment.h"
#include "testing/EpisodeDecision.h"

void ClassAssignment::decideEpisodeEarly() {
  const bool active = isOpalB() || (test_.getMethod() == TEST_OPAL && test_.getSdaThreshold() > 1.0);
  if (!active) return;
  if (test_.episodeWeights[currentEpisode] < test_.getSdaProbe()) return;
  const std::vector<double>& scores = episodeDegrees[trueClass][currentEpisode];
  double best = 0.0;
  double second = 0.0;
  for (unsigned i = 0; i < n_; ++i) {
    if (scores[i] > best) {
      second = best;
      best = scores[i];
    } else if (scores[i] > second) {
      second = scores[i];
    }
  }
  if (second > 0.0 && best / second >= test_.getSdaThreshold()) {
    episodeDecided[currentEpisode] = true;
  }
}

void ClassAssignment::classifyEpisodes() {
  Test& t = test_;
  for (unsigned c = 0; c <= n_; ++c) {
    for (auto& pair : episodeDegrees[c]) {
      std::vector<double>& averages = pair.second;
      ++t.classEpisodeTotals[c];
      // An episode whose events all weigh 0 has no average: its scores
      // count as 0.0.
      const uint32_t weight = t.episodeWeights[pair.first];
      double best = 0.0;
      for (double& v : averages) {
        v = weight > 0 ? v / weight : 0.0;
        if (v > best) best = v;
      }
      // A class whose average lies within the tolerance below the best one
      // is assigned, "Other" included.
      decideEpisode(t, n_, c, averages, best, best - best * t.getTolerance());
    }
  }
}
