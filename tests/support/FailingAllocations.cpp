/*
 * Replaces the global operator new and delete with malloc and free, and makes every new on a
 * thread fail while a FailingAllocations lives there. Each object saves the thread's flag and
 * failure count, then sets the flag. Its destructor restores only the flag, so a nested object
 * puts back the state its outer one set. attempts() counts just the failures after that object's
 * own creation.
 */
#include "tests/support/FailingAllocations.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, trivially destructible.
thread_local bool allocations_fail = false;
thread_local unsigned failed_attempts = 0;

void* allocate(std::size_t size) {
  if (allocations_fail) {
    ++failed_attempts;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would look like exhaustion; asking for one byte keeps a
  // successful new from returning null.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// The nothrow forms share the failure path and turn its bad_alloc into null.
void* allocateOrNull(std::size_t size) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

FailingAllocations::FailingAllocations()
    : before_(allocations_fail), attempts_before_(failed_attempts) {
  allocations_fail = true;
}

FailingAllocations::~FailingAllocations() { allocations_fail = before_; }

// Unsigned subtraction gives the right count even if the thread's counter wraps past its maximum.
unsigned FailingAllocations::attempts() const { return failed_attempts - attempts_before_; }

// Every form that the aligned ones do not cover, so that whatever one of
// them allocates another frees alike.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocateOrNull(size);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
