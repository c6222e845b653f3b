// Moving and thinning the event sets before learning: the split of the
// training events into training and testing events, and the subsampling of
// either set. Both shuffle with randomShuffle (representation/Random.h), so a
// given input gives the same result on every invocation.
#ifndef KYRN_DRIVER_EVENTSPLIT_H_
#define KYRN_DRIVER_EVENTSPLIT_H_

#include <cstddef>

#include "representation/EventSet.h"

// The number of training events a split by `ratio` keeps out of n:
// n * ratio, truncated toward zero.
std::size_t splitKeeps(std::size_t n, double ratio);

// Shuffles `training`, keeps its first splitKeeps(n, ratio) events and
// appends the others, in shuffled order, to `testing`. `ratio` lies in
// (0, 1]. Returns false, changing nothing, when fewer than two training
// events would stay.
bool splitTrainingEvents(EventSet& training, EventSet& testing, double ratio);

// With 0 < percentage < 1 and a non-empty set: shuffles `set` and keeps its
// first size * percentage events (truncated; possibly none). Otherwise the
// set is left as it is, order included.
void subsampleEvents(EventSet& set, double percentage);

#endif  // KYRN_DRIVER_EVENTSPLIT_H_
