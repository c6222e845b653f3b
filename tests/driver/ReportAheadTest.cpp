#include "driver/ReportAhead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/InputText.h"
#include "tests/support/TempDir.h"

namespace {

// A problem with `runOptions` in its runs section and two event tables.
std::string problem(const std::string& runOptions) {
  return "attributes { a nominal { x, y } }\n"
         "runs { " + runOptions + " r { consequent = [a = x] } }\n"
         "events { x y }\ntevents { y }\n";
}


class ReportAheadTest : public ::testing::Test {
 protected:
  ~ReportAheadTest() override { resetInputState(); }
  TempDir dir_;
};

TEST_F(ReportAheadTest, MadeOnceAsTheEventsBegin) {
  {
    const ReportAhead ahead(dir_.file("report.kyrn"));
    EXPECT_EQ(ahead.file(), nullptr);
    ASSERT_EQ(parseResult({problem("")}), "accepted");
    ReportFile* made = ahead.file();
    ASSERT_NE(made, nullptr);
    // Its temporary file; the report itself comes when it is written whole.
    EXPECT_EQ(filesIn(dir_.path()).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("report.kyrn")));
    // Later tables keep the file made.
    ASSERT_EQ(parseResult({problem(""), "x\n"}), "accepted");
    EXPECT_EQ(ahead.file(), made);
    EXPECT_EQ(filesIn(dir_.path()).size(), 1u);
  }
  // A report not completed leaves nothing behind.
  EXPECT_EQ(filesIn(dir_.path()).size(), 0u);
}

TEST_F(ReportAheadTest, NothingMadeWithoutANameOrUnderCrossValidation) {
  const struct {
    const char* name;
    const char* runOptions;
  } cases[] = {{"", ""}, {"report.kyrn", "cross_validation = 2"}};
  for (const auto& c : cases) {
    const std::string name = *c.name == '\0' ? std::string() : dir_.file(c.name);
    const ReportAhead ahead(name);
    ASSERT_EQ(parseResult({problem(c.runOptions)}), "accepted") << c.runOptions;
    EXPECT_EQ(ahead.file(), nullptr) << c.runOptions;
    EXPECT_EQ(filesIn(dir_.path()).size(), 0u) << c.runOptions;
  }
}

}  // namespace
