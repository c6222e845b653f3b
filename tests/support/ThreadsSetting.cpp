/*
 * Replaces KYRN_THREADS for one object's lifetime: the constructor saves whether and what the
 * variable held, and the destructor restores it or unsets it.
 */
#include "tests/support/ThreadsSetting.h"

#include <cstdlib>

namespace {

void setThreads(const char* value) {
  if (value == nullptr) {
    unsetenv("KYRN_THREADS");
  } else {
    setenv("KYRN_THREADS", value, 1);
  }
}

}  // namespace

ThreadsSetting::ThreadsSetting(const char* value) {
  const char* old = std::getenv("KYRN_THREADS");
  was_set_ = old != nullptr;
  // Copied into a string, because a later setenv may overwrite what getenv returned.
  if (was_set_) old_value_ = old;
  setThreads(value);
}

ThreadsSetting::~ThreadsSetting() { setThreads(was_set_ ? old_value_.c_str() : nullptr); }
