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
  warnNotReadBack(err, runs);
  return err.str();
}

std::string fileWarningFor(const std::string& name) {
  return "Warning: the report does not read back: the input language cannot restate the file "
         "name '" +
         name + "'\n";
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
      // A column that never varies: the input language asks two values of
      // a domain. Its values are looked at first.
      {"good, bad.\nage: continuous.\nconst: k.\n",
       "Warning: the report does not read back: the input language cannot restate the domain "
       "'const' of one value\n"},
      {"good, bad.\nconst: 0.5.\n", warningFor("0.5")},
      {"good, bad.\nb.x: continuous.\nconst: k.\n", warningFor("b.x")},
      {"good, bad.\nz.x: continuous.\nconst: k.\n",
       "Warning: the report does not read back: the input language cannot restate the domain "
       "'const' of one value\n"},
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

// The Description block restates the names of the files read inside its
// braces, one after the other: braces that do not pair across them close
// the block early or leave it open, and the warning names the file whose
// brace does so; braces that pair across names read back. It comes first
// in the report.
TEST(ReportReadBackTest, NamesTheFileNameWhoseBraceTheBlockDoesNotPair) {
  ASSERT_EQ(parseResult({"attributes { v nominal { x, y }  c nominal { p, q } }\n"
                         "runs { r { consequent = [c = p] } }\n"}),
            "accepted");
  const struct {
    const char* definition;
    const char* events;
    const char* testingEvents;
    std::string warning;
  } cases[] = {
      {"p.kyrn", "rows{1}.data", "", ""},
      {"p}.kyrn", "rows.data", "", fileWarningFor("p}.kyrn")},
      {"p.kyrn", "{rows.data", "", fileWarningFor("{rows.data")},
      {"p.kyrn", "rows}{.data", "", fileWarningFor("rows}{.data")},
      {"p.kyrn", "rows.data", "t}.test", fileWarningFor("t}.test")},
      {"p.kyrn", "rows.data", "{t.test", fileWarningFor("{t.test")},
      // Across the names.
      {"d{ef.kyrn", "r}ows.rows", "", ""},
      {"a{.kyrn", "b.data", "}c.test", ""},
      {"a}.kyrn", "{b.data", "", fileWarningFor("a}.kyrn")},
      {"a{.kyrn", "b{.data", "}c.test", fileWarningFor("a{.kyrn")},
      {"a{.kyrn", "}b}.data", "{c.test", fileWarningFor("}b}.data")},
  };
  for (const auto& c : cases) {
    definitionFileName = c.definition;
    eventsFileName = c.events;
    testingEventsFileName = c.testingEvents;
    EXPECT_EQ(warning(), c.warning)
        << c.definition << " " << c.events << " " << c.testingEvents;
  }
  definitionFileName.clear();
  eventsFileName.clear();
  testingEventsFileName.clear();
  resetInputState();
}

}  // namespace
