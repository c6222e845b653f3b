/*
 * Sums each part's thread processor milliseconds and wall-clock seconds; stop subtracts the values
 * start recorded.
 */
#include "learner/RunClock.h"

#include "representation/ProcessorTime.h"

void RunClock::start() {
  cpu_start_ = threadProcessorMilliseconds();
  wall_start_ = std::time(nullptr);
}

void RunClock::stop() {
  cpu_milliseconds_ += threadProcessorMilliseconds() - cpu_start_;
  elapsed_seconds_ += std::difftime(std::time(nullptr), wall_start_);
}
