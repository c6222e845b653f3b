/*
 * Splits or thins an event set by shuffling it in place with randomShuffle and cutting it at a
 * truncated count, then moving the tail to the testing set or dropping it.
 */
#include "driver/EventSplit.h"

#include <iterator>

#include "representation/Random.h"

std::size_t splitKeeps(std::size_t n, double ratio) {
  return static_cast<std::size_t>(static_cast<double>(n) * ratio);
}

bool splitTrainingEvents(EventSet& training, EventSet& testing, double ratio) {
  const std::size_t keep = splitKeeps(training.size(), ratio);
  // The check comes before the shuffle, so a refused split leaves the order unchanged too; for
  // example, 3 events at ratio 0.5 keep 1, so the split is refused.
  if (keep < 2) return false;
  randomShuffle(training.begin(), training.end());
  const auto tail = training.begin() + static_cast<std::ptrdiff_t>(keep);
  testing.insert(testing.end(), tail, training.end());
  training.erase(tail, training.end());
  return true;
}

void subsampleEvents(EventSet& set, double percentage) {
  if (!(percentage > 0.0 && percentage < 1.0) || set.empty()) return;
  const std::size_t keep = splitKeeps(set.size(), percentage);
  randomShuffle(set.begin(), set.end());
  set.erase(set.begin() + static_cast<std::ptrdiff_t>(keep), set.end());
}
