/*
 * Turns the counters a classification leaves in a Test into its ratios, and zeroes those counters
 * for the next one. Both compute functions follow the same path: the overall accuracies and the
 * decision rate come through ratio, the per-class means through averageOverClasses, then the
 * precisions and the prediction gain. The reset functions clear those same fields, so the tallies
 * start from nothing.
 */
#include "testing/TestStatistics.h"

#include <map>
#include <utility>
#include <vector>

namespace {

// numerator / denominator, or 0.0 when the denominator is 0.
double ratio(double numerator, double denominator) {
  return denominator != 0.0 ? numerator / denominator : 0.0;
}

// The mean over the classes with a positive total of correct / total, for
// the single and the multiple tallies; 0.0 for both when no class has one.
template <typename Total, typename Single, typename Multiple>
void averageOverClasses(unsigned numClasses, Total total, Single correctSingle,
                        Multiple correctMultiple, double& single, double& multiple) {
  single = 0.0;
  multiple = 0.0;
  unsigned counted = 0;
  // The bound is inclusive, so every run and also "Other" at index numClasses are visited. A class
  // with no weight is skipped, not averaged as 0: totals 4, 0, 2 with single correct 2, 0, 1 give
  // (0.5 + 0.5) / 2 = 0.5.
  for (unsigned c = 0; c <= numClasses; ++c) {
    const double classTotal = total(c);
    if (classTotal <= 0.0) continue;
    single += correctSingle(c) / classTotal;
    multiple += correctMultiple(c) / classTotal;
    ++counted;
  }
  if (counted > 0) {
    single /= counted;
    multiple /= counted;
  }
}

}  // namespace

double classificationPrecision(unsigned numClasses, uint64_t total, uint64_t classifications) {
  const double t = static_cast<double>(total);
  const double s = static_cast<double>(classifications);
  if (numClasses <= 1) return ratio(t, s);
  const double n = numClasses;
  // Example with n = 3 and 10 events: 10 assignments give (30 - 10) / 20 = 1.0, 15 give 15 / 30 =
  // 0.5, and 30 give 0.0. No assignments at all give 0.0 through ratio.
  const double p = ratio(n * t - s, s * (n - 1.0));
  return p > 0.0 ? p : 0.0;
}

double predictionGain(double accuracy, unsigned numClasses) {
  // With no classes the divisor 1.0 / 0 is infinite, so any finite accuracy yields 0.0.
  return accuracy / (1.0 / numClasses);
}

void computeEventStatistics(Test& test) {
  // The per-class vectors are read by index up to n, the "Other" entry, so each must hold at least
  // n + 1 entries before this is called.
  const unsigned n = static_cast<unsigned>(test.getRuns().size());
  const double total = static_cast<double>(test.totalEvents);
  test.accuracySingle = ratio(static_cast<double>(test.correctSingle), total);
  test.accuracyMultiple = ratio(static_cast<double>(test.correctMultiple), total);
  averageOverClasses(
      n, [&](unsigned c) { return static_cast<double>(test.classTotals[c]); },
      [&](unsigned c) { return static_cast<double>(test.classCorrectSingle[c]); },
      [&](unsigned c) { return static_cast<double>(test.classCorrectMultiple[c]); },
      test.averagedAccuracySingle, test.averagedAccuracyMultiple);
  test.precisionSingle = classificationPrecision(n, test.totalEvents, test.singleClassifications);
  test.precisionMultiple =
      classificationPrecision(n, test.totalEvents, test.multipleClassifications);
  test.decisionRate = ratio(static_cast<double>(test.definiteDecisions), total);
  test.predictionGain = predictionGain(test.accuracyMultiple, n);
}

void computeEpisodeStatistics(Test& test, unsigned numClasses, unsigned gainFactor) {
  const unsigned n = numClasses;
  const double total = test.episodeTotal;
  test.episodeAccuracySingle = ratio(test.episodeCorrectSingle, total);
  test.episodeAccuracyMultiple = ratio(test.episodeCorrectMultiple, total);
  // Reading a map entry inserts it as 0: every class gets a total, and
  // every class with episodes gets both correct counts.
  averageOverClasses(
      n, [&](unsigned c) { return static_cast<double>(test.classEpisodeTotals[c]); },
      [&](unsigned c) { return static_cast<double>(test.classEpisodeCorrectSingle[c]); },
      [&](unsigned c) { return static_cast<double>(test.classEpisodeCorrectMultiple[c]); },
      test.episodeAveragedAccuracySingle, test.episodeAveragedAccuracyMultiple);
  test.episodePrecisionSingle =
      classificationPrecision(n, test.episodeTotal, test.episodeSingleClassifications);
  test.episodePrecisionMultiple =
      classificationPrecision(n, test.episodeTotal, test.episodeMultipleClassifications);
  test.episodeDecisionRate = ratio(test.episodeDefiniteDecisions, total);
  // Only the gain uses gainFactor, so the averages can run over one class count while the gain
  // scales by another.
  test.episodePredictionGain = predictionGain(test.episodeAccuracyMultiple, gainFactor);
}

void computeEpisodeStatistics(Test& test) {
  const unsigned n = static_cast<unsigned>(test.getRuns().size());
  computeEpisodeStatistics(test, n, n);
}

void resetEventCounts(Test& t) {
  // The per-class vectors classTotals, classCorrectSingle and classCorrectMultiple keep their
  // contents.
  t.totalEvents = t.singleClassifications = t.multipleClassifications = 0;
  t.correctSingle = t.correctMultiple = t.definiteDecisions = 0;
  t.precisionSingle = t.precisionMultiple = t.accuracySingle = t.accuracyMultiple = 0.0;
  t.averagedAccuracySingle = t.averagedAccuracyMultiple = 0.0;
}

void resetEpisodeResults(Test& t, unsigned numClasses) {
  t.episodeTotal = t.episodeSingleClassifications = t.episodeMultipleClassifications = 0;
  t.episodeCorrectSingle = t.episodeCorrectMultiple = t.episodeDefiniteDecisions = 0;
  t.episodePrecisionSingle = t.episodePrecisionMultiple = 0.0;
  t.episodeAccuracySingle = t.episodeAccuracyMultiple = 0.0;
  t.episodeAveragedAccuracySingle = t.episodeAveragedAccuracyMultiple = 0.0;
  t.classEpisodeCorrectSingle.clear();
  t.classEpisodeCorrectMultiple.clear();
  t.classEpisodeTotals.clear();
  // Assigning a fresh matrix drops the old table, so its size follows numClasses even when the
  // class count differs from the last run.
  t.episodeConfusion = Matrix<uint32_t>(numClasses + 1, numClasses + 1);
  t.episodeBars.assign(numClasses + 1, std::make_pair(0u, 0u));
}
