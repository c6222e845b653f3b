#include "driver/StandardDescriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Closes the standard descriptors listed in `closed` (0, 1, 2), holds them
// and exits with 0 when every one is taken, reads nothing and takes no
// write, and a file opened next gets a descriptor above them; otherwise
// with the number of the first check that failed.
void closeAndHold(std::initializer_list<int> closed) {
  for (int fd : closed) ::close(fd);
  holdStandardDescriptors();
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1) std::_Exit(10 + fd);
  }
  for (int fd : closed) {
    char byte = 0;
    if (::read(fd, &byte, 1) > 0) std::_Exit(20 + fd);
    errno = 0;
    if (fd > 0 && (::write(fd, "x", 1) != -1 || errno != EBADF)) std::_Exit(30 + fd);
  }
  if (::open("/dev/null", O_RDONLY) < 3) std::_Exit(40);
  std::_Exit(0);
}

TEST(StandardDescriptorsDeathTest, ClosedDescriptorsAreTakenAndStillTakeNoWrites) {
  EXPECT_EXIT(closeAndHold({1}), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(closeAndHold({0, 2}), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(closeAndHold({0, 1, 2}), ::testing::ExitedWithCode(0), "");
}

TEST(StandardDescriptorsTest, OpenDescriptorsAreLeftAsTheyAre) {
  const int before = ::fcntl(1, F_GETFL);
  holdStandardDescriptors();
  EXPECT_EQ(::fcntl(1, F_GETFL), before);
  const int next = ::open("/dev/null", O_RDONLY);
  EXPECT_GE(next, 3);
  ::close(next);
}

}  // namespace
