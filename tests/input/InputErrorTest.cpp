/*
 * Checks how input failures are raised and reported: yyerror and scannerFailure throw an
 * InputFailure carrying a message, an exit code and an output channel, and reportInputFailure
 * prints that message on the matching stream and returns the code. raisedBy runs each throwing
 * call and hands back the caught failure so the tests can inspect it.
 */
#include "input/InputError.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "input/Scanner.h"
#include "tests/support/InputText.h"

namespace {

// Captureless lambdas convert to this function pointer; an exception of any other type is not
// caught here and leaves the test.
InputFailure raisedBy(void (*raise)()) {
  try {
    raise();
  } catch (const InputFailure& failure) {
    return failure;
  }
  // Reached only when raise returns normally; ADD_FAILURE marks the test failed without stopping
  // it, so a value must still be returned.
  ADD_FAILURE() << "nothing was thrown";
  return InputFailure(0, FAILURE_SILENT, "");
}

TEST(InputErrorTest, YyerrorNamesTheCurrentLine) {
  // lineNumber is global, so the state is reset before it is set here and again at the end,
  // leaving later tests a reset line count.
  resetInputState();
  lineNumber = 17;
  InputFailure failure = raisedBy([] { yyerror("colour domain was already defined"); });
  EXPECT_STREQ(failure.what(), "Error at line 17 : colour domain was already defined");
  EXPECT_EQ(failure.exitCode(), 1);
  EXPECT_EQ(failure.channel(), FAILURE_STDOUT);

  lineNumber = 1;
  EXPECT_STREQ(raisedBy([] { yyerror(""); }).what(), "Error at line 1 : ");
  // A message is printed as it is: "%" is no format directive here.
  EXPECT_STREQ(raisedBy([] { yyerror(std::string("100%s %n")); }).what(),
               "Error at line 1 : 100%s %n");
  resetInputState();
}

TEST(InputErrorTest, ReportPrintsOnTheFailuresChannelAndGivesItsExitCode) {
  struct Case {
    InputFailure failure;
    std::string out;
    std::string err;
  } cases[] = {
      {InputFailure(1, FAILURE_STDOUT, "Error at line 3 : parse error"),
       "Error at line 3 : parse error\n", ""},
      {InputFailure(2, FAILURE_STDERR, "input in flex scanner failed"), "",
       "input in flex scanner failed\n"},
      {InputFailure(1, FAILURE_SILENT, ""), "", ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    // In the silent case nothing may reach either stream, yet its exit code of 1 is still
    // returned.
    EXPECT_EQ(reportInputFailure(c.failure, out, err), c.failure.exitCode());
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

TEST(InputErrorTest, ScannerFailures) {
  InputFailure failure =
      raisedBy([] { scannerFailure("out of dynamic memory in yy_create_buffer()"); });
  EXPECT_STREQ(failure.what(), "out of dynamic memory in yy_create_buffer()");
  EXPECT_EQ(failure.exitCode(), 2);
  EXPECT_EQ(failure.channel(), FAILURE_STDERR);
}

}  // namespace
