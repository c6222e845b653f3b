#include "driver/Program.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/SignalCleanup.h"
#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "learner/KyRun.h"
#include "tests/support/InputText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ProgramTest, SplitChoice) {
  struct Case {
    double option;
    double splitEvents;
    bool split;
    double ratio;
  } cases[] = {
      // -s wins whenever it lies in (0, 1].
      {0.3, 0.6, true, 0.3},
      {1.0, 0.6, true, 1.0},
      // Outside that range it falls back to split_events, which must lie in (0, 1).
      {1.5, 0.6, true, 0.6},
      {0.0, 0.6, true, 0.6},
      {-0.2, 0.6, true, 0.6},
      {0.0, 1.0, false, 0.0},
      {0.0, 0.0, false, 0.0},
      {2.0, -0.5, false, 0.0},
      {0.0, 0.999, true, 0.999},
  };
  for (const Case& c : cases) {
    SplitChoice choice = chooseSplit(c.option, c.splitEvents);
    EXPECT_EQ(choice.split, c.split) << c.option << " " << c.splitEvents;
    if (c.split) {
      EXPECT_EQ(choice.ratio, c.ratio) << c.option << " " << c.splitEvents;
    }
  }
}

const char kProblem[] =
    "attributes { outlook nominal { sunny, rain } }\n"
    "runs {\n"
    "  random_seed = 42\n"
    "  r { consequent = [outlook = sunny] }\n"
    "}\n"
    "events { sunny }\n";

TEST(ProgramTest, SeedFromTheInputOrFromTheClock) {
  TempDir dir;
  const std::string file = dir.write("p.kyrn", kProblem);
  std::string out;
  ASSERT_EQ(runKyrn({"-t", "-nt", file}, out), 0);
  EXPECT_EQ(runs.random_seed_, 42);
  EXPECT_NE(out.find("random_seed = 42"), std::string::npos);

  const long before = static_cast<long>(std::time(nullptr));
  ASSERT_EQ(runKyrn({"-r", "-t", "-nt", file}, out), 0);
  const long after = static_cast<long>(std::time(nullptr));
  // The report shows the seed that was used.
  EXPECT_GE(runs.random_seed_, before);
  EXPECT_LE(runs.random_seed_, after);
  EXPECT_NE(out.find("random_seed = " + std::to_string(runs.random_seed_)), std::string::npos);
  resetInputState();
}

TEST(ProgramTest, FoldsOfOneOrMoreTakeTheCrossValidationPath) {
  TempDir dir;
  struct Case {
    const char* folds;
    bool crossValidation;
  } cases[] = {{"0", false}, {"-3", false}, {"1", true}, {"2", true}};
  for (const Case& c : cases) {
    std::string problem = kProblem;
    problem.replace(problem.find("random_seed"), 0,
                    std::string("cross_validation = ") + c.folds + "\n  ");
    problem.replace(problem.find("events { sunny }"), 16, "events { sunny\n rain }");
    const std::string file = dir.write("cv.kyrn", problem);
    std::string out;
    ASSERT_EQ(runKyrn({"-t", "-nt", file}, out), 0) << c.folds;
    // Only the single-run path counts the events and names its report file.
    EXPECT_EQ(out.find("# -- Number of Events: 2\n# -- Number of Testing Events: 0\n"
                       "# Creating file \n") != std::string::npos,
              !c.crossValidation)
        << c.folds << "\n" << out;
  }
  resetInputState();
}

// Discretization runs once, after parsing and before learning; the report it
// leads to, written without -events, reads back with the original data rows.
TEST(ProgramTest, DiscretizedReportReadsBackWithTheDataRows) {
  TempDir dir;
  const std::string problem =
      dir.write("p.kyrn",
                "attributes { x continuous chimerge 2  y nominal { s, t }  c nominal { a, b } }\n"
                "runs { ca { consequent = [c = a] } cb { consequent = [c = b] } }\n");
  const std::string data = dir.write("d.txt", "1, s, a\n2, s, a\n3, t, b\n4, t, b\n*, s, a\n");
  const std::string report = dir.file("report.kyrn");
  std::string out;
  ASSERT_EQ(runKyrn({"-nt", "-o", report, problem, data}, out), 0);
  EXPECT_NE(out.find("# -- Done Parsing\nx : 1, 2.5, 4, \n# -- Number of Events: 5\n"),
            std::string::npos)
      << out;

  ASSERT_EQ(runKyrn({"-events", "-t", "-nt", report, data}, out), 0) << out;
  // The report asks for no discretization: x is read as discretized.
  EXPECT_EQ(out.find("x : "), std::string::npos) << out;
  EXPECT_NE(out.find("\tx x_Discretized epsilon = 0.5 cost = 1\n"
                     "\ty y epsilon = 0.5 cost = 1\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("1.750000, s, a,     1, 1, 1\n1.750000, s, a,     1, 1, 2\n"
                     "3.250000, t, b,     1, 1, 3\n"),
            std::string::npos)
      << out;
  resetInputState();
}

