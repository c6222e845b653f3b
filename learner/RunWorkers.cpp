#include "learner/RunWorkers.h"

#include <atomic>
#include <new>
#include <system_error>
#include <utility>

namespace {

// Whether some RunWorkers runs its jobs on threads.
std::atomic<bool> concurrent_in_use{false};

// Set by tests: no thread can be started.
std::atomic<bool> thread_starts_fail{false};

// What a job that ran out of memory threw, made before memory runs out:
// workers that run out at the same time allocate no exception to keep.
const std::exception_ptr out_of_memory = std::make_exception_ptr(std::bad_alloc());

}  // namespace

RunWorkers::RunWorkers(unsigned threads)
    : caller_caches_(ThreadCaches::current() == nullptr ? std::make_unique<ThreadCaches>()
                                                        : nullptr),
      caller_caches_in_use_(caller_caches_.get()),
      threads_(threads > 0 ? threads : 1),
      concurrent_(false) {
  if (threads_ < 2) return;
  bool none = false;
  if (!concurrent_in_use.compare_exchange_strong(none, true)) return;
  try {
    concurrent_ = startWorker();
  } catch (...) {
    concurrent_in_use.store(false);
    throw;
  }
  if (!concurrent_) concurrent_in_use.store(false);
}

void RunWorkers::failThreadStartsForTesting(bool fail) { thread_starts_fail.store(fail); }

bool RunWorkers::startWorker() {
  if (thread_starts_fail.load()) return false;
  try {
    workers_.emplace_back(&RunWorkers::work, this);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

RunWorkers::~RunWorkers() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  if (concurrent_) concurrent_in_use.store(false);
}

void RunWorkers::run(Job& job) {
  try {
    job.work_();
  } catch (const std::bad_alloc&) {
    job.error_ = out_of_memory;
  } catch (...) {
    job.error_ = std::current_exception();
  }
}

void RunWorkers::submit(Job& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (concurrent_) {
    try {
      room_awaited_ = true;
      changed_.wait(lock, [this] { return queue_.size() < threads_; });
      room_awaited_ = false;
      // A thread that runs no job takes it; otherwise one more starts,
      // when one is to be had (else those started serve).
      if (queue_.size() + 1 > workers_.size() - busy_ && workers_.size() < threads_) {
        startWorker();
      }
      queue_.push_back(&job);
      queued_.notify_one();
      return;
    } catch (...) {
      // Not queued (memory ran out): nobody runs the job, and nobody must
      // wait for it.
      job.finished_ = true;
      throw;
    }
  }
  lock.unlock();
  run(job);
  lock.lock();
  job.finished_ = true;
}

unsigned RunWorkers::threadsStarted() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<unsigned>(workers_.size());
}

bool RunWorkers::finished(const Job& job) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return job.finished_;
}

void RunWorkers::wait(Job& job) {
  waitQuietly(job);
  std::exception_ptr error;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::swap(error, job.error_);
  }
  if (error) std::rethrow_exception(error);
}

void RunWorkers::waitQuietly(const Job& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  awaited_ = &job;
  changed_.wait(lock, [&job] { return job.finished_; });
  awaited_ = nullptr;
}

void RunWorkers::work() {
  ThreadCaches caches;
  const ThreadCachesInUse inUse(&caches);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;
    Job* job = queue_.front();
    queue_.pop_front();
    ++busy_;
    if (room_awaited_) changed_.notify_all();
    lock.unlock();
    run(*job);
    lock.lock();
    --busy_;
    job->finished_ = true;
    if (awaited_ == job) changed_.notify_all();
  }
}
