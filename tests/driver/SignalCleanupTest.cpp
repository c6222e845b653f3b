#include "driver/SignalCleanup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// Lets the process dump no core (SIGXFSZ and a fault would).
void dumpNoCore() {
  rlimit none;
  none.rlim_cur = 0;
  none.rlim_max = 0;
  ::setrlimit(RLIMIT_CORE, &none);
}

// Raises `signal` in a process that dumps no core.
void raiseWithoutCore(int signal) {
  dumpNoCore();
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

// Every signal whose default action ends the process and that a program may
// catch (signal(7)).
std::vector<int> terminatingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                              SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                              SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                              SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

TEST(SignalCleanupDeathTest, ASignalRemovesTheTemporaryFileAndEndsTheProcess) {
  for (int signal : terminatingSignals()) {
    TempDir dir;
    // The signal's default action first, as the program finds it unless it
    // is ignored (nohup ignores SIGHUP, a script's background job SIGINT
    // and SIGQUIT) or a sanitizer handles it.
    EXPECT_EXIT(
        {
          std::signal(signal, SIG_DFL);
          makeTemporaryAndRaise(dir.path(), signal);
        },
        ::testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_EQ(filesIn(dir.path()).size(), 0u) << signal;
  }
}

// A fault of the program ends it as before, by the fault's signal.
TEST(SignalCleanupDeathTest, AFaultRemovesTheTemporaryFileToo) {
  TempDir dir;
  EXPECT_EXIT(
      {
        std::signal(SIGSEGV, SIG_DFL);
        installSignalCleanup();
        std::string pattern = dir.file(".report.kyrn.XXXXXX");
        if (createTemporaryFile(pattern) < 0) std::exit(2);
        dumpNoCore();
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
        std::exit(3);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EQ(filesIn(dir.path()).size(), 0u);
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

extern "C" void exitWith4(int) { ::_exit(4); }

// A handler that a runtime installed before the program starts (a
// sanitizer's for the faults) keeps the signal.
TEST(SignalCleanupDeathTest, AHandlerAlreadyInstalledStays) {
  TempDir dir;
  EXPECT_EXIT(
      {
        std::signal(SIGUSR1, exitWith4);
        makeTemporaryAndRaise(dir.path(), SIGUSR1);
      },
      ::testing::ExitedWithCode(4), "");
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

// A fault's signal sent by another process (kill) while a temporary file is
// being made waits until the file is armed, and then removes it: a process
// that makes and removes files without end, killed by such a signal at
// varying moments, never leaves one behind.
TEST(SignalCleanupTest, AFaultSentWhileAFileIsMadeLeavesNothing) {
  // The address and thread sanitizers take the fault signals for their
  // own reports, or defer them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer handles the fault signals";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  GTEST_SKIP() << "the sanitizer handles the fault signals";
#endif
#endif
  for (int signal : {SIGBUS, SIGSEGV, SIGFPE, SIGILL}) {
    TempDir dir;
    for (int round = 0; round < 12; ++round) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        std::signal(signal, SIG_DFL);
        dumpNoCore();
        installSignalCleanup();
        for (;;) {
          std::string pattern = dir.file(".report.kyrn.XXXXXX");
          const int fd = createTemporaryFile(pattern);
          if (fd < 0) ::_exit(2);
          ::unlink(pattern.c_str());
          forgetTemporaryFile();
          ::close(fd);
        }
      }
      ::usleep(2000 + 300 * round);
      ::kill(child, signal);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " " << status;
      EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>()) << signal << " " << round;
    }
  }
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
