// Running tests: Tests::runAll and Test::run.
#include <gtest/gtest.h>

#include <ctime>
#include <sstream>
#include <string>

#include "learner/KyRun.h"
#include "testing/Tests.h"
#include "tests/support/ProblemBuilder.h"

namespace {

class TestDriverTest : public ::testing::Test {
 protected:
  TestDriverTest() {
    color_ = b_.nominal("color", {"red", "green", "blue"});
    b_.continuous("x");
    b_.nominal("cls", {"a", "b"});
    runs_["A"] = b_.run("[cls=a]", "A");
    runs_["A"].cover_ = b_.rules({"[color=red]"});
    runs_["B"] = b_.run("[cls=b]", "B");
    events_ = b_.events({"red, 1, a", "blue, 1, b", "green, 1, b"});
  }

  ProblemBuilder b_;
  Attribute* color_;
  KyRuns runs_;
  EventSet events_;
};

TEST_F(TestDriverTest, RunAllRunsAndReportsInNameOrder) {
  Tests tests;
  for (const char* name : {"b", "a", "B"}) tests[name] = ::Test(name);
  tests["a"].getRuns() = {"A"};
  tests["b"].getRuns() = {"B"};
  tests["B"].getRuns() = {"A", "B"};
  std::ostringstream out;
  testing::internal::CaptureStdout();
  tests.runAll(events_, runs_, out, events_);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed,
            "# -- Testing: B\n#-- end testing\n"
            "# -- Testing: a\n#-- end testing\n"
            "# -- Testing: b\n#-- end testing\n");
  // Every report is followed by one more end of line; the results stay in
  // the table.
  const std::string text = out.str();
  const size_t both = text.find("\nClass0 = A\nClass1 = B\n\n");
  const size_t a = text.find("\nClass0 = A\n\n");
  const size_t b = text.find("\nClass0 = B\n\n");
  ASSERT_NE(both, std::string::npos);
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_LT(both, a);
  EXPECT_LT(a, b);
  EXPECT_EQ(text.substr(text.size() - 23), "of User (Total) time \n\n");
  EXPECT_EQ(tests["a"].totalEvents, 3u);
  EXPECT_EQ(tests["B"].classLabels.size(), 3u);
}

TEST_F(TestDriverTest, EmptyCoversTakeTheInputHypotheses) {
  runs_["A"].input_hypotheses_ = b_.rules({"[color=green]"});  // A keeps its cover
  runs_["B"].input_hypotheses_ = b_.rules({"[color=blue]", "[color=green]"});
  runs_["unused"] = b_.run("[color=blue]", "unused");  // not a run of the test
  runs_["unused"].input_hypotheses_ = b_.rules({"[x=0..1]"});
  ::Test test;
  test.getRuns() = {"A", "B"};
  test.run(events_, runs_, events_);
  ASSERT_EQ(runs_["A"].cover_.size(), 1u);
  EXPECT_EQ(runs_["A"].cover_.front(), b_.rule("[color=red]"));
  ASSERT_EQ(runs_["B"].cover_.size(), 2u);
  EXPECT_EQ(runs_["B"].cover_.front(), b_.rule("[color=blue]"));
  EXPECT_EQ(runs_["unused"].cover_.size(), 1u);
  // The hypotheses classify: every event gets its class.
  EXPECT_EQ(test.correctSingle, 3u);
}

TEST_F(TestDriverTest, MethodsDispatch) {
  struct Case {
    TestMethod method;
    bool episodeEngine;  // the opal_p method has an engine of its own
  };
  const Case cases[] = {
      {TEST_GAUGE, false}, {TEST_OPAL, false}, {TEST_OPAL_B, false}, {9, false},
      {TEST_OPAL_P, true},
  };
  for (const Case& c : cases) {
    ::Test test;
    test.setMethod(c.method);
    test.totalEvents = 99;
    test.cpuSeconds = test.wallSeconds = 7;
    testing::internal::CaptureStdout();
    const std::time_t before = std::time(nullptr);
    test.run(events_, runs_, events_);
    const std::time_t after = std::time(nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(test.totalEvents, 3u) << int(c.method);
    // Only the opal_p engine prints its episodes and leaves the single
    // event classifications at 0.
    EXPECT_EQ(printed, c.episodeEngine ? "Episode0 \t1/1 (1) \t\n" : "") << int(c.method);
    EXPECT_EQ(test.singleClassifications == 0, c.episodeEngine) << int(c.method);
    // A short test takes 0 seconds of processor time, and of wall time no
    // more whole seconds than the clock moved on around it (1 where it
    // passed a second's turn): the old figure is replaced.
    EXPECT_EQ(test.cpuSeconds, 0);
    EXPECT_GE(test.wallSeconds, 0);
    EXPECT_LE(test.wallSeconds, static_cast<int32_t>(std::difftime(after, before)));
  }
}

TEST_F(TestDriverTest, IgnoreEventsAreBroughtToTheLayoutOfTheEvents) {
  // An ignore rule made on a layout that holds only the color.
  SelectorPositions narrow;
  ASSERT_TRUE(narrow.add(color_));
  Rule green;
  green.getComplex().setSelectorPositions(&narrow);
  ASSERT_TRUE(green.getComplex().clearSelector(color_));
  green.getComplex().getBits().setBit(narrow.at(color_).firstBit + 1);
  ::Test test;
  test.getIgnoreEvents().push_back(green);
  test.run(events_, runs_, events_);
  EXPECT_EQ(test.getIgnoreEvents().front().getComplex().getSelectorPositions(), b_.layout());
  EXPECT_EQ(test.totalEvents, 2u);  // the green event is left out
}

TEST_F(TestDriverTest, NoEventsLeaveTheResultsAndTheIgnoreRules) {
  ::Test test;
  test.getIgnoreEvents() = b_.rules({"[color=green]"});
  test.totalEvents = 4;
  test.cpuSeconds = 5;
  EventSet none;
  test.run(none, runs_, none);
  EXPECT_EQ(test.totalEvents, 4u);
  EXPECT_EQ(test.cpuSeconds, 0);
  EXPECT_EQ(test.getIgnoreEvents().size(), 1u);
}

}  // namespace
