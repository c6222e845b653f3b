// Threads that cover runs while the calling thread prepares the next ones.
//
// The calling thread hands over jobs in order; up to `threads` worker
// threads, started as jobs arrive, take them in that order. Only the
// calling thread submits and waits, and a worker wakes it only for what it
// waits for. The caller keeps a job alive until it has finished (wait or
// finished), and keeps alive what the job uses. With fewer than two
// threads, or when not even one thread can be started, no job runs on
// another thread: each runs within submit on the calling thread, which is
// the sequential program exactly.
//
// Only one set of workers runs jobs on threads at a time: a RunWorkers made
// while another is in use (learning nested in a run's preparation that does
// not share the workers in use, such as attribute construction) runs its
// jobs on the calling thread.
//
// Every thread that runs the jobs has caches of storage (ThreadCaches) owned
// by the workers: each worker thread its own, and the calling thread those
// of the workers made when it had none, for as long as they live.
#ifndef KYRN_LEARNER_RUNWORKERS_H_
#define KYRN_LEARNER_RUNWORKERS_H_

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "learner/ThreadCaches.h"

class RunWorkers {
 public:
  // One piece of work handed over, and what became of it.
  class Job {
   public:
    explicit Job(std::function<void()> work) : work_(std::move(work)) {}
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

   private:
    friend class RunWorkers;
    std::function<void()> work_;
    bool finished_ = false;  // guarded by the workers' mutex
    std::exception_ptr error_;
  };

  // Starts the first thread at once when `threads` is two or more, so that
  // whether jobs run on threads is settled before any is handed over.
  explicit RunWorkers(unsigned threads);
  // Waits for every job handed over, then ends the threads.
  ~RunWorkers();
  RunWorkers(const RunWorkers&) = delete;
  RunWorkers& operator=(const RunWorkers&) = delete;

  // True when jobs run on worker threads: at least one was started. Does
  // not change while the object lives.
  bool concurrent() const { return concurrent_; }
  // The number of threads asked for (at least 1).
  unsigned threads() const { return threads_; }
  // The worker threads started so far (see submit).
  unsigned threadsStarted() const;

  // Hands `job` over. While as many jobs wait unstarted as there are
  // threads, the caller waits first, so that it prepares at most that many
  // runs ahead of the workers. Runs it at once on the calling thread when
  // not concurrent. A further thread is started only when the jobs waiting
  // unstarted, this one among them, outnumber the threads started that run
  // no job, so that beyond the first there are never more threads than
  // jobs handed over and not finished; when no further thread can be
  // started, those started serve.
  void submit(Job& job);
  // True once the job handed over has finished.
  bool finished(const Job& job) const;
  // Waits until the job handed over has finished, then throws what its work
  // threw, if anything.
  void wait(Job& job);
  // Waits until the job handed over has finished; throws nothing.
  void waitQuietly(const Job& job);

  // For tests: while `fail` holds, every thread start fails as it does when
  // the system has no thread to give.
  static void failThreadStartsForTesting(bool fail);

 private:
  void work();
  // Starts one more worker thread; false when the system gives none.
  bool startWorker();
  // Runs the job's work, keeping what it throws in the job. Running out of
  // memory is kept without allocating.
  static void run(Job& job);

  // The calling thread's caches, made when it had none.
  const std::unique_ptr<ThreadCaches> caller_caches_;
  const ThreadCachesInUse caller_caches_in_use_;
  const unsigned threads_;
  bool concurrent_;
  mutable std::mutex mutex_;
  std::condition_variable queued_;   // a job was queued or stop_ set: for the workers
  std::condition_variable changed_;  // a job was taken or finished: for the calling thread
  // What the calling thread waits for: room in the queue, or a job.
  bool room_awaited_ = false;
  const Job* awaited_ = nullptr;
  std::deque<Job*> queue_;
  unsigned busy_ = 0;  // worker threads running a job
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

#endif  // KYRN_LEARNER_RUNWORKERS_H_
