#include "input/ConstructionActions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "construction/CIAdvise.h"
#include "construction/CIBasic.h"
#include "construction/CICountingAttributeAuto.h"
#include "construction/CICountingAttributeGA.h"
#include "input/ProblemStore.h"
#include "tests/support/InputText.h"

namespace {

// d and e share the domain d, so counting attributes count them.
const char kAttributes[] =
    "attributes { class nominal { a, b } a continuous b continuous c integer\n"
    "  colour nominal { red, green } d nominal { v, w } e d }\n";

// A problem whose runs section opens with `groupOptions` (line 5) and whose
// run r has `runOptions` (line 7). An action that must see the next token
// first reports the line of that token.
std::string problem(const std::string& groupOptions, const std::string& runOptions = "") {
  return std::string(kAttributes) + "runs {\n output = class\n" + groupOptions +
         "\n r { consequent = [class = a]\n" + runOptions + "\n}\n}\n";
}

// The elements of definition `name` in the CIBasic of ci.
std::string definitionOf(const CI& ci, const std::string& name) {
  for (const CIMethod* method : ci) {
    const CIBasic* basic = dynamic_cast<const CIBasic*>(method);
    if (basic == nullptr) continue;
    auto found = basic->getDefinitions().find(name);
    if (found == basic->getDefinitions().end()) continue;
    std::ostringstream out;
    out << found->second;
    return out.str();
  }
  return "(none)";
}

// The advice requests of the CIAdvise of ci as
// "first second power trials cost epsilon" lines.
std::vector<std::string> adviceOf(const CI& ci) {
  std::vector<std::string> requests;
  for (const CIMethod* method : ci) {
    const CIAdvise* advise = dynamic_cast<const CIAdvise*>(method);
    if (advise == nullptr) continue;
    for (const CIAdviseElement& e : advise->getElements()) {
      std::ostringstream out;
      out << e.attribute1_ << " " << e.attribute2_ << " " << e.power_ << " " << e.trials_ << " "
          << e.cost_ << " " << e.epsilon_;
      requests.push_back(out.str());
    }
  }
  return requests;
}

class ConstructionActionsTest : public ::testing::Test {
 protected:
  void TearDown() override { resetInputState(); }
};

TEST_F(ConstructionActionsTest, ExpressionsInPostfixOrder) {
  struct Case {
    std::string expression;
    std::string elements;
  } cases[] = {
      {"a - b - c", "a, b, -, c, -, "},
      {"a * b ^ c", "a, b, c, ^, *, "},
      {"-a ^ 2", "a, -, 2, ^, "},
      {"a ^ -b", "a, b, -, ^, "},
      {"2 ^ 3 ^ 2", "2, 3, ^, 2, ^, "},
      {"(a + 2) * max(b, c)", "a, 2, +, b, c, max, *, "},
      {"MAX(a, b) / Avg(a, 1.5) + min(a, b)", "a, b, max, a, 1.5, avg, /, a, b, min, +, "},
      {"abs(a) + sin(b) + cos(c) + TAN(a)", "a, abs, b, sin, +, c, cos, +, a, tan, +, "},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(parseResult({problem("define r = " + c.expression)}), "accepted") << c.expression;
    EXPECT_EQ(definitionOf(runs.ci_, "r"), c.elements) << c.expression;
  }
}

TEST_F(ConstructionActionsTest, DefinitionIsEchoed) {
  testing::internal::CaptureStdout();
  const std::string result = parseResult({problem("define r = a - b - c", "define q = a")});
  const std::string echoed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, "accepted");
  EXPECT_EQ(echoed,
            "# DEFINITION OF CI ATTR: r = a, b, -, c, -, \n"
            "# DEFINITION OF CI ATTR: q = a, \n");
}

TEST_F(ConstructionActionsTest, OptionBracketsAddCostAndEpsilon) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(parseResult({problem("define r [ cost = 3 ] = a * 2\n"
                                 "define s = a * 2\n"
                                 "define t [ epsilon = 2 chimerge 4 ] = c")}),
            "accepted");
  // The echo leaves the cost and epsilon out.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "# DEFINITION OF CI ATTR: r = a, 2, *, \n"
            "# DEFINITION OF CI ATTR: s = a, 2, *, \n"
            "# DEFINITION OF CI ATTR: t = c, \n");
  EXPECT_EQ(definitionOf(runs.ci_, "r"), "a, 2, *, cost = 3, epsilon = 0.5, ");
  EXPECT_EQ(definitionOf(runs.ci_, "s"), "a, 2, *, ");
  EXPECT_EQ(definitionOf(runs.ci_, "t"), "c, cost = 1, epsilon = 1, ");
  // A ChiMerge setting in the brackets requests nothing.
  EXPECT_TRUE(chimergeRequests.empty());
}

