#include "driver/ReportFile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

ino_t inodeOf(const std::string& name) {
  struct stat status;
  EXPECT_EQ(::stat(name.c_str(), &status), 0) << name;
  return status.st_ino;
}

// Makes `count` symbolic links in `dir`, link1 to `target` and each next
// one to the one before; returns the last one's name.
std::string linkChain(const TempDir& dir, int count, const std::string& target) {
  std::string previous = target;
  for (int n = 1; n <= count; ++n) {
    const std::string link = "link" + std::to_string(n);
    EXPECT_EQ(::symlink(previous.c_str(), dir.file(link).c_str()), 0);
    previous = link;
  }
  return dir.file(previous);
}

// Points the descriptor `fd` at the file `name`, opened to append, while it
// lives.
class AppendingDescriptor {
 public:
  AppendingDescriptor(int fd, const std::string& name) : fd_(fd), saved_(::dup(fd)) {
    std::fflush(nullptr);
    const int file = ::open(name.c_str(), O_RDWR | O_APPEND);
    EXPECT_GE(file, 0) << name;
    ::dup2(file, fd);
    ::close(file);
  }
  ~AppendingDescriptor() {
    if (saved_ < 0) {
      ::close(fd_);
      return;
    }
    ::dup2(saved_, fd_);
    ::close(saved_);
  }
  AppendingDescriptor(const AppendingDescriptor&) = delete;
  AppendingDescriptor& operator=(const AppendingDescriptor&) = delete;

 private:
  const int fd_;
  const int saved_;
};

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

// Names that reach a file through a descriptor, standard output's file
// among them, are written through it: the file keeps what it held, is
// appended to and is not replaced. Another file on the same file system
// is no such file.
TEST(ReportFileTest, FileOfADescriptorIsWrittenThroughIt) {
  const int spare = 9;
  const struct {
    int fd;
    std::string name;  // "LOG" stands for the file of the descriptor
    bool throughDescriptor;
  } cases[] = {
      {STDIN_FILENO, "/dev/stdin", true},
      {STDOUT_FILENO, "/dev/stdout", true},
      {STDERR_FILENO, "/dev/stderr", true},
      {spare, "/dev/fd/" + std::to_string(spare), true},
      {spare, "/proc/self/fd/" + std::to_string(spare), true},
      {spare, "/proc/thread-self/fd/" + std::to_string(spare), true},
      {STDERR_FILENO, "/proc/thread-self/fd/2", true},
      {spare, "link", true},
      {STDOUT_FILENO, "LOG", true},
      {STDOUT_FILENO, "other.kyrn", false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string log = dir.write("log", "earlier\n");
    dir.write("other.kyrn", "older\n");
    ASSERT_EQ(::symlink(("/dev/fd/" + std::to_string(spare)).c_str(), dir.file("link").c_str()), 0);
    const ino_t inode = inodeOf(log);
    const std::string name = c.name == "LOG" ? log : c.name[0] == '/' ? c.name : dir.file(c.name);
    bool committed;
    {
      const AppendingDescriptor held(c.fd, log);
      ReportFile::check(name);
      ReportFile report(name);
      report.stream() << "report\n";
      committed = report.commit();
    }
    EXPECT_TRUE(committed) << name;
    EXPECT_EQ(inodeOf(log), inode) << name;
    EXPECT_EQ(contentsOf(log), c.throughDescriptor ? "earlier\nreport\n" : "earlier\n") << name;
    EXPECT_EQ(contentsOf(dir.file("other.kyrn")), c.throughDescriptor ? "older\n" : "report\n")
        << name;
    EXPECT_EQ(filesIn(dir.path()).size(), 3u) << name;
  }
}

// The longest chain of links that the system follows, and names up to the
// longest a folder takes, whose temporary file gets a shorter name.
TEST(ReportFileTest, LongestChainsAndNamesAreWritten) {
  for (std::size_t length = 248; length <= 255; ++length) {
    TempDir dir;
    const std::string name = dir.file(std::string(length, 'r'));
    ReportFile::check(name);
    {
      ReportFile report(name);
      report.stream() << "report\n";
      EXPECT_TRUE(report.commit()) << length;
    }
    EXPECT_EQ(contentsOf(name), "report\n") << length;
    EXPECT_EQ(filesIn(dir.path()).size(), 1u) << length;
  }
  TempDir dir;
  const std::string target = dir.write("target.kyrn", "old\n");
  const std::string chain = linkChain(dir, 40, "target.kyrn");
  ReportFile::check(chain);
  {
    ReportFile report(chain);
    report.stream() << "new\n";
    EXPECT_TRUE(report.commit());
  }
  EXPECT_EQ(contentsOf(target), "new\n");
  EXPECT_EQ(filesIn(dir.path()).size(), 41u);
  EXPECT_TRUE(std::filesystem::is_symlink(chain));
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

// Checks the report file `name` in a session of its own, which has no
// controlling terminal.
void checkWithoutTerminal(const std::string& name) {
  ::setsid();
  ReportFile::check(name);
  std::exit(0);
}

// Targets that the report cannot reach are found by the check, before any
// learning, and left as they were.
TEST(ReportFileDeathTest, CheckFindsTargetsThatCannotBeWritten) {
  TempDir dir;
  ASSERT_EQ(::symlink("self", dir.file("self").c_str()), 0);
  ASSERT_EQ(::symlink("pair2", dir.file("pair1").c_str()), 0);
  ASSERT_EQ(::symlink("pair1", dir.file("pair2").c_str()), 0);
  dir.write("target.kyrn", "old\n");
  const std::string chain = linkChain(dir, 41, "target.kyrn");
  // One link more than the system follows before a descriptor's name.
  TempDir links;
  const std::string descriptorChain = linkChain(links, 41, "/dev/fd/1");
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketName = dir.file("socket");
  ASSERT_LT(socketName.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketName.c_str());
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::vector<std::string> files = filesIn(dir.path());
  const struct {
    std::string name;
    const char* reason;
  } cases[] = {
      {dir.file("self"), "Too many levels of symbolic links"},
      {dir.file("pair1"), "Too many levels of symbolic links"},
      {chain, "Too many levels of symbolic links"},
      {descriptorChain, "Too many levels of symbolic links"},
      {dir.file(std::string(256, 'r')), "File name too long"},
      {socketName, "No such device or address"},
      {"/dev/tty", "No such device or address"},
  };
  for (const auto& c : cases) {
    EXPECT_DEATH(checkWithoutTerminal(c.name), "^Cannot create file " + c.name +
                                                   ". The disk may be full or write protect: " +
                                                   c.reason + "\n$");
  }
  ::close(socket);
  EXPECT_EQ(filesIn(dir.path()), files);
  EXPECT_EQ(contentsOf(dir.file("target.kyrn")), "old\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("self")));
}

// Checks the report file `name` as the user `user`.
void checkAs(uid_t user, const std::string& name) {
  if (::setgid(user) != 0 || ::setuid(user) != 0) std::exit(2);
  ReportFile::check(name);
  std::exit(0);
}

// The rename onto another user's report in a sticky folder would be
// refused, though the report may be written.
TEST(ReportFileDeathTest, AnotherUsersReportInAStickyFolderIsFound) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser gives a file to another user";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
  const std::string name = dir.write("out.kyrn", "theirs\n");
  ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
  ASSERT_EQ(::chown(name.c_str(), 12345, 12345), 0);
  EXPECT_DEATH(checkAs(65534, name), "^Cannot create file " + name +
                                         ". The disk may be full or write protect: "
                                         "Operation not permitted\n$");
  EXPECT_EQ(contentsOf(name), "theirs\n");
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
