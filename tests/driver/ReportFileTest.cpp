#include "driver/ReportFile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/SignalCleanup.h"
#include "tests/support/TempDir.h"

namespace {

unsigned modeOf(const std::string& name) {
  struct stat status;
  EXPECT_EQ(::stat(name.c_str(), &status), 0) << name;
  return status.st_mode & 07777;
}

TEST(ReportFileTest, EmptyNameWritesToTheConsole) {
  std::ostringstream console;
  std::ostringstream err;
  {
    ReportFile report("", console);
    report.stream() << "report\n";
    EXPECT_TRUE(report.commit(err));
  }
  EXPECT_EQ(console.str(), "report\n");
  EXPECT_EQ(err.str(), "");
}

TEST(ReportFileTest, NamedFileIsReplacedWhenTheReportIsComplete) {
  TempDir dir;
  const std::string name = dir.write("out.kyrn", "an older and longer report\n");
  ::chmod(name.c_str(), 0640);
  std::ostringstream console;
  std::ostringstream err;
  {
    ReportFile report(name, console);
    // The temporary file is made at once.
    EXPECT_EQ(filesIn(dir.path()).size(), 2u);
    std::ostream& stream = report.stream();
    stream << "report\n";
    stream.flush();
    // Until the report is complete the old one stays whole.
    EXPECT_EQ(contentsOf(name), "an older and longer report\n");
    EXPECT_EQ(filesIn(dir.path()).size(), 2u);
    // The temporary file takes the report in blocks, not at every flush.
    for (const std::string& file : filesIn(dir.path())) {
      if (file != "out.kyrn") {
        EXPECT_EQ(contentsOf(dir.file(file)), "") << file;
      }
    }
    EXPECT_TRUE(report.commit(err));
  }
  EXPECT_EQ(console.str(), "");
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(contentsOf(name), "report\n");
  EXPECT_EQ(modeOf(name), 0640u);
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"out.kyrn"}));
}

TEST(ReportFileTest, NewFileGetsTheModeOfACreatedFile) {
  TempDir dir;
  const mode_t mask = ::umask(027);
  {
    ReportFile report(dir.file("new.kyrn"));
    report.stream() << std::string(200000, 'r');
    EXPECT_TRUE(report.commit());
  }
  ::umask(mask);
  EXPECT_EQ(contentsOf(dir.file("new.kyrn")), std::string(200000, 'r'));
  EXPECT_EQ(modeOf(dir.file("new.kyrn")), 0640u);
}

TEST(ReportFileTest, ALinkKeepsPointingToTheReplacedReport) {
  TempDir dir;
  const std::string target = dir.write("target.kyrn", "old\n");
  const std::string link = dir.file("link.kyrn");
  ASSERT_EQ(::symlink("target.kyrn", link.c_str()), 0);
  {
    ReportFile report(link);
    report.stream() << "new\n";
    EXPECT_TRUE(report.commit());
  }
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(contentsOf(target), "new\n");
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"link.kyrn", "target.kyrn"}));
}

TEST(ReportFileTest, UncompletedReportLeavesNothingBehind) {
  TempDir dir;
  const std::string name = dir.write("out.kyrn", "old\n");
  {
    ReportFile report(name);
    report.stream() << "half a report";
  }
  EXPECT_EQ(contentsOf(name), "old\n");
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"out.kyrn"}));
}

TEST(ReportFileTest, DeviceThatTakesNothingFailsTheReport) {
  std::ostringstream err;
  ReportFile report("/dev/full");
  report.stream() << "report\n";
  EXPECT_FALSE(report.commit(err));
  EXPECT_EQ(err.str(), "Cannot write file /dev/full: No space left on device\n");
}

TEST(ReportFileTest, DeviceIsWrittenDirectly) {
  ReportFile report("/dev/null");
  report.stream() << "report\n";
  EXPECT_TRUE(report.commit());
}

// A pipe, or a terminal, gets every line as the stream flushes it, where the
// progress lines on standard output come between them.
TEST(ReportFileTest, PipeGetsEveryFlush) {
  TempDir dir;
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ReportFile report(pipe);
  report.stream() << "a line" << std::endl;
  char text[16];
  EXPECT_EQ(::read(reader, text, sizeof text), 7);
  EXPECT_EQ(std::string(text, 7), "a line\n");
  EXPECT_TRUE(report.commit());
  ::close(reader);
}