TEST_F(ConstructionActionsTest, RefusedDefinitions) {
  struct Case {
    std::string groupOptions;
    std::string runOptions;
    std::string message;
  } cases[] = {
      {"define r = max(a)", "", "Error at line 5 : max cannot have a single parameter"},
      {"define r = sin(a, b)", "", "Error at line 5 : sin cannot have two parameters"},
      {"define r = pow(a, 2)", "", "Error at line 5 : pow cannot have two parameters"},
      {"define r = colour + 1", "",
       "Error at line 5 : New attributes can only be defined from continuous and integer "
       "attributes"},
      {"define r = class", "",
       "Error at line 6 : New attributes can only be defined from continuous and integer "
       "attributes"},
      {"define r = a -1", "", "Error at line 5 : parse error"},
      {"define r = a\ndefine r = b", "", "Error at line 7 : r attribute was already defined"},
      {"", "define q = a define q = a", "Error at line 8 : q attribute was already defined"},
      // A declared attribute's name, in the run group or a run.
      {"define a = b * 2", "", "Error at line 6 : a attribute was already defined"},
      {"", "define c = a", "Error at line 8 : c attribute was already defined"},
      {"advise a b [ degree = 2 ]", "", "Error at line 5 : Wrong Argument"},
      {"advise a b [ power = 2 power = 3 trials = 1 ]", "", "Error at line 5 : parse error"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    const std::string result = parseResult({problem(c.groupOptions, c.runOptions)});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, c.message) << c.groupOptions << c.runOptions;
  }
}

// An operand that is no declared attribute is kept as a name, and must name
// an attribute that a definition of the same place, one of the run group
// (inside a run) or the dci search (dci_0, dci_1, ...) makes.
TEST_F(ConstructionActionsTest, NamesOfAttributesMadeLater) {
  struct Case {
    std::string groupOptions;
    std::string runOptions;
  } cases[] = {
      {"define r = x + 1 define x = a", ""},
      {"define g = a", "define r = g * 2 + s define s = g"},
      {"dci { maxiter = 1 } define r = dci_0 + dci_12", "define s = dci_3"},
      // A cycle is accepted here; neither attribute is made.
      {"define r = x define x = r", ""},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    const std::string result = parseResult({problem(c.groupOptions, c.runOptions)});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, "accepted") << c.groupOptions << " | " << c.runOptions;
  }
  testing::internal::CaptureStdout();
  ASSERT_EQ(parseResult({problem("define r = x + 1 define x = a")}), "accepted");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(definitionOf(runs.ci_, "r"), "x, 1, +, ");
}

// A definition with an operand that names no attribute ends the parse at
// the line of the definition (its "="), not at that of the next token.
TEST_F(ConstructionActionsTest, OperandNamingNoAttribute) {
  struct Case {
    std::string groupOptions;
    std::string runOptions;
    std::string message;
  } cases[] = {
      {"define v = x-1", "", "Error at line 5 : x-1 Attribute, does not exist (in define v)"},
      {"define v = a * 2 + bb\n\n", "",
       "Error at line 5 : bb Attribute, does not exist (in define v)"},
      {"define v =\n a + x", "", "Error at line 5 : x Attribute, does not exist (in define v)"},
      {"define v [ cost = 2 ] = x", "",
       "Error at line 5 : x Attribute, does not exist (in define v)"},
      {"", "define v = a\ndefine w = v + y",
       "Error at line 8 : y Attribute, does not exist (in define w)"},
      // The first such definition in the input is reported.
      {"define z = q1\ndefine a1 = q2", "",
       "Error at line 5 : q1 Attribute, does not exist (in define z)"},
      // The run group's attributes are made before any run's.
      {"define g = s * 2", "define s = a",
       "Error at line 5 : s Attribute, does not exist (in define g)"},
      // Only dci makes dci_0, dci_1, ...
      {"define r = dci_0", "", "Error at line 5 : dci_0 Attribute, does not exist (in define r)"},
      {"dci { } define r = dci_x", "",
       "Error at line 5 : dci_x Attribute, does not exist (in define r)"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    const std::string result = parseResult({problem(c.groupOptions, c.runOptions)});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, c.message) << c.groupOptions << " | " << c.runOptions;
  }
}

