/*
 * Parses small problems through parseResult and checks what the attribute actions leave in the
 * global problem store: costs and epsilons, chimerge requests, stored domains, selector positions,
 * column types, role flags and the messages of refused definitions. Every problem has one run
 * whose consequent is a = x, so a must come first and hold x.
 */
#include "input/AttributeActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"

namespace {

// A problem whose attributes section holds `entries` from its second line
// on; the run uses the first attribute, which must be `a`.
std::string withAttributes(const std::string& entries, const std::string& domainsSection = "") {
  return domainsSection + "attributes {\n" + entries +
         "\n}\n"
         "runs { r { consequent = [a = x] } }\n";
}

const Attribute& stored(const std::string& name) { return attributes.at(name); }

// Cost falls back to 1 for any value of 0 or below, and epsilon is clamped into 0..1: "epsilon =
// 1.5" is stored as 1.0, "epsilon = -0.5" as 0.0.
TEST(AttributeActionsTest, CostAndEpsilonOptions) {
  struct Case {
    std::string options;
    int cost;
    double epsilon;
  } cases[] = {
      {"", 1, 0.5},
      {"cost = 0", 1, 0.5},
      {"cost = -4", 1, 0.5},
      {"cost = 7", 7, 0.5},
      {"epsilon = 5", 1, 1.0},
      {"epsilon = -2", 1, 0.0},
      {"epsilon = 1", 1, 1.0},
      {"epsilon = 0", 1, 0.0},
      {"epsilon = 0.25", 1, 0.25},
      {"epsilon = 1.5", 1, 1.0},
      {"epsilon = -0.5", 1, 0.0},
      {"epsilon = 0.1", 1, 0.1},
      {"cost = 3", 3, 0.5},
      {"cost = 3 epsilon = 0.2", 3, 0.2},
      {"epsilon = 0.2 cost = 4 chimerge 3", 4, 0.2},
  };
  for (const Case& c : cases) {
    // The second attribute sees no option of the first.
    ASSERT_EQ(parseResult({withAttributes("a nominal { x, y } " + c.options + "\nb linear 3")}),
              "accepted")
        << c.options;
    EXPECT_EQ(stored("a").getCost(), c.cost) << c.options;
    EXPECT_EQ(stored("a").getEpsilon(), c.epsilon) << c.options;
    EXPECT_EQ(stored("b").getCost(), 1) << c.options;
    EXPECT_EQ(stored("b").getEpsilon(), 0.5) << c.options;
  }
}

TEST(AttributeActionsTest, ChimergeRequests) {
  ASSERT_EQ(parseResult({withAttributes("a nominal { x, y } chimerge 3\n"
                                        "height continuous chimerge 4\n"
                                        "w continuous cost = 2 chimerge 1\n"
                                        "v continuous chimerge 0\n"
                                        "u continuous")}),
            "accepted");
  // Only requests above 1 are kept: w's 1 and v's 0 leave no entry, and neither does u, which asks
  // for none.
  EXPECT_EQ(chimergeRequests, (std::map<std::string, int>{{"a", 3}, {"height", 4}}));
}

TEST(AttributeActionsTest, DomainsAndSelectorPositions) {
  ASSERT_EQ(parseResult({withAttributes("a nominal { x, y, z }\n"
                                        "b a\n"
                                        "t continuous\n"
                                        "c colours\n"
                                        "n integer 0, 9",
                                        "domains { colours linear 4 }\n")}),
            "accepted");
  // An inline domain is stored under the attribute's name; attributes that
  // name a domain share the stored entry.
  EXPECT_EQ(stored("a").getDomain(), &domains.at("a"));
  EXPECT_EQ(stored("b").getDomain(), &domains.at("a"));
  EXPECT_EQ(stored("c").getDomain(), &domains.at("colours"));
  // b and c add no domain because they name one; t and n get inline domains under their own names.
  EXPECT_EQ(domains.size(), 4u);  // a, colours, n, t

  // Layout in definition order: blocks of size + 1 bits, one range each for
  // the numeric attributes.
  std::vector<std::string> names;
  for (const auto& entry : selectorPositions) names.push_back(entry.first->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "t", "c", "n"}));
  const SelectorPosition& c = selectorPositions.at(&attributes.at("c"));
  // a's three values take bits 0 to 3, and b, sharing a's domain, takes bits 4 to 7. t is
  // continuous and takes a range, not bits, so c's four values take bits 8 to 12. t holds range 0,
  // so n holds range 1.
  EXPECT_EQ(c.firstBit, 8u);
  EXPECT_EQ(c.lastBit, 12u);
  EXPECT_TRUE(selectorPositions.at(&attributes.at("t")).isContinuous);
  EXPECT_EQ(selectorPositions.at(&attributes.at("n")).rangeIndex, 1u);
  EXPECT_EQ(columnTypes, std::vector<ColumnType>(5, COLUMN_ATTRIBUTE));
}

TEST(AttributeActionsTest, ColumnRoles) {
  ASSERT_EQ(parseResult({withAttributes("index a nominal { x, y } frequency ignore")}),
            "accepted");
  // index and ignore both give type 5, frequency gives 1 and the attribute a gives 0; these roles
  // set neither flag.
  EXPECT_EQ(columnTypes, (std::vector<ColumnType>{5, 0, 1, 5}));
  EXPECT_FALSE(keyColumnFlag);
  EXPECT_FALSE(episodeColumnFlag);

  ASSERT_EQ(parseResult({withAttributes("key a nominal { x, y } significance episode key")}),
            "accepted");
  // key gives 4, significance 2 and episode 3. Both key columns are kept, yet only a becomes an
  // attribute. Five entries, not nine, show that no column of the first parse is kept.
  EXPECT_EQ(columnTypes, (std::vector<ColumnType>{4, 0, 2, 3, 4}));
  EXPECT_TRUE(keyColumnFlag);
  EXPECT_TRUE(episodeColumnFlag);
  EXPECT_EQ(attributes.size(), 1u);
}

TEST(AttributeActionsTest, RefusedDefinitions) {
  struct Case {
    std::string entries;
    std::string domainsSection;
    std::string message;
  } cases[] = {
      {"a nominal { x, y }\n\nb hue cost = 2 c linear 2", "",
       "Error at line 4 : hue Domain does not exist"},
      {"a nominal { x, y }\ncolour nominal { r, g }", "domains { colour linear 3 }\n",
       "Error at line 4 : colour domain was already defined"},
      // A repeated name with an inline domain clashes first as a domain name.
      // Both ends are seen at the next token, the closing brace.
      {"a nominal { x, y }\nb continuous\nb integer", "",
       "Error at line 5 : b domain was already defined"},
      {"a nominal { x, y }\nb colours\nb colours", "domains { colours linear 3 }\n",
       "Error at line 6 : b attribute was already defined"},
      {"a nominal { x }", "", "Error at line 2 : A Discrete Domain must have at least two values"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({withAttributes(c.entries, c.domainsSection)}), c.message)
        << c.entries;
  }
}

}  // namespace
