#include "learner/RunWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "learner/ThreadCaches.h"

namespace {

TEST(RunWorkersTest, OneThreadRunsEveryJobWithinSubmit) {
  for (unsigned threads : {0u, 1u}) {
    RunWorkers workers(threads);
    EXPECT_FALSE(workers.concurrent());
    EXPECT_EQ(workers.threads(), 1u);
    std::thread::id ranOn;
    RunWorkers::Job job([&ranOn] { ranOn = std::this_thread::get_id(); });
    workers.submit(job);
    EXPECT_TRUE(workers.finished(job));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // What the work throws comes out of wait, not of submit.
    RunWorkers::Job failing([] { throw std::runtime_error("no"); });
    workers.submit(failing);
    EXPECT_THROW(workers.wait(failing), std::runtime_error);
  }
}

TEST(RunWorkersTest, JobsRunOnceEachOnAtMostThatManyOtherThreads) {
  constexpr int kJobs = 40;
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::vector<int> runs(kJobs, 0);
  std::vector<std::unique_ptr<RunWorkers::Job>> jobs;
  RunWorkers workers(3);
  ASSERT_TRUE(workers.concurrent());
  for (int i = 0; i < kJobs; ++i) {
    jobs.emplace_back(new RunWorkers::Job([&, i] {
      const std::lock_guard<std::mutex> lock(mutex);
      ++runs[i];
      threads.insert(std::this_thread::get_id());
    }));
    workers.submit(*jobs.back());
  }
  for (auto& job : jobs) workers.wait(*job);
  for (int i = 0; i < kJobs; ++i) EXPECT_EQ(runs[i], 1) << i;
  EXPECT_LE(threads.size(), 3u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(RunWorkersTest, AFailingJobThrowsOnlyFromItsOwnWait) {
  RunWorkers workers(4);
  std::atomic<int> done{0};
  RunWorkers::Job first([&done] { ++done; });
  RunWorkers::Job failing([] { throw std::logic_error("covering failed"); });
  RunWorkers::Job last([&done] { ++done; });
  for (RunWorkers::Job* job : {&first, &failing, &last}) workers.submit(*job);
  workers.wait(first);
  EXPECT_THROW(workers.wait(failing), std::logic_error);
  workers.wait(last);
  EXPECT_EQ(done.load(), 2);
  // Thrown once; waiting again finds nothing left to throw.
  EXPECT_NO_THROW(workers.wait(failing));
}

TEST(RunWorkersTest, OnlyOneSetOfWorkersUsesThreadsAtATime) {
  {
    RunWorkers outer(4);
    EXPECT_TRUE(outer.concurrent());
    // Learning nested in the preparation of a run runs on the caller.
    RunWorkers nested(4);
    EXPECT_FALSE(nested.concurrent());
    std::thread::id ranOn;
    RunWorkers::Job job([&ranOn] { ranOn = std::this_thread::get_id(); });
    nested.submit(job);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
  }
  RunWorkers next(4);
  EXPECT_TRUE(next.concurrent());
}

// Makes every thread start fail while it lives.
class NoThreadToBeHad {
 public:
  NoThreadToBeHad() { RunWorkers::failThreadStartsForTesting(true); }
  ~NoThreadToBeHad() { RunWorkers::failThreadStartsForTesting(false); }
  NoThreadToBeHad(const NoThreadToBeHad&) = delete;
  NoThreadToBeHad& operator=(const NoThreadToBeHad&) = delete;
};

TEST(RunWorkersTest, WithoutAnyThreadEveryJobRunsWithinSubmit) {
  {
    const NoThreadToBeHad noThread;
    RunWorkers workers(4);
    EXPECT_FALSE(workers.concurrent());
    std::thread::id ranOn;
    RunWorkers::Job job([&ranOn] { ranOn = std::this_thread::get_id(); });
    workers.submit(job);
    EXPECT_TRUE(workers.finished(job));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
  }
  // The threads it could not have are free for the next set of workers.
  RunWorkers next(4);
  EXPECT_TRUE(next.concurrent());
}

// Jobs that note the thread that ran them and its caches, and wait at a
// gate, which starts open.
class GatedJobs {
 public:
  explicit GatedJobs(int count) : ran_on_(count), caches_(count) {
    for (int i = 0; i < count; ++i) {
      jobs_.emplace_back(new RunWorkers::Job([this, i] {
        ran_on_[i] = std::this_thread::get_id();
        caches_[i] = ThreadCaches::current();
        std::unique_lock<std::mutex> lock(mutex_);
        ++at_gate_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
      }));
    }
  }

  RunWorkers::Job& job(int i) { return *jobs_[i]; }
  // While the gate is closed, every job that runs holds its thread.
  void close() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
  }
  void open() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits until `count` jobs have come to the gate.
  void waitAtGate(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this, count] { return at_gate_ >= count; });
  }
  // The distinct threads that ran the jobs (after their wait), each one
  // not the calling thread.
  std::set<std::thread::id> threads() const {
    for (const std::thread::id& id : ran_on_) {
      EXPECT_NE(id, std::thread::id());
      EXPECT_NE(id, std::this_thread::get_id());
    }
    return {ran_on_.begin(), ran_on_.end()};
  }
  // The distinct caches those threads had.
  std::set<ThreadCaches*> caches() const { return {caches_.begin(), caches_.end()}; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  int at_gate_ = 0;
  // Written by the jobs, read after their wait.
  std::vector<std::thread::id> ran_on_;
  std::vector<ThreadCaches*> caches_;
  std::vector<std::unique_ptr<RunWorkers::Job>> jobs_;
};

TEST(RunWorkersTest, WhenNoMoreThreadsStartThoseStartedServe) {
  GatedJobs jobs(12);
  RunWorkers workers(4);
  ASSERT_TRUE(workers.concurrent());
  const NoThreadToBeHad noThread;
  for (int i = 0; i < 12; ++i) workers.submit(jobs.job(i));
  for (int i = 0; i < 12; ++i) workers.wait(jobs.job(i));
  // The one thread started with the workers ran every job.
  EXPECT_EQ(workers.threadsStarted(), 1u);
  EXPECT_EQ(jobs.threads().size(), 1u);
}

// A thread starts only for a job that no thread started is free to take,
// so there are never more threads than jobs under way.
TEST(RunWorkersTest, AThreadStartsOnlyForAJobNoStartedThreadIsFreeFor) {
  {
    // One job at a time: the thread started with the workers runs each.
    GatedJobs jobs(12);
    RunWorkers workers(8);
    ASSERT_TRUE(workers.concurrent());
    for (int i = 0; i < 12; ++i) {
      workers.submit(jobs.job(i));
      workers.wait(jobs.job(i));
    }
    EXPECT_EQ(workers.threadsStarted(), 1u);
    EXPECT_EQ(jobs.threads().size(), 1u);
  }
  // Jobs held at the gate: a thread each, up to the threads asked for.
  for (const int count : {3, 5}) {
    SCOPED_TRACE(count);
    GatedJobs jobs(count);
    RunWorkers workers(4);
    jobs.close();
    for (int i = 0; i < count; ++i) workers.submit(jobs.job(i));
    EXPECT_EQ(workers.threadsStarted(), std::min(count, 4));
    jobs.open();
    for (int i = 0; i < count; ++i) workers.wait(jobs.job(i));
  }
}

// Each thread that runs jobs has caches of its own while the workers live:
// the calling thread those of the first workers made on it.
TEST(RunWorkersTest, EveryThreadRunningJobsHasCachesOfItsOwn) {
  ASSERT_EQ(ThreadCaches::current(), nullptr);
  {
    RunWorkers workers(4);
    ThreadCaches* const caller = ThreadCaches::current();
    ASSERT_NE(caller, nullptr);
    {
      RunWorkers nested(1);
      EXPECT_EQ(ThreadCaches::current(), caller);
    }
    GatedJobs jobs(3);
    jobs.close();
    for (int i = 0; i < 3; ++i) workers.submit(jobs.job(i));
    ASSERT_EQ(workers.threadsStarted(), 3u);
    // Each of the three threads holds a job.
    jobs.waitAtGate(3);
    jobs.open();
    for (int i = 0; i < 3; ++i) workers.wait(jobs.job(i));
    EXPECT_EQ(jobs.threads().size(), 3u);
    const std::set<ThreadCaches*> caches = jobs.caches();
    EXPECT_EQ(caches.size(), 3u);
    EXPECT_EQ(caches.count(nullptr), 0u);
    EXPECT_EQ(caches.count(caller), 0u);
  }
  EXPECT_EQ(ThreadCaches::current(), nullptr);
}

TEST(RunWorkersTest, AJobOutOfMemoryThrowsBadAllocFromItsWait) {
  for (unsigned threads : {1u, 4u}) {
    RunWorkers workers(threads);
    RunWorkers::Job failing([] { throw std::bad_alloc(); });
    workers.submit(failing);
    EXPECT_THROW(workers.wait(failing), std::bad_alloc) << threads;
  }
}

TEST(RunWorkersTest, TheDestructorFinishesEveryJobHandedOver) {
  std::atomic<int> done{0};
  std::vector<std::unique_ptr<RunWorkers::Job>> jobs;
  for (int i = 0; i < 12; ++i) jobs.emplace_back(new RunWorkers::Job([&done] { ++done; }));
  {
    RunWorkers workers(2);
    for (auto& job : jobs) workers.submit(*job);
  }
  EXPECT_EQ(done.load(), 12);
}

}  // namespace
