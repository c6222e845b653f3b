/*
 * Decides one episode and tallies that decision in the test. A definite decision assigns every
 * class whose degree reaches the limit. Otherwise the episode goes to the no-class index n. Either
 * way, one bar, picked by how many classes were assigned, counts the episode as correct or not.
 */
#include "testing/EpisodeDecision.h"

#include <cstdint>
#include <utility>

#include "representation/Assert.h"

bool decideEpisode(Test& test, unsigned numClasses, unsigned trueClass,
                   const std::vector<double>& degrees, double best, double limit) {
  Test& t = test;
  const unsigned n = numClasses;
  bool correct = false;
  unsigned assigned = 0;
  // A best of 0.0 is never definite, even under threshold 0, so an all-zero episode takes the
  // no-class branch.
  if (best >= t.getThreshold() && best > 0.0) {
    ++t.episodeDefiniteDecisions;
    for (unsigned i = 0; i < degrees.size(); ++i) {
      if (degrees[i] < limit) continue;
      ++t.episodeConfusion(trueClass, i);
      ++t.episodeMultipleClassifications;
      ++assigned;
      // The best degree is a copy of one of the degrees, so equality is
      // exact.
      const bool first = degrees[i] == best;
      if (first) ++t.episodeSingleClassifications;
      if (i == trueClass) {
        correct = true;
        ++t.episodeCorrectMultiple;
        ++t.classEpisodeCorrectMultiple[trueClass];
        if (first) {
          ++t.episodeCorrectSingle;
          ++t.classEpisodeCorrectSingle[trueClass];
        }
      }
    }
    KY_ASSERT(assigned >= 1);
  } else {
    ++t.episodeConfusion(trueClass, n);
    ++t.episodeMultipleClassifications;
    ++t.episodeSingleClassifications;
    if (trueClass == n) {
      correct = true;
      ++t.episodeCorrectSingle;
      ++t.episodeCorrectMultiple;
      ++t.classEpisodeCorrectSingle[trueClass];
      ++t.classEpisodeCorrectMultiple[trueClass];
    }
    // No class counts as all n + 1 classes assigned and lands in the last bar; for example, n = 2
    // uses bar index 2.
    assigned = n + 1;
  }
  KY_ASSERT(assigned <= t.episodeBars.size());
  std::pair<uint32_t, uint32_t>& bar = t.episodeBars[assigned - 1];
  ++(correct ? bar.first : bar.second);
  return correct;
}
