/*
 * Checks a stream buffer that writes an std::ostream to a raw file descriptor. Everything put
 * through the stream must reach the file. A stream flush such as std::endl writes out only in the
 * Written mode, while a full block goes out in either mode. The first write error is kept and
 * turns the stream bad. Each test reads the file back after flush() to compare its contents.
 */
#include "driver/FileWriteBuffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

TEST(FileWriteBufferTest, WritesEverythingInBlocks) {
  TempDir dir;
  const std::string name = dir.file("out");
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // Long enough to fill more than one block, so the text reaches the file in several writes.
  const std::string text = std::string(100000, 'a') + "end\n";
  {
    // The buffer lives in its own scope, so it is destroyed before the descriptor is closed and
    // the file is read back.
    FileWriteBuffer buffer(fd, FileWriteBuffer::StreamFlush::Kept);
    std::ostream out(&buffer);
    out << text << 42 << '\n';
    EXPECT_TRUE(buffer.flush());
    EXPECT_EQ(buffer.error(), 0);
    EXPECT_TRUE(out.good());
  }
  ::close(fd);
  std::ifstream in(name);
  std::ostringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), text + "42\n");
}

// A flush of the stream (std::endl) writes out only when asked to; a full
// block is written either way.
TEST(FileWriteBufferTest, AStreamFlushWritesOnlyWhenAskedTo) {
  const struct {
    FileWriteBuffer::StreamFlush streamFlush;
    std::string afterALine;
  } cases[] = {
      {FileWriteBuffer::StreamFlush::Kept, ""},
      {FileWriteBuffer::StreamFlush::Written, "a line\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string name = dir.file("out");
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    FileWriteBuffer buffer(fd, c.streamFlush);
    std::ostream out(&buffer);
    out << "a line" << std::endl;
    EXPECT_TRUE(out.good());
    EXPECT_EQ(contentsOf(name), c.afterALine);
    const std::string block(64 * 1024, 'b');
    out << block << std::flush;
    // Only a lower bound is checked: once the block has been pushed out, at least that many bytes
    // are in the file, whatever part of the stream the buffer still holds.
    EXPECT_GE(contentsOf(name).size(), block.size());
    EXPECT_TRUE(buffer.flush());
    EXPECT_EQ(contentsOf(name), "a line\n" + block);
    ::close(fd);
  }
}

TEST(FileWriteBufferTest, FirstFailureIsKeptAndTheStreamGoesBad) {
  // Writes to /dev/full fail with ENOSPC, which gives a write error without having to fill a disk.
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  FileWriteBuffer buffer(fd, FileWriteBuffer::StreamFlush::Kept);
  std::ostream out(&buffer);
  out << "small";
  EXPECT_TRUE(out.good());  // still in the buffer
  // flush() tries to write the five buffered bytes, fails, and error() then reports the errno it
  // got.
  EXPECT_FALSE(buffer.flush());
  EXPECT_EQ(buffer.error(), ENOSPC);
  // Too large to sit in the buffer, so a write is attempted and fails again. error() still gives
  // the first failure.
  out << std::string(200000, 'x');
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(buffer.error(), ENOSPC);
  ::close(fd);
}

}  // namespace