// A definition may not bear the name of an attribute that the construction
// of its place or of the run group makes; it is refused at its line when
// the place ends.
TEST_F(ConstructionActionsTest, NameOfAConstructedAttribute) {
  struct Case {
    std::string groupOptions;
    std::string runOptions;
    std::string name;
    int line;
  } cases[] = {
      {"define g = a", "define g = b", "g", 7},
      {"define Count_d_Eq_v = a counting_attribute = true", "", "Count_d_Eq_v", 5},
      {"counting_attribute = true", "define Count_d_Eq_v = a", "Count_d_Eq_v", 7},
      {"", "define Count_r_a_b_EQ_v = a counting_attribute = ga, 10, 5, 5, 5", "Count_r_a_b_EQ_v",
       7},
      {"dci { } define dci_2 = a", "", "dci_2", 5},
      // The run's counting attributes count those of the run group.
      {"counting_attribute = true", "define Count_Count_d_Eq_2 = a counting_attribute = true",
       "Count_Count_d_Eq_2", 7},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    const std::string result = parseResult({problem(c.groupOptions, c.runOptions)});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, "Error at line " + std::to_string(c.line) + " : " + c.name +
                          " attribute was already defined")
        << c.groupOptions << " | " << c.runOptions;
  }
}

// A name of a counting attribute's form that no counting method of the
// place or of the run group makes is free: no domain of that name is
// shared, or it has no such value.
TEST_F(ConstructionActionsTest, NameOfACountingAttributeNotMade) {
  struct Case {
    std::string groupOptions;
    std::string runOptions;
  } cases[] = {
      {"counting_attribute = true define Count_zzz_Eq_foo = a", ""},
      {"counting_attribute = true", "define Count_d_Eq_x = a"},
      {"", "define Count_colour_Eq_red = a counting_attribute = true"},
      {"", "define Count_Count_d_Eq_0 = a counting_attribute = true"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    const std::string result = parseResult({problem(c.groupOptions, c.runOptions)});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, "accepted") << c.groupOptions << " | " << c.runOptions;
  }
}

// Counting attributes have linear domains: no definition may use one. A
// name is a counting attribute's only where a counting method of the place
// or of the run group makes one of that name, before the definition's.
TEST_F(ConstructionActionsTest, CountingAttributeAsOperand) {
  const std::string counting =
      " is a counting attribute (its domain is linear): New attributes can only be defined "
      "from continuous and integer attributes";
  const std::string absent = " Attribute, does not exist";
  struct Case {
    std::string groupOptions;
    std::string runOptions;
    std::string message;
  } cases[] = {
      {"counting_attribute = true define t = Count_d_Eq_v * 2", "",
       "Error at line 5 : Count_d_Eq_v" + counting + " (in define t)"},
      {"counting_attribute = true", "define t = Count_d_Eq_v",
       "Error at line 7 : Count_d_Eq_v" + counting + " (in define t)"},
      {"", "counting_attribute = ga, 10, 5, 5, 5 define t = a + Count_r_a_b_EQ_v",
       "Error at line 7 : Count_r_a_b_EQ_v" + counting + " (in define t)"},
      {"counting_attribute = true", "counting_attribute = true define t = Count_Count_d_Eq_1",
       "Error at line 7 : Count_Count_d_Eq_1" + counting + " (in define t)"},
      {"", "define t = Count_d_Eq_v", "Error at line 7 : Count_d_Eq_v" + absent + " (in define t)"},
      {"define t = Count_d_Eq_v", "counting_attribute = true",
       "Error at line 5 : Count_d_Eq_v" + absent + " (in define t)"},
      // No counting attribute of that name is made: no domain zzz is
      // shared, d has no value x, colour is no shared domain, and counting
      // attributes are counted only after the run group has made some.
      {"counting_attribute = true define t = Count_zzz_Eq_foo * 2", "",
       "Error at line 5 : Count_zzz_Eq_foo" + absent + " (in define t)"},
      {"counting_attribute = true", "define t = Count_d_Eq_x",
       "Error at line 7 : Count_d_Eq_x" + absent + " (in define t)"},
      {"", "counting_attribute = true define t = Count_colour_Eq_red",
       "Error at line 7 : Count_colour_Eq_red" + absent + " (in define t)"},
      {"", "counting_attribute = true define t = Count_Count_d_Eq_1",
       "Error at line 7 : Count_Count_d_Eq_1" + absent + " (in define t)"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    const std::string result = parseResult({problem(c.groupOptions, c.runOptions)});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, c.message) << c.groupOptions << " | " << c.runOptions;
  }
}

