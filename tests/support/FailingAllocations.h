// Memory running out, for tests: while a FailingAllocations lives, every
// allocation through operator new on the calling thread fails (the throwing
// forms throw std::bad_alloc, the nothrow forms give null), as it does when
// memory is exhausted; other threads allocate as usual. A test program that
// uses it has the global operator new and delete replaced by forms that
// allocate with malloc and free.
//
//   const FailingAllocations noMemory;
//   ...                                  // what must allocate nothing
//   EXPECT_EQ(noMemory.attempts(), 0u);
#ifndef KYRN_TESTS_SUPPORT_FAILINGALLOCATIONS_H_
#define KYRN_TESTS_SUPPORT_FAILINGALLOCATIONS_H_

class FailingAllocations {
 public:
  FailingAllocations();
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // The allocations asked for (and failed) on the calling thread since the
  // object was made.
  unsigned attempts() const;

 private:
  const bool before_;
  const unsigned attempts_before_;
};

#endif  // KYRN_TESTS_SUPPORT_FAILINGALLOCATIONS_H_
