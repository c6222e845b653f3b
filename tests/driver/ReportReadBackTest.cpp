#include "driver/ReportReadBack.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "driver/fileopen.h"
#include "input/ProblemStore.h"
#include "tests/support/InputText.h"
#include "tests/support/TempDir.h"

namespace {

std::string warning() {
  std::ostringstream err;
  warnNameNotReadBack(err, runs);
  return err.str();
}

std::string warningFor(const std::string& name) {
  return "Warning: the report does not read back: the input language cannot restate the name '" +
         name + "'\n";
}

// A C4.5 problem whose names the input language cannot restate gets one
// line naming the first of them as the report writes them: the domains in
// name order, each with its values, then the attributes, then the runs.
TEST(ReportReadBackTest, NamesTheFirstNameThatDoesNotReadBack) {
  TempDir dir;
  struct Case {
    const char* names;
    std::string warning;
  } cases[] = {
      {"good, bad.\nage: continuous.\nkind: x, y, 1, 2.500000.\n", ""},
      {"a, b.\nSepal.Width: continuous.\nPetal.Length: continuous.\n",
       warningFor("Petal.Length")},
      {"good, bad.\nkind: x, 0.5, events.\n", warningFor("0.5")},
      {">50K, <=50K.\nage: continuous.\n", warningFor(">50K")},
      {"good, bad.\ncost: continuous.\nage.x: continuous.\n", warningFor("age.x")},
      // Each value reads back; the run named after one does not.
      {"1, 2.500000.\nage: continuous.\n", warningFor("class_2.500000")},
  };
  for (const Case& c : cases) {
    resetInputState();
    std::ostringstream out;
    readC45Names(dir.write("t.names", c.names).c_str(), out);
    EXPECT_EQ(warning(), c.warning) << c.names;
  }
  // The input language's own names always read back.
  ASSERT_EQ(parseResult({"attributes { v nominal { x, 1, 2.5, -0.0 }  c nominal { p, q } }\n"
                         "runs { r { consequent = [c = p] } }\n"}),
            "accepted");
  EXPECT_EQ(warning(), "");
  resetInputState();
}

}  // namespace