TEST_F(ConstructionActionsTest, Advice) {
  ASSERT_EQ(parseResult({problem("advise a b\n"
                                 "advise a c [ ]\n"
                                 "advise b c [ epsilon = 0.2 trials = 5 power = 2 ]\n"
                                 "advise x y [ cost = 0 power = 4 ]")}),
            "accepted");
  EXPECT_EQ(adviceOf(runs.ci_), (std::vector<std::string>{"a b 1 2 1 0.5", "a c 1 3 1 0.5",
                                                          "b c 2 5 1 0.2", "x y 4 3 1 0.5"}));
}

TEST_F(ConstructionActionsTest, EachScopeGetsItsOwnDefinitions) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(parseResult({problem("define r = a",
                                 "define q = b counting_attribute = true define s = c\n"
                                 "advise a b counting_attribute = ga, 20, 100, 10, 3\n"
                                 "counting_attribute = false")}),
            "accepted");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(definitionOf(runs.ci_, "r"), "a, ");
  EXPECT_EQ(definitionOf(runs.ci_, "q"), "(none)");
  EXPECT_EQ(definitionOf(runs.ci_, "s"), "(none)");
  const CI& ci = runs.at("r").ci_;
  ASSERT_EQ(ci.size(), 4u);
  // The counting methods in the order of their options, then the
  // definitions, then the advice.
  auto method = ci.begin();
  EXPECT_NE(dynamic_cast<const CICountingAttributeAuto*>(*method), nullptr);
  const CICountingAttributeGA* ga = dynamic_cast<const CICountingAttributeGA*>(*++method);
  ASSERT_NE(ga, nullptr);
  EXPECT_EQ(ga->getPopulationSize(), 20u);
  EXPECT_EQ(ga->getGenerations(), 100u);
  EXPECT_EQ(ga->getOffspring(), 10u);
  EXPECT_EQ(ga->getMaxAttributes(), 3u);
  EXPECT_NE(dynamic_cast<const CIBasic*>(*++method), nullptr);
  EXPECT_NE(dynamic_cast<const CIAdvise*>(*++method), nullptr);
  EXPECT_EQ(definitionOf(ci, "r"), "(none)");
  EXPECT_EQ(definitionOf(ci, "q"), "b, ");
  EXPECT_EQ(definitionOf(ci, "s"), "c, ");
  EXPECT_EQ(adviceOf(ci), (std::vector<std::string>{"a b 1 2 1 0.5"}));
}

TEST_F(ConstructionActionsTest, CountingAttributeArguments) {
  const std::string wrong = "Wrong argument for Counting Attribute";
  struct Case {
    std::string option;
    int line;  // the last number ends the option; a word needs the next token
    std::string message;
  } cases[] = {
      {"counting_attribute = yes", 8, wrong},
      {"counting_attribute = true, 1, 2, 3, 4", 7, wrong},
      {"counting_attribute = GA, 0, 50, 5, 5", 7, wrong},
      {"counting_attribute = ga, 10, -1, 5, 5", 7, wrong},
      {"counting_attribute = ga, 10, 50, -5, 5", 7, wrong},
      {"counting_attribute = ga, 10, 50, 5", 8, "parse error"},
      {"counting_attribute = ga, 10, 50, 5, 2.5", 7, "parse error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({problem("", c.option)}),
              "Error at line " + std::to_string(c.line) + " : " + c.message)
        << c.option;
  }
  // No generations or no offspring search the population alone; a negative
  // kept count keeps every candidate.
  struct Accepted {
    std::string numbers;
    uint32_t generations, offspring, kept;
  } accepted[] = {
      {"1, 1, 0, 0", 1, 0, 0},
      {"10, 0, 5, 5", 0, 5, 5},
      {"10, 5, 5, -1", 5, 5, UINT32_MAX},
  };
  for (const Accepted& c : accepted) {
    ASSERT_EQ(parseResult({problem("", "counting_attribute = ga, " + c.numbers)}), "accepted")
        << c.numbers;
    const CI& ci = runs.at("r").ci_;
    ASSERT_EQ(ci.size(), 1u) << c.numbers;
    const auto* ga = dynamic_cast<const CICountingAttributeGA*>(*ci.begin());
    ASSERT_NE(ga, nullptr) << c.numbers;
    EXPECT_EQ(ga->getGenerations(), c.generations) << c.numbers;
    EXPECT_EQ(ga->getOffspring(), c.offspring) << c.numbers;
    EXPECT_EQ(ga->getMaxAttributes(), c.kept) << c.numbers;
  }
}

}  // namespace