TEST(ProgramTest, EarlyEndings) {
  TempDir dir;
  std::string out;
  EXPECT_EQ(runKyrn({}, out), 1);
  EXPECT_EQ(out.rfind("$Id: fileopen.cpp", 0), 0u);
  EXPECT_EQ(runKyrn({"-t", dir.file("none")}, out), 1);
  EXPECT_EQ(out, "# -- Opening file " + dir.file("none") + "\nError: Cannot open " +
                     dir.file("none") + "\n");
  const std::string noEvents =
      dir.write("n.kyrn",
                "attributes { a nominal { x, y } }\nruns { r { consequent = [a = x] } }\n");
  EXPECT_EQ(runKyrn({noEvents}, out), 1);
  EXPECT_EQ(out, "# -- Opening file " + noEvents +
                     "\n# -- Done Parsing\nNo training or testing events specified\n");
  resetInputState();
}

// Runs the program in a death test's child as main does, with its signal
// handling installed, and exits with its exit code. Under a file-size limit
// of `fileSizeLimit` bytes, when given, the limit's signal is ignored, so a
// write beyond it fails.
void runAndExit(const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY) {
  if (fileSizeLimit != RLIM_INFINITY) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    limit.rlim_cur = fileSizeLimit;
    limit.rlim_max = fileSizeLimit;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  installSignalCleanup();
  std::string out;
  std::exit(runKyrn(args, out));
}

TEST(ProgramDeathTest, ReportThatDoesNotFitLeavesTheOldOneWhole) {
  TempDir dir;
  const std::string problem = dir.write("w.kyrn",
                                        "attributes { a nominal { x, y } }\n"
                                        "runs { r { consequent = [a = x] } }\n"
                                        "events { x y x y }\n");
  const std::string report = dir.write("report.kyrn", "the old report\n");
  EXPECT_EXIT(runAndExit({problem, "-events", "-o", report}, 100), ::testing::ExitedWithCode(1),
              "^Cannot write file " + report + ": File too large\n$");
  EXPECT_EQ(contentsOf(report), "the old report\n");
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"report.kyrn", "w.kyrn"}));
  // Without the limit the same report is written.
  std::string out;
  EXPECT_EQ(runKyrn({problem, "-o", report}, out), 0);
  std::ifstream written(report);
  std::string firstLine;
  std::getline(written, firstLine);
  EXPECT_NE(firstLine, "the old report");
  resetInputState();
}

// A report folder that does not exist ends the program as the events are
// about to be read, before anything is learnt.
TEST(ProgramDeathTest, MissingReportFolderEndsTheRunBeforeTheEvents) {
  TempDir dir;
  // The row z holds no value of a: read, it would be an input error.
  const std::string problem = dir.write("w.kyrn",
                                        "attributes { a nominal { x, y } }\n"
                                        "runs { r { consequent = [a = x] } }\n"
                                        "events { x y z }\n");
  const std::string report = dir.file("missing/report.kyrn");
  EXPECT_EXIT(runAndExit({problem, "-o", report}), ::testing::KilledBySignal(SIGABRT),
              "^Cannot create file " + report +
                  ". The disk may be full or write protect: No such file or directory\n$");
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"w.kyrn"}));
  resetInputState();
}

// Runs the program as runAndExit does, with the descriptor `fd` writing to
// the end of the file `log`.
void runWithDescriptorOn(int fd, const std::string& log, const std::vector<std::string>& args) {
  const int file = ::open(log.c_str(), O_WRONLY | O_APPEND);
  if (file < 0 || ::dup2(file, fd) < 0) std::exit(2);
  ::close(file);
  runAndExit(args);
}

