#include "driver/ReportFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

std::string contentsOf(const std::string& name) {
  std::ifstream in(name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReportFileTest, EmptyNameWritesToTheConsole) {
  std::ostringstream progress;
  std::ostringstream console;
  {
    ReportFile report("", progress, console);
    report.stream() << "report\n";
  }
  // The line ends right after "file ".
  EXPECT_EQ(progress.str(), "# Creating file \n");
  EXPECT_EQ(console.str(), "report\n");
}

TEST(ReportFileTest, NamedFileIsCreatedOrTruncated) {
  TempDir dir;
  const std::string name = dir.write("out.kyrn", "an older and longer report\n");
  std::ostringstream progress;
  std::ostringstream console;
  {
    ReportFile report(name, progress, console);
    report.stream() << "report\n";
  }
  EXPECT_EQ(progress.str(), "# Creating file " + name + "\n");
  EXPECT_EQ(console.str(), "");
  EXPECT_EQ(contentsOf(name), "report\n");
}

TEST(ReportFileDeathTest, FileThatCannotBeCreatedEndsTheProcess) {
  TempDir dir;
  const std::string name = dir.file("no/such/folder/out.kyrn");
  EXPECT_DEATH(
      {
        std::ostringstream progress;
        ReportFile report(name, progress);
        report.stream() << "never written";
      },
      "^Cannot create file " + name + "\\. The disk may be full or write protect\n$");
}

}  // namespace
