// A stream buffer over an open file descriptor that checks every write.
#ifndef KYRN_DRIVER_FILEWRITEBUFFER_H_
#define KYRN_DRIVER_FILEWRITEBUFFER_H_

#include <streambuf>
#include <vector>

// Buffers what a stream writes and hands it to the descriptor in blocks of
// 64 KiB, the buffer being made whole by the constructor. The first failed
// write (a full disk, a file-size limit, a device that takes nothing) is
// remembered with the system's error number; from then on nothing more is
// written and the stream goes bad. The descriptor is neither owned nor
// closed, and nothing is written when the buffer goes: flush() first.
class FileWriteBuffer : public std::streambuf {
 public:
  // What a flush of the stream (std::flush, std::endl) does.
  enum class StreamFlush {
    Kept,     // nothing: the text waits for a full block or flush()
    Written,  // writes out what is buffered, as flush() does
  };

  FileWriteBuffer(int fd, StreamFlush streamFlush);
  FileWriteBuffer(const FileWriteBuffer&) = delete;
  FileWriteBuffer& operator=(const FileWriteBuffer&) = delete;

  // Writes out what is buffered; false when this or any earlier write failed.
  bool flush();
  // The error number of the first failed write; 0 while none failed.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes [data, data + size) whole; false, with error_ set, when it fails.
  bool writeAll(const char* data, std::size_t size);

  int fd_;
  StreamFlush streamFlush_;
  int error_ = 0;
  std::vector<char> buffer_;
};

#endif  // KYRN_DRIVER_FILEWRITEBUFFER_H_
