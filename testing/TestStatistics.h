// The statistics of a test's results: accuracies (single, multiple and
// averaged over the classes), precisions, decision rates and prediction
// gains, for the events and for the episodes.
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
double classificationPrecision(unsigned numClasses, uint32_t total, uint32_t classifications);

// The event statistics of `test` from its event counters and per-class
// tallies, over the classes of its runs list.
void computeEventStatistics(Test& test);

// The episode statistics of `test` from its episode counters and per-class
// episode maps; afterwards classEpisodeTotals has an entry for every class.
void computeEpisodeStatistics(Test& test);

#endif  // KYRN_TESTING_TESTSTATISTICS_H_
