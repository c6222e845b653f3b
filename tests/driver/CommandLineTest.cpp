#include "driver/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/fileopen.h"

namespace {

CommandLine readArgs(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"kyrn"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return readCommandLine(static_cast<int>(argv.size()), argv.data());
}

using End = CommandLine::End;

// The arguments are read once, from left to right, up to the usage screen or
// an error of their own; no file is opened. (What the options set is pinned
// through the option globals in FileopenTest.)
TEST(CommandLineTest, WhatTheArgumentsName) {
  const struct {
    std::vector<std::string> args;
    End end;
    std::string error;
    std::string notice;
    std::vector<std::string> inputs;
    std::string report;
  } cases[] = {
      {{}, End::KUsage, "", "", {}, ""},
      // Nothing after the end is looked at.
      {{"-o", "a", "in.kyrn", "--help", "-o", "b", "more"}, End::KUsage, "", "", {"in.kyrn"}, "a"},
      {{"in.kyrn", "-o", "a", "-t", "-o", "b"}, End::KComplete, "", "", {"in.kyrn"}, "b"},
      // A value is taken whatever it looks like.
      {{"-o", "-r"}, End::KComplete, "", "", {}, "-r"},
      {{"in.kyrn", "-o"},
       End::KComplete,
       "",
       "No filename specified after -o.  Using default ky.out -o",
       {"in.kyrn"},
       "ky.out"},
      {{"-s", "0.3", "in.kyrn", "-s"},
       End::KComplete,
       "",
       "No ratio specified after -s.  Using default 0.5",
       {"in.kyrn"},
       ""},
      // Input files before a stem are read first; "-v" as the last argument
      // is one.
      {{"a", "-v", "3", "-F", "s", "-v"}, End::KError, "Error: Input files already opened", "",
       {"a", "s.kyrn", "s.data", "s.test"}, ""},
      {{"-f", "c", "-o", "r"}, End::KComplete, "", "", {"c.names", "c.data", "c.test"}, "r"},
      {{"-F", "s", "-F", "t"}, End::KError, "Error: Input files already opened", "",
       {"s.kyrn", "s.data", "s.test"}, ""},
      {{"a", "-o", "r", "-f"}, End::KError, "Error: You must specify an input file after -F", "",
       {"a"}, "r"},
      // An empty report name would send the report to standard output unsaid.
      {{"a", "-o", "", "b"}, End::KError, "Error: The report file name after -o is empty", "",
       {"a"}, ""},
  };
  splitRatio = 0.125;  // a ratio that no case gives
  for (const auto& c : cases) {
    const CommandLine line = readArgs(c.args);
    SCOPED_TRACE(c.args.size());
    EXPECT_EQ(line.end, c.end);
    EXPECT_EQ(line.complete(), c.end == End::KComplete);
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.notice, c.notice);
    EXPECT_EQ(line.inputNames(), c.inputs);
    EXPECT_EQ(line.reportName, c.report);
  }
  // Reading the arguments sets no option global.
  EXPECT_EQ(splitRatio, 0.125);
  splitRatio = 0.0;
}

TEST(CommandLineTest, OptionsAndTheirValues) {
  CommandLine line = readArgs({"-r", "-t", "-nt", "-events", "-s", "0.25", "-v", "12x", "f"});
  EXPECT_TRUE(line.seedFromClock);
  EXPECT_TRUE(line.testOnly);
  EXPECT_TRUE(line.noTest);
  EXPECT_TRUE(line.showEvents);
  EXPECT_EQ(line.splitRatio, 0.25);
  EXPECT_TRUE(line.vGiven);
  EXPECT_EQ(line.vValue, 12);
  EXPECT_EQ(line.inputFiles, std::vector<std::string>{"f"});
  line = readArgs({"f"});
  EXPECT_FALSE(line.seedFromClock || line.testOnly || line.noTest || line.showEvents ||
               line.vGiven);
  EXPECT_EQ(line.splitRatio, 0.0);
}

}  // namespace
