/*
 * Tests CI, which stores a clone of each added CIMethod and runs every creation pass and every
 * apply over its methods in order. Each pass keeps going after a method fails, and each creation
 * pass prints a pair of framing lines per method. FakeMethod logs every call as "<tag>:<event>"
 * into a shared Log and keeps a shared count of its live copies, so a test can see the order of
 * calls and every clone being made or deleted. The copy tests check that CI copies and assignments
 * are deep and that each CI deletes only its own methods.
 */
#include "construction/CI.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "representation/EventSet.h"

namespace {

// What the fake methods did, in order: "<tag>:<event>" entries.
typedef std::vector<std::string> Log;

// A method that logs its calls and answers `result`; it counts the live
// copies of itself so tests can see clones being made and deleted.
class FakeMethod : public CIMethod {
 public:
  // The constructor, the copy constructor and the destructor all update *live_, so it always
  // equals the number of FakeMethod objects alive. For example, one local method added twice to a
  // CI gives 3.
  FakeMethod(std::string tag, Log* log, int* live, bool result = true)
      : tag_(std::move(tag)), log_(log), live_(live), result_(result) {
    ++*live_;
  }
  FakeMethod(const FakeMethod& other) : CIMethod(other), tag_(other.tag_), log_(other.log_),
      live_(other.live_), result_(other.result_), appendTo_(other.appendTo_) {
    ++*live_;
  }
  ~FakeMethod() override { --*live_; }

  CIMethod* clone() const override { return new FakeMethod(*this); }
  bool apply(EventSet&) override { return record("apply"); }
  bool createAttributes(SelectorPositions*, KyRuns&, EventSet&) override {
    return record("group");
  }
  bool createAttributes(SelectorPositions*, KyRun& run, EventSet&, EventSet&) override {
    // Appends a method to the run's own CI while that CI is being walked.
    if (appendTo_) {
      // The flag is cleared before the add, so this method appends only once. The added method
      // starts with the flag false, so the walk ends.
      appendTo_ = false;
      run.ci_.add(FakeMethod(tag_ + "+", log_, live_));
    }
    return record("run");
  }

  std::string tag() const { return tag_; }
  void appendDuringRunPass() { appendTo_ = true; }

 private:
  // Every override goes through here, so each answers the result given to the constructor,
  // whatever the call.
  bool record(const std::string& event) {
    log_->push_back(tag_ + ":" + event);
    return result_;
  }

  std::string tag_;
  Log* log_;
  int* live_;
  bool result_;
  bool appendTo_ = false;
};

// A method that keeps the default operations.
class PlainMethod : public CIMethod {
 public:
  CIMethod* clone() const override { return new PlainMethod(*this); }
};

// Casts without a check, so it may only be used on CIs that hold FakeMethods alone.
std::vector<std::string> tags(const CI& ci) {
  std::vector<std::string> result;
  for (const CIMethod* method : ci) result.push_back(static_cast<const FakeMethod*>(method)->tag());
  return result;
}

class CITest : public ::testing::Test {
 protected:
  // Returns a temporary. The live counts in the copy test show that add keeps a clone of it, not
  // the temporary itself.
  FakeMethod method(const std::string& tag, bool result = true) {
    return FakeMethod(tag, &log_, &live_, result);
  }

  Log log_;
  int live_ = 0;
  EventSet events_;
  KyRuns runs_;
  KyRun run_;
};

TEST_F(CITest, EmptyCIDoesNothing) {
  CI ci;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ci.createAttributes(nullptr, runs_, events_));
  EXPECT_TRUE(ci.createAttributes(nullptr, run_, events_, events_));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(ci.apply(events_));
  std::ostringstream report;
  ci.printDomains(report);
  ci.printAttributes(report);
  EXPECT_EQ(report.str(), "");
  EXPECT_TRUE(ci.empty());
}

