#include "driver/StandardOutput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

TEST(StandardOutputTest, EverythingPassesThroughUnchanged) {
  std::ostringstream captured;
  std::streambuf* console = std::cout.rdbuf(captured.rdbuf());
  std::ostringstream err;
  {
    StandardOutputCheck check;
    std::cout << "report " << 42 << '\n' << std::string(10000, 'x');
    EXPECT_TRUE(check.finish(err));
  }
  EXPECT_EQ(std::cout.rdbuf(), captured.rdbuf());
  std::cout.rdbuf(console);
  EXPECT_EQ(captured.str(), "report 42\n" + std::string(10000, 'x'));
  EXPECT_EQ(err.str(), "");
}

// Points standard output at a device that takes nothing, writes a report
// and exits with 0 when the check found every write done, 1 when not.
void writeToAFullDevice() {
  const int full = ::open("/dev/full", O_WRONLY);
  ::dup2(full, STDOUT_FILENO);
  StandardOutputCheck check;
  std::cout << std::string(100000, 'r') << '\n';
  std::exit(check.finish() ? 0 : 1);
}

TEST(StandardOutputDeathTest, FailedWriteIsReportedWithItsReason) {
  EXPECT_EXIT(writeToAFullDevice(), ::testing::ExitedWithCode(1),
              "^Cannot write standard output: No space left on device\n$");
}

}  // namespace
