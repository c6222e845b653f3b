#include "driver/SignalCleanup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace {

// Raises `signal` in a process that dumps no core (SIGXFSZ would).
void raiseWithoutCore(int signal) {
  rlimit none;
  none.rlim_cur = 0;
  none.rlim_max = 0;
  ::setrlimit(RLIMIT_CORE, &none);
  std::raise(signal);
}

// Makes a temporary file in `folder`, then raises `signal`; exits with 3
// when the process lives on.
void makeTemporaryAndRaise(const std::string& folder, int signal) {
  installSignalCleanup();
  std::string pattern = folder + "/.report.kyrn.XXXXXX";
  if (createTemporaryFile(pattern) < 0) std::exit(2);
  raiseWithoutCore(signal);
  std::exit(3);
}

TEST(SignalCleanupDeathTest, ASignalRemovesTheTemporaryFileAndEndsTheProcess) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ, SIGABRT}) {
    TempDir dir;
    EXPECT_EXIT(makeTemporaryAndRaise(dir.path(), signal), ::testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_EQ(filesIn(dir.path()).size(), 0u) << signal;
  }
}

// A quick exit (a disabled solver ends the program so while other threads
// may be learning) runs no destructor, but removes the file too.
TEST(SignalCleanupDeathTest, AQuickExitRemovesTheTemporaryFile) {
  TempDir dir;
  EXPECT_EXIT(
      {
        installSignalCleanup();
        std::string pattern = dir.file(".report.kyrn.XXXXXX");
        if (createTemporaryFile(pattern) < 0) std::exit(2);
        std::quick_exit(1);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(filesIn(dir.path()).size(), 0u);
}

TEST(SignalCleanupDeathTest, AnIgnoredSignalStaysIgnored) {
  TempDir dir;
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);
        makeTemporaryAndRaise(dir.path(), SIGXFSZ);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(filesIn(dir.path()).size(), 1u);
}

TEST(SignalCleanupDeathTest, OnlyTheLastFileNotForgottenIsRemoved) {
  TempDir dir;
  // The first file is replaced by the second, which is then forgotten.
  EXPECT_EXIT(
      {
        installSignalCleanup();
        std::string first = dir.file(".a.XXXXXX");
        std::string second = dir.file(".b.XXXXXX");
        if (createTemporaryFile(first) < 0 || createTemporaryFile(second) < 0) std::exit(2);
        forgetTemporaryFile();
        raiseWithoutCore(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(filesIn(dir.path()).size(), 2u);
  // Without forgetting, the second goes and the first stays.
  TempDir other;
  EXPECT_EXIT(
      {
        installSignalCleanup();
        std::string first = other.file(".a.XXXXXX");
        if (createTemporaryFile(first) < 0) std::exit(2);
        makeTemporaryAndRaise(other.path(), SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  ASSERT_EQ(filesIn(other.path()).size(), 1u);
  const std::string left = std::filesystem::directory_iterator(other.path())->path().filename();
  EXPECT_EQ(left.substr(0, 3), ".a.");
}

TEST(SignalCleanupTest, AFileThatCannotBeMadeIsAFailure) {
  TempDir dir;
  std::string pattern = dir.file("no/such/folder/.r.XXXXXX");
  errno = 0;
  EXPECT_EQ(createTemporaryFile(pattern), -1);
  EXPECT_EQ(errno, ENOENT);
  std::string made = dir.file(".r.XXXXXX");
  const int fd = createTemporaryFile(made);
  ASSERT_GE(fd, 0);
  EXPECT_NE(made, dir.file(".r.XXXXXX"));
  EXPECT_TRUE(std::filesystem::exists(made));
  forgetTemporaryFile();
  ::close(fd);
}

TEST(SignalCleanupTest, AProbeLeavesNothing) {
  TempDir dir;
  EXPECT_EQ(probeTemporaryFile(dir.file(".r.XXXXXX")), 0);
  EXPECT_EQ(probeTemporaryFile(dir.file("no/such/folder/.r.XXXXXX")), ENOENT);
  EXPECT_TRUE(filesIn(dir.path()).empty());
}

}  // namespace