// Method a answers false, so each pass answers false. The log still shows b running after a, pass
// by pass and in order.
TEST_F(CITest, CreationPassesPrintAroundEveryMethodAndGoOnAfterFailure) {
  CI ci;
  EXPECT_TRUE(ci.add(method("a", false)));
  EXPECT_TRUE(ci.add(method("b")));
  EXPECT_FALSE(ci.empty());

  testing::internal::CaptureStdout();
  EXPECT_FALSE(ci.createAttributes(nullptr, runs_, events_));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "# -- CI: Creating new attributes\n# -- Done\n"
            "# -- CI: Creating new attributes\n# -- Done\n");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ci.createAttributes(nullptr, run_, events_, events_));
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(ci.apply(events_));
  EXPECT_EQ(log_, (Log{"a:group", "b:group", "a:run", "b:run", "a:apply", "b:apply"}));

  CI good;
  good.add(method("c"));
  EXPECT_TRUE(good.apply(events_));
}

// The method appended while run_.ci_ is being walked is visited in the same pass: a+ is logged,
// and a second pair of framing lines is printed.
TEST_F(CITest, MethodAppendedDuringAPassIsVisitedByIt) {
  FakeMethod appender = method("a");
  appender.appendDuringRunPass();
  run_.ci_.add(appender);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(run_.ci_.createAttributes(nullptr, run_, events_, events_));
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log_, (Log{"a:run", "a+:run"}));
  EXPECT_EQ(printed,
            "# -- CI: Creating new attributes\n# -- Done\n"
            "# -- CI: Creating new attributes\n# -- Done\n");
}

// PlainMethod keeps the base defaults: its printers write the warning line, and its apply and
// creation passes answer false.
TEST_F(CITest, DefaultPrintsWarnIntoTheReport) {
  CI ci;
  ci.add(PlainMethod());
  std::ostringstream report;
  ci.printDomains(report);
  ci.printAttributes(report);
  EXPECT_EQ(report.str(),
            "#You should not call directly this function\n"
            "#You should not call directly this function\n");
  EXPECT_FALSE(ci.apply(events_));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ci.createAttributes(nullptr, runs_, events_));
  EXPECT_FALSE(ci.createAttributes(nullptr, run_, events_, events_));
  testing::internal::GetCapturedStdout();
}

// Live count trace: a plus two clones is 3. The copy's two clones make 5. When the copy goes out
// of scope it deletes its a, a and b, leaving 3. After ci = other, ci holds a clone of c and has
// deleted its two a's: a, other's c and ci's c make 3. Then clear leaves 2.
TEST_F(CITest, CopiesAreDeepAndOwnTheirMethods) {
  {
    const FakeMethod a = method("a");
    CI ci;
    ci.add(a);
    ci.add(a);  // two independent clones
    EXPECT_EQ(live_, 3);
    EXPECT_EQ(ci.size(), 2u);
    EXPECT_NE(ci.front(), ci.back());
    {
      CI copy(ci);
      EXPECT_EQ(live_, 5);
      copy.add(method("b"));
      EXPECT_EQ(tags(copy), (std::vector<std::string>{"a", "a", "b"}));
      EXPECT_EQ(tags(ci), (std::vector<std::string>{"a", "a"}));
      EXPECT_NE(copy.front(), ci.front());
    }
    EXPECT_EQ(live_, 3);  // the copy deleted its own methods only
    EXPECT_EQ(tags(ci), (std::vector<std::string>{"a", "a"}));

    const CIMethod* first = ci.front();
    const CI& alias = ci;
    ci = alias;
    EXPECT_EQ(ci.front(), first);  // self-assignment keeps the methods

    CI other;
    other.add(method("c"));
    ci = other;  // the old methods are deleted
    EXPECT_EQ(live_, 3);
    EXPECT_EQ(tags(ci), (std::vector<std::string>{"c"}));
    ci.clear();
    EXPECT_TRUE(ci.empty());
    EXPECT_EQ(live_, 2);
  }
  EXPECT_EQ(live_, 0);
}

TEST(CIRevisionTest, IdentifiesTheModule) {
  // rfind at position 0 only matches at the start, so this checks that the id begins with the
  // prefix.
  EXPECT_EQ(ciRevisionId().rfind("$Id: CI.cpp,v ", 0), 0u);
}

}  // namespace