// A report name whose last part is a number names that descriptor only in
// a folder of descriptors. Under a folder that is not there, or through a
// regular file, it is refused with the system's reason as the events are
// about to be read; in a folder that is there it names a file.
TEST(ProgramDeathTest, ANumberNamesADescriptorOnlyInAFolderOfDescriptors) {
  const std::string head =
      "attributes { a nominal { x, y } }\nruns { r { consequent = [a = x] } }\n";
  const struct {
    std::string report;  // in the test's folder, unless it starts with '/'
    const char* reason;  // why it is refused; null when it is written
    int fd;              // written: the descriptor it is written through, or -1
  } cases[] = {
      {"missing/1", "No such file or directory", -1},
      {"missing/2", "No such file or directory", -1},
      {"missing/0", "No such file or directory", -1},
      {"w.kyrn/1", "Not a directory", -1},
      {"w.kyrn/sub/1", "Not a directory", -1},
      {"sub/1", nullptr, -1},
      {"/dev/fd/1", nullptr, STDOUT_FILENO},
      {"/proc/self/fd/2", nullptr, STDERR_FILENO},
      {"/proc/thread-self/fd/2", nullptr, STDERR_FILENO},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0777), 0);
    const std::string log = dir.write("log", "earlier\n");
    const std::string report = c.report[0] == '/' ? c.report : dir.file(c.report);
    if (c.reason != nullptr) {
      // The row z holds no value of a: read, it would be an input error.
      const std::string problem = dir.write("w.kyrn", head + "events { x y z }\n");
      EXPECT_EXIT(runAndExit({problem, "-o", report}), ::testing::KilledBySignal(SIGABRT),
                  "^Cannot create file " + report +
                      ". The disk may be full or write protect: " + c.reason + "\n$")
          << c.report;
      EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"log", "sub", "w.kyrn"}))
          << c.report;
      EXPECT_TRUE(filesIn(dir.file("sub")).empty()) << c.report;
      continue;
    }
    const std::string problem = dir.write("w.kyrn", head + "events { x y x y }\n");
    if (c.fd >= 0) {
      EXPECT_EXIT(runWithDescriptorOn(c.fd, log, {problem, "-o", report}),
                  ::testing::ExitedWithCode(0), "^$")
          << c.report;
    } else {
      EXPECT_EXIT(runAndExit({problem, "-o", report}), ::testing::ExitedWithCode(0), "^$")
          << c.report;
    }
    const std::string written = contentsOf(c.fd >= 0 ? log : report);
    EXPECT_EQ(written.rfind(c.fd >= 0 ? "earlier\n# -- Output Generated by KYRN\n"
                                      : "# -- Output Generated by KYRN\n",
                            0),
              0u)
        << c.report;
  }
  resetInputState();
}

// A run that ends without a report leaves neither it nor a temporary file,
// and an older report stays as it was.
TEST(ProgramTest, RunEndedEarlyLeavesTheOldReport) {
  TempDir dir;
  const std::string head =
      "attributes { a nominal { x, y } }\nruns { r { consequent = [a = x] } }\n";
  const std::string badRow = dir.write("bad-row.kyrn", head + "events { x y z }\n");
  const std::string threeRows = dir.write("three-rows.kyrn", head + "events { x y x }\n");
  const std::string report = dir.write("report.kyrn", "the old report\n");
  const std::vector<std::string> files{"bad-row.kyrn", "report.kyrn", "three-rows.kyrn"};
  std::string out;
  EXPECT_THROW(runKyrn({badRow, "-o", report}, out), InputFailure);
  EXPECT_EQ(contentsOf(report), "the old report\n");
  EXPECT_EQ(filesIn(dir.path()), files);
  // A split that leaves one training event.
  EXPECT_EQ(runKyrn({threeRows, "-s", "0.5", "-o", report}, out), 1);
  EXPECT_NE(out.find("The training events to testing events ratio is too small\n"),
            std::string::npos);
  EXPECT_EQ(contentsOf(report), "the old report\n");
  EXPECT_EQ(filesIn(dir.path()), files);
  resetInputState();
}

TEST(ProgramTest, ReportNamingAnInputEndsTheRun) {
  TempDir dir;
  const std::string problem = dir.write("w.kyrn",
                                        "attributes { a nominal { x, y } }\n"
                                        "runs { r { consequent = [a = x] } }\n"
                                        "events { x y }\n");
  std::string out;
  EXPECT_EQ(runKyrn({problem, "-o", problem}, out), 1);
  EXPECT_EQ(out, "");
  // Refused before the report file is made.
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"w.kyrn"}));
  resetInputState();
}

// Replays the seed corpora of both fuzz targets through the whole program as
// the whole-program target runs them: every input ends in a complete run or
// an input failure, never in a crash.
TEST(ProgramTest, FuzzCorporaReplay) {
  int replayed = 0;
  int completed = 0;
  for (const char* folder : {"fuzz/program-corpus", "fuzz/corpus"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      std::ostringstream text;
      text << in.rdbuf();
      std::string out;
      const int code = runKyrnOnText(text.str(), out);
      EXPECT_TRUE(code == 0 || code == 1 || code == 2) << entry.path() << "\n" << out;
      ++replayed;
      if (code == 0) ++completed;
    }
  }
  EXPECT_GE(replayed, 13);
  EXPECT_GE(completed, 9);
  resetInputState();
}

}  // namespace
