/*
 * Wraps std::cout's buffer for as long as a StandardOutputCheck lives. Single characters, bulk
 * writes and syncs pass through to the original buffer, and the errno of the first failure is
 * kept. finish flushes, then also checks the C stdio stream, and writes one error line if anything
 * failed.
 */
#include "driver/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

StandardOutputCheck::StandardOutputCheck()
    : original_(std::cout.rdbuf()), checking_(original_) {
  std::cout.rdbuf(&checking_);
}

StandardOutputCheck::~StandardOutputCheck() {
  // The flush runs while the checking buffer is still in place, so pending characters still pass
  // through it.
  std::cout.flush();
  std::cout.rdbuf(original_);
}

void StandardOutputCheck::CheckingBuffer::recordFailure() {
  // Only the first failure's reason is kept; later failures leave error_ alone.
  if (!failed_) error_ = errno;
  failed_ = true;
}

StandardOutputCheck::CheckingBuffer::int_type StandardOutputCheck::CheckingBuffer::overflow(
    int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  // errno is cleared first, so a failure that sets no reason is recorded as 0, which finish turns
  // into EIO.
  errno = 0;
  const int_type put = target_->sputc(traits_type::to_char_type(c));
  if (traits_type::eq_int_type(put, traits_type::eof())) recordFailure();
  return put;
}

std::streamsize StandardOutputCheck::CheckingBuffer::xsputn(const char* text,
                                                            std::streamsize count) {
  errno = 0;
  const std::streamsize put = target_->sputn(text, count);
  if (put != count) recordFailure();
  return put;
}

int StandardOutputCheck::CheckingBuffer::sync() {
  errno = 0;
  const int synced = target_->pubsync();
  if (synced != 0) recordFailure();
  return synced;
}

bool StandardOutputCheck::finish(std::ostream& err) {
  std::cout.flush();
  bool failed = checking_.failed();
  int error = checking_.error();
  if (!failed) {
    // Anything written past std::cout, through the C library, counts too.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      failed = true;
      error = errno;
    }
  }
  if (!failed) return true;
  err << "Cannot write standard output: " << std::strerror(error != 0 ? error : EIO)
      << std::endl;
  return false;
}