TEST(ReportFileTest, CheckLeavesNothingAndOpensNoPipe) {
  TempDir dir;
  const std::string old = dir.write("old.kyrn", "the old report\n");
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opened for writing, the pipe would wait here for a reader.
  for (const std::string& name : {dir.file("new.kyrn"), old, pipe, std::string("/dev/null")}) {
    ReportFile::check(name);
  }
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"old.kyrn", "pipe"}));
  EXPECT_EQ(contentsOf(old), "the old report\n");
}

// A name that leads through links to a pipe with no name of its own (the
// link text is "pipe:[N]", which names no file): /dev/stdout in a pipeline,
// /dev/fd/N, a shell's >(command). It is checked and written as the pipe it
// designates, and nothing is made beside it.
TEST(ReportFileTest, NameOfAnOpenPipeIsWrittenDirectly) {
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string name = prefix + std::to_string(ends[1]);
    ReportFile::check(name);
    {
      ReportFile report(name);
      report.stream() << "a line" << std::endl;
      EXPECT_TRUE(report.commit()) << name;
    }
    ::close(ends[1]);
    char text[16];
    EXPECT_EQ(::read(ends[0], text, sizeof text), 7) << name;
    EXPECT_EQ(std::string(text, 7), "a line\n") << name;
    ::close(ends[0]);
  }
}

// Limits the size of the files the process writes to `bytes`; the limit's
// signal is ignored, so a write beyond it fails with an error instead.
void limitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit;
  limit.rlim_cur = bytes;
  limit.rlim_max = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Writes a report larger than the file-size limit and exits with 0 when it
// was completed, 1 when not.
void writeBeyondTheLimit(const std::string& name) {
  limitFileSize(4096);
  ReportFile report(name);
  report.stream() << std::string(100000, 'r');
  std::exit(report.commit() ? 0 : 1);
}

TEST(ReportFileDeathTest, WriteFailureLeavesTheOldReportWhole) {
  TempDir dir;
  const std::string name = dir.write("out.kyrn", "the old report\n");
  EXPECT_EXIT(writeBeyondTheLimit(name), ::testing::ExitedWithCode(1),
              "^Cannot write file " + name + ": File too large\n$");
  EXPECT_EQ(contentsOf(name), "the old report\n");
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"out.kyrn"}));
}

// Writes a large report to `name`, completed first when `commit` is set,
// and ends by SIGTERM, with the program's signal handling installed.
void writeAndTerminate(const std::string& name, bool commit) {
  installSignalCleanup();
  ReportFile report(name);
  report.stream() << std::string(1 << 20, 'r');
  if (commit && !report.commit()) std::exit(1);
  std::raise(SIGTERM);
  std::exit(2);
}

TEST(ReportFileDeathTest, ASignalRemovesTheTemporaryFileOnly) {
  TempDir dir;
  const std::string name = dir.write("out.kyrn", "the old report\n");
  EXPECT_EXIT(writeAndTerminate(name, false), ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(contentsOf(name), "the old report\n");
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"out.kyrn"}));
  // A completed report stays.
  EXPECT_EXIT(writeAndTerminate(name, true), ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(contentsOf(name), std::string(1 << 20, 'r'));
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"out.kyrn"}));
}

// Makes the report file `name` with the program's signal handling
// installed, as the program does.
void makeReportFile(const std::string& name) {
  installSignalCleanup();
  std::ostringstream console;
  ReportFile report(name, console);
  report.stream() << "never written";
}

TEST(ReportFileDeathTest, FileThatCannotBeCreatedEndsTheProcess) {
  TempDir dir;
  const struct {
    std::string name;
    const char* reason;
  } cases[] = {
      {dir.file("no/such/folder/out.kyrn"), "No such file or directory"},
      {dir.path(), "Is a directory"},
  };
  for (const auto& c : cases) {
    EXPECT_DEATH(makeReportFile(c.name), "^Cannot create file " + c.name +
                                             ". The disk may be full or write protect: " +
                                             c.reason + "\n$");
  }
  EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST(ReportFileDeathTest, WriteProtectedReportIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes any file";
  TempDir dir;
  const std::string name = dir.write("out.kyrn", "protected\n");
  ::chmod(name.c_str(), 0444);
  EXPECT_DEATH(makeReportFile(name), "^Cannot create file " + name +
                                         ". The disk may be full or write protect: "
                                         "Permission denied\n$");
  EXPECT_EQ(contentsOf(name), "protected\n");
}

}  // namespace
