// The statistics of a test's results: accuracies (single, multiple and
// averaged over the classes), precisions, decision rates and prediction
// gains, for the events and for the episodes; and the resets that start a
// classification.
//
// Every quotient whose denominator is 0 (no events, no classifications, no
// episodes) is 0.0, so the results are always finite numbers.
#ifndef KYRN_TESTING_TESTSTATISTICS_H_
#define KYRN_TESTING_TESTSTATISTICS_H_

#include <cstdint>

#include "testing/Tests.h"

// The precision of `classifications` class assignments made to `total`
// events (or episodes) among `numClasses` run classes: 1.0 when each got
// one class, 0.0 when each got all of them. With more than one class
// (n * total - classifications) / (classifications * (n - 1)), otherwise
// total / classifications. Computed in double; never below 0.0, also when
// the assignments of "Other" push the classifications above n * total.
double classificationPrecision(unsigned numClasses, uint64_t total, uint64_t classifications);

// How many times better than chance among `numClasses` classes an
// accuracy is: accuracy / (1 / numClasses), computed so, which can differ
// from accuracy * numClasses in the last digit. 0.0 with no classes.
double predictionGain(double accuracy, unsigned numClasses);

// The event statistics of `test` from its event counters and per-class
// tallies, over the classes of its runs list.
void computeEventStatistics(Test& test);

// The episode statistics of `test` from its episode counters and per-class
// episode maps, over `numClasses` classes (class `numClasses` is the one of
// the episodes given no class); the prediction gain is that of the
// multiple accuracy among `gainFactor` classes. Afterwards
// classEpisodeTotals has an entry for every class.
void computeEpisodeStatistics(Test& test, unsigned numClasses, unsigned gainFactor);

// computeEpisodeStatistics over the classes of the test's runs list, which
// also give the prediction gain's factor.
void computeEpisodeStatistics(Test& test);

// Sets the event counters and the event precisions and accuracies (single,
// multiple, averaged) of `test` to 0; the decision rate and the prediction
// gain are left alone.
void resetEventCounts(Test& test);

// Starts the episode results of `test` afresh for `numClasses` classes: the
// episode counters, precisions and accuracies 0 (the decision rate and the
// prediction gain are left alone), the per-class episode maps empty, an
// (n + 1) x (n + 1) zero confusion table and n + 1 zero bars.
void resetEpisodeResults(Test& test, unsigned numClasses);

#endif  // KYRN_TESTING_TESTSTATISTICS_H_
