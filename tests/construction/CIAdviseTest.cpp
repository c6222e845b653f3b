#include "construction/CIAdvise.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "construction/CIBasic.h"
#include "learner/KyRun.h"
#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/TempDir.h"

namespace {

TEST(CIAdviseTest, RequestDefaultsAndCopies) {
  const CIAdviseElement request;
  EXPECT_EQ(request.attribute1_, "");
  EXPECT_EQ(request.attribute2_, "");
  EXPECT_EQ(request.power_, 1);
  EXPECT_EQ(request.trials_, 2);
  EXPECT_EQ(request.cost_, 1);
  EXPECT_EQ(request.epsilon_, 0.5);

  std::list<CIAdviseElement> requests(2);
  requests.front().attribute1_ = "a";
  requests.back().power_ = 3;
  const CIAdvise method(requests);
  requests.clear();
  std::unique_ptr<CIMethod> copy(method.clone());
  const CIAdvise* advise = dynamic_cast<const CIAdvise*>(copy.get());
  ASSERT_NE(advise, nullptr);
  ASSERT_EQ(advise->getElements().size(), 2u);
  EXPECT_EQ(advise->getElements().front().attribute1_, "a");
  EXPECT_EQ(advise->getElements().back().power_, 3);
}

CIAdviseElement request(const std::string& x, const std::string& y, int power, int trials) {
  CIAdviseElement element;
  element.attribute1_ = x;
  element.attribute2_ = y;
  element.power_ = power;
  element.trials_ = trials;
  return element;
}

// A run over the continuous x and y, the nominal c and the class cls, with
// the positive events of the given rows.
struct AdviceProblem {
  AdviceProblem() {
    builder_.continuous("x");
    builder_.continuous("y");
    builder_.nominal("c", {"p", "q"});
    builder_.nominal("cls", {"yes", "no"});
    run_.name_ = "r";
  }

  // The run pass of the run's CI holding one advice of `requests` on
  // `rows`: its result, its standard output in `out`.
  bool advise(const std::list<CIAdviseElement>& requests,
              const std::vector<std::string>& rows, std::string& out) {
    run_.ci_.add(CIAdvise(requests));
    EventSet positives = builder_.events(rows);
    EventSet negatives;
    ::testing::internal::CaptureStdout();
    const bool result = run_.ci_.createAttributes(builder_.layout(), run_, positives, negatives);
    out = ::testing::internal::GetCapturedStdout();
    return result;
  }

