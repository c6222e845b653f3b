// Sets KYRN_THREADS, the number of threads that learn, for as long as the
// object lives, then puts back what the variable held.
#ifndef KYRN_TESTS_SUPPORT_THREADSSETTING_H_
#define KYRN_TESTS_SUPPORT_THREADSSETTING_H_

#include <string>

class ThreadsSetting {
 public:
  // `value` null unsets the variable.
  explicit ThreadsSetting(const char* value);
  ~ThreadsSetting();
  ThreadsSetting(const ThreadsSetting&) = delete;
  ThreadsSetting& operator=(const ThreadsSetting&) = delete;

 private:
  bool was_set_;
  std::string old_value_;
};

#endif  // KYRN_TESTS_SUPPORT_THREADSSETTING_H_
