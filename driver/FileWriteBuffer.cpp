/*
 * The stream fills the put area that setp marks over buffer_; overflow, sync and flush empty it
 * through writeAll, whose first error stops every later write.
 */
#include "driver/FileWriteBuffer.h"

#include <unistd.h>

#include <cerrno>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

FileWriteBuffer::FileWriteBuffer(int fd, StreamFlush streamFlush)
    : fd_(fd), streamFlush_(streamFlush), buffer_(kBufferSize) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool FileWriteBuffer::writeAll(const char* data, std::size_t size) {
  // An EINTR retries the same write; any other error ends the loop at once.
  while (size > 0 && error_ == 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      if (errno != EINTR) error_ = errno;
      continue;
    }
    if (written == 0) {
      error_ = EIO;  // a write that takes nothing would never end
      continue;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return error_ == 0;
}

bool FileWriteBuffer::flush() {
  const bool written = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The put area is reset even when the write failed, so text after a failure is dropped instead
  // of piling up.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return written;
}

FileWriteBuffer::int_type FileWriteBuffer::overflow(int_type c) {
  // A full buffer is emptied first, leaving room for c.
  if (!flush()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int FileWriteBuffer::sync() {
  if (streamFlush_ == StreamFlush::Kept) return error_ == 0 ? 0 : -1;
  return flush() ? 0 : -1;
}