  ProblemBuilder builder_;
  KyRun run_;
};

const char kComparingAll[] =
    "Comparing x with u v\nComparing y with u v\nComparing c with u v\nComparing cls with u v\n";

TEST(CIAdviseTest, UnmatchedNamesCompareEveryAttributeAndRefuse) {
  AdviceProblem problem;
  std::string out;
  setRandomSeed(4);
  EXPECT_FALSE(problem.advise({request("u", "v", 1, 3)}, {"1, 2, p, yes"}, out));
  EXPECT_EQ(out, std::string("# -- CI: Creating new attributes\nIN ADVICE\n") + kComparingAll +
                     "# -- Done\n");
  EXPECT_EQ(problem.run_.ci_.size(), 1u);

  // The same attribute named twice only becomes the first.
  AdviceProblem twice;
  EXPECT_FALSE(twice.advise({request("y", "Y", 0, 1)}, {"1, 2, p, yes"}, out));
  EXPECT_EQ(out,
            "# -- CI: Creating new attributes\nIN ADVICE\nComparing x with y Y\n"
            "Comparing y with y Y\nComparing c with y Y\nComparing cls with y Y\n# -- Done\n");

  // A request after one without fits still stops the method: nothing added.
  AdviceProblem later;
  EXPECT_FALSE(later.advise({request("y", "x", 1, 0), request("u", "v", 1, 1)}, {}, out));
  EXPECT_EQ(out, std::string("# -- CI: Creating new attributes\nIN ADVICE\n"
                             "Comparing x with y x\nComparing y with y x\nTRIALS 0\nPOWER 1\n") +
                     kComparingAll + "# -- Done\n");
  EXPECT_EQ(later.run_.ci_.size(), 1u);
  // Advice draws nothing here, also after an unmatched name.
  const unsigned next = randomDraw();
  setRandomSeed(4);
  EXPECT_EQ(next, randomDraw());
}

TEST(CIAdviseTest, WithoutFitsAnEmptyExpressionMethodJoinsTheRunsConstruction) {
  AdviceProblem problem;
  std::string out;
  // With no fit nothing is checked: c holds no number, there are no
  // positive events and the power is negative.
  EXPECT_TRUE(problem.advise({request("Y", "x", 1, 0), request("c", "X", -1, 0)}, {}, out));
  EXPECT_EQ(out,
            "# -- CI: Creating new attributes\nIN ADVICE\n"
            "Comparing x with Y x\nComparing y with Y x\nTRIALS 0\nPOWER 1\n"
            "Comparing x with c X\nComparing y with c X\nComparing c with c X\n"
            "TRIALS 0\nPOWER 4294967295\n# -- Done\n"
            // The added method is visited by the same pass.
            "# -- CI: Creating new attributes\n# -- Done\n");
  ASSERT_EQ(problem.run_.ci_.size(), 2u);
  const CIBasic* basic = dynamic_cast<const CIBasic*>(problem.run_.ci_.back());
  ASSERT_NE(basic, nullptr);
  EXPECT_TRUE(basic->getDefinitions().empty());
  EXPECT_TRUE(basic->getAttributes().empty());

  // Advice prints nothing into the report; at group level it refuses.
  std::ostringstream report;
  const CIAdvise advise({request("x", "y", 1, 0)});
  advise.printDomains(report);
  advise.printAttributes(report);
  EXPECT_EQ(report.str(), "");
  KyRuns runs;
  EventSet events;
  CIAdvise group({request("x", "y", 1, 0)});
  EXPECT_FALSE(group.createAttributes(problem.builder_.layout(), runs, events));
}

TEST(CIAdviseTest, RequestsThatCannotFitAreRefusedBeforeTheirFirstTrial) {
  struct Case {
    CIAdviseElement element;
    std::vector<std::string> rows;
    std::string lines;  // after "IN ADVICE"
  };
  const std::vector<Case> cases = {
      {request("x", "y", 2, 1), {"1, 2, p, yes", "2, 3, q, yes"},
       "Comparing x with x y\nComparing y with x y\nTRIALS 1\nPOWER 2\n"
       "# -- CI: advise x y refused: fewer than 3 positive events\n"},
      {request("x", "y", 0, 3), {},
       "Comparing x with x y\nComparing y with x y\nTRIALS 3\nPOWER 0\n"
       "# -- CI: advise x y refused: fewer than 1 positive events\n"},
      {request("x", "y", -1, 1), {"1, 2, p, yes"},
       "Comparing x with x y\nComparing y with x y\nTRIALS 1\nPOWER 4294967295\n"
       "# -- CI: advise x y refused: power below 0\n"},
      {request("x", "c", 0, 1), {"1, 2, p, yes"},
       "Comparing x with x c\nComparing y with x c\nComparing c with x c\nTRIALS 1\nPOWER 0\n"
       "# -- CI: advise x c refused: c has no numeric value\n"},
      {request("cls", "y", 0, -1), {"1, 2, p, yes"},
       "Comparing x with cls y\nComparing y with cls y\nComparing c with cls y\n"
       "Comparing cls with cls y\nTRIALS 4294967295\nPOWER 0\n"
       "# -- CI: advise cls y refused: cls has no numeric value\n"},
  };
  for (const Case& c : cases) {
    AdviceProblem problem;
    std::string out;
    setRandomSeed(9);
    EXPECT_FALSE(problem.advise({c.element}, c.rows, out));
    EXPECT_EQ(out, "# -- CI: Creating new attributes\nIN ADVICE\n" + c.lines + "# -- Done\n");
    EXPECT_EQ(problem.run_.ci_.size(), 1u);
    const unsigned next = randomDraw();
    setRandomSeed(9);
    EXPECT_EQ(next, randomDraw());
  }
}

// Writes the generator's next draw on standard error at quick_exit.
void printNextDraw() { std::cerr << "next draw " << randomDraw() << std::endl; }

// The standard output of a run pass that ends the program with status 1
// in the solver, the seed set to `seed` first; the next draw at exit must be
// `nextDraw`.
std::string fitOutput(AdviceProblem& problem, const CIAdviseElement& element,
                      const std::vector<std::string>& rows, unsigned seed, unsigned nextDraw) {
  TempDir dir;
  const std::string output = dir.file("stdout");
  problem.run_.ci_.add(CIAdvise({element}));
  EventSet positives = problem.builder_.events(rows);
  EventSet negatives;
  EXPECT_EXIT(
      {
        if (std::freopen(output.c_str(), "w", stdout) == nullptr) std::abort();
        std::at_quick_exit(printNextDraw);
        setRandomSeed(seed);
        problem.run_.ci_.createAttributes(problem.builder_.layout(), problem.run_, positives,
                                          negatives);
      },
      ::testing::ExitedWithCode(1), "next draw " + std::to_string(nextDraw) + "\n");
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CIAdviseTest, AFitPrintsItsSystemAndEndsTheProgram) {
  // Exactly power + 1 positive events: the window is all of them and
  // nothing is drawn. A[i][j] = y_i^j, b[i] = x_i.
  AdviceProblem whole;
  setRandomSeed(12);
  const unsigned first = randomDraw();
  EXPECT_EQ(fitOutput(whole, request("X", "y", 2, 5),
                      {"1, 2, p, yes", "-4, 0.5, q, yes", "0.1, 3, p, yes"}, 12, first),
            "# -- CI: Creating new attributes\nIN ADVICE\n"
            "Comparing x with X y\nComparing y with X y\nTRIALS 5\nPOWER 2\n"
            "Matrix A\n1\t2\t4\t\n1\t0.5\t0.25\t\n1\t3\t9\t\n"
            "Vector b\n1\t-4\t0.10000000149\t\n"
            "LAPACK DISABLED DO NOT uSE ADVISE IN KYRN\n");

  // More positive events: the window starts at randomBelow(P - power - 1),
  // one draw, so the last event is in no window. Power 0 is the 1 x 1
  // system of one event.
  AdviceProblem window;
  setRandomSeed(30);
  const unsigned start = randomBelow(3);
  const unsigned next = randomDraw();
  const std::vector<std::string> rows = {"10, 1, p, yes", "11, 1, p, yes", "12, 1, p, yes",
                                         "13, 1, p, yes"};
  EXPECT_EQ(fitOutput(window, request("x", "y", 0, 1), rows, 30, next),
            "# -- CI: Creating new attributes\nIN ADVICE\n"
            "Comparing x with x y\nComparing y with x y\nTRIALS 1\nPOWER 0\n"
            "Matrix A\n1\t\nVector b\n" + std::to_string(10 + start) + "\t\n"
            "LAPACK DISABLED DO NOT uSE ADVISE IN KYRN\n");
}

}  // namespace
