// The processor and wall-clock time of one run's learning. The run may be
// prepared on one thread and covered on another: the clock sums the time of
// its parts, each counted on the thread it ran on.
#ifndef KYRN_LEARNER_RUNCLOCK_H_
#define KYRN_LEARNER_RUNCLOCK_H_

#include <ctime>

class RunClock {
 public:
  RunClock() = default;

  // A part begins, on the calling thread.
  void start();
  // The part begun last ends; it must be called on the thread that began it.
  void stop();

  // The sums of the parts ended so far: processor seconds of the parts'
  // threads, and wall-clock seconds as whole seconds of std::time.
  double cpuSeconds() const { return cpu_milliseconds_ * 0.001; }
  double elapsedSeconds() const { return elapsed_seconds_; }

  // Times one part: begins it now and ends it when the scope is left.
  class Part {
   public:
    explicit Part(RunClock& clock) : clock_(clock) { clock_.start(); }
    ~Part() { clock_.stop(); }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

   private:
    RunClock& clock_;
  };

 private:
  double cpu_milliseconds_ = 0.0;
  double elapsed_seconds_ = 0.0;
  double cpu_start_ = 0.0;
  std::time_t wall_start_ = 0;
};

#endif  // KYRN_LEARNER_RUNCLOCK_H_
