/*
 * Tests a ReportCheck handed to parseResult, which checks once, as the events begin, that the
 * report file could be created, and leaves no file behind and an existing report as it was. With
 * an empty name, or when the runs section asks for cross validation, no check is made, so even a
 * missing folder passes. In a death test's child, with the program's signal handling installed, a
 * target that cannot be created ends the process by SIGABRT with the system's reason. Each fixture
 * test resets the input state as it ends.
 */
#include "driver/ReportCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/SignalCleanup.h"
#include "tests/support/InputText.h"
#include "tests/support/TempDir.h"

namespace {

// A problem with `runOptions` in its runs section and two event tables.
std::string problem(const std::string& runOptions) {
  return "attributes { a nominal { x, y } }\n"
         "runs { " + runOptions + " r { consequent = [a = x] } }\n"
         "events { x y }\ntevents { y }\n";
}

class ReportCheckTest : public ::testing::Test {
 protected:
  ~ReportCheckTest() override { resetInputState(); }
  TempDir dir_;
};

TEST_F(ReportCheckTest, CheckedOnceAsTheEventsBeginAndNothingLeft) {
  const std::string old = dir_.write("old.kyrn", "the old report\n");
  // One target that does not exist and one that does; the second must keep its contents after the
  // check.
  for (const std::string& name : {dir_.file("report.kyrn"), old}) {
    ReportCheck check(name);
    EXPECT_FALSE(check.checked());
    // The second table, read after the first, shows the check is not repeated.
    ASSERT_EQ(parseResult({problem(""), "x\n"}, &check), "accepted") << name;
    EXPECT_TRUE(check.checked()) << name;
    // Neither the report nor a temporary file lies beside the target.
    EXPECT_EQ(filesIn(dir_.path()), (std::vector<std::string>{"old.kyrn"})) << name;
    EXPECT_EQ(contentsOf(old), "the old report\n");
  }
}

TEST_F(ReportCheckTest, NothingCheckedWithoutANameOrUnderCrossValidation) {
  const struct {
    const char* name;
    const char* runOptions;
  } cases[] = {{"", ""}, {"missing/report.kyrn", "cross_validation = 2"}};
  for (const auto& c : cases) {
    const std::string name = *c.name == '\0' ? std::string() : dir_.file(c.name);
    ReportCheck check(name);
    ASSERT_EQ(parseResult({problem(c.runOptions)}, &check), "accepted") << c.runOptions;
    EXPECT_FALSE(check.checked()) << c.runOptions;
    EXPECT_TRUE(filesIn(dir_.path()).empty()) << c.runOptions;
  }
}

// Reads the problem with a check of the report file `name`, with the
// program's signal handling installed; exits with 0 when it is read.
void readWithCheck(const std::string& name) {
  installSignalCleanup();
  ReportCheck check(name);
  // Exit code 1 marks a problem that was not accepted; the death test expects SIGABRT from the
  // failed check instead.
  std::exit(parseResult({problem("")}, &check) == "accepted" ? 0 : 1);
}

TEST(ReportCheckDeathTest, TargetThatCannotBeCreatedEndsTheProcess) {
  TempDir dir;
  const std::string plain = dir.write("plain.kyrn", "a file\n");
  struct Case {
    std::string name;
    const char* reason;
  };
  std::vector<Case> cases = {
      {dir.file("no/such/folder/out.kyrn"), "No such file or directory"},
      {dir.path(), "Is a directory"},
      {plain + "/out.kyrn", "Not a directory"},
  };
  // The superuser writes any file.
  if (::geteuid() != 0) {
    ::chmod(plain.c_str(), 0444);
    cases.push_back({plain, "Permission denied"});
  }
  for (const Case& c : cases) {
    EXPECT_EXIT(readWithCheck(c.name), ::testing::KilledBySignal(SIGABRT),
                "^Cannot create file " + c.name + ". The disk may be full or write protect: " +
                    c.reason + "\n$");
  }
  // Only the original file is left: no failed check made a file, and the read-only one keeps its
  // text.
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"plain.kyrn"}));
  EXPECT_EQ(contentsOf(plain), "a file\n");
}

}  // namespace
