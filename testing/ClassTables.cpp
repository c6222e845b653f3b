// The classification tables of a class-assignment pass and their labels:
// under gauge one examples row per class; under the episode methods one row
// per episode, grouped by true class in class order and by episode number
// within a class, in both the examples table and the table of episode
// averages.
#include "learner/kyfunction.h"
#include "testing/ClassAssignment.h"

void ClassAssignment::buildTables() {
  Test& t = test_;
  const bool episodes = tracksEpisodes();
  uint32_t rows = n_ + 1;
  if (episodes) {
    rows = 0;
    for (const EpisodeCountMap& pairs : episodeCounts) rows += static_cast<uint32_t>(pairs.size());
  }
  t.eventTable = Matrix<int>(rows, n_ + 2);
  if (episodes) t.episodeTable = Matrix<double>(rows, n_ + 1);

  uint32_t row = 0;
  for (unsigned c = 0; c <= n_; ++c) {
    const std::string label = c == n_ ? std::string("Other") : "Class" + toString(static_cast<int>(c));
    t.classLabels.push_back(label);
    if (!episodes) {
      auto pair = episodeCounts[c].find(0);
      if (pair == episodeCounts[c].end()) continue;
      for (unsigned j = 0; j <= n_; ++j) t.eventTable(c, j) = static_cast<int>(pair->second[j]);
      t.eventTable(c, n_ + 1) = static_cast<int>(t.classTotals[c]);
      continue;
    }
    for (const auto& pair : episodeCounts[c]) {
      t.classEpisodeLabels[label].push_back("Episode" + toString(static_cast<int>(pair.first)));
      const std::vector<double>& averages = episodeDegrees[c][pair.first];
      for (unsigned j = 0; j <= n_; ++j) {
        t.eventTable(row, j) = static_cast<int>(pair.second[j]);
        t.episodeTable(row, j) = averages[j];
      }
      t.eventTable(row, n_ + 1) = static_cast<int>(t.episodeWeights[pair.first]);
      ++row;
    }
  }
}
