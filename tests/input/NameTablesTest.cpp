/*
 * Checks that addDomain and addAttribute store a copy of each entry under its name in the global
 * domains and attributes tables and return a pointer to that copy. A repeated name is refused with
 * an InputFailure whose message carries the current lineNumber and at most the first eighty
 * characters of the name.
 */
#include "input/NameTables.h"

#include <gtest/gtest.h>

#include <string>

#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "input/Scanner.h"
#include "tests/support/InputText.h"

namespace {

class NameTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { resetInputState(); }
  void TearDown() override { resetInputState(); }

  // The text of the input failure that call raises, or "" when none.
  template <typename Call>
  static std::string failureOf(Call call) {
    // Returns "" when the call returns normally, so a comparison against an expected message also
    // fails when nothing was raised; every failure must carry exit code 1.
    try {
      call();
    } catch (const InputFailure& failure) {
      EXPECT_EQ(failure.exitCode(), 1);
      return failure.what();
    }
    return "";
  }
};

TEST_F(NameTablesTest, DomainNamesAreUniqueAndCaseSensitive) {
  Domain colours(DOMAIN_NOMINAL, "Color");
  colours.addValue(std::string("red"));
  Domain* stored = addDomain(colours, "Color");
  EXPECT_EQ(stored, &domains.at("Color"));
  Domain* lower = addDomain(Domain(DOMAIN_LINEAR, "color"), "color");
  EXPECT_EQ(lower, &domains.at("color"));

  lineNumber = 4;
  Domain other(DOMAIN_LINEAR, "Color");
  EXPECT_EQ(failureOf([&] { addDomain(other, "Color"); }),
            "Error at line 4 : Color domain was already defined");
  // The stored entry is the first one, untouched, and it is a copy.
  EXPECT_EQ(domains.size(), 2u);
  EXPECT_EQ(stored->getType(), DOMAIN_NOMINAL);
  // Growing the local domain after the add leaves the stored size at 1, which shows the table
  // holds its own copy.
  colours.addValue(std::string("green"));
  EXPECT_EQ(stored->getSize(), 1u);
}

TEST_F(NameTablesTest, AttributeNamesAreUniqueAndCopiesKeepTheCreationId) {
  Domain* colours = addDomain(Domain(DOMAIN_NOMINAL, "colour"), "colour");
  Attribute colour(colours, "colour", 2, 0.5);
  Attribute* stored = addAttribute(colour, "colour");
  EXPECT_EQ(stored, &attributes.at("colour"));
  EXPECT_EQ(stored->getId(), colour.getId());
  EXPECT_EQ(stored->getDomain(), colours);
  EXPECT_EQ(stored->getCost(), 2);

  // A domain and an attribute may share a name; two attributes may not.
  EXPECT_EQ(failureOf([&] { addAttribute(Attribute(colours, "colour", 1, 0.0), "colour"); }),
            "Error at line 1 : colour attribute was already defined");
  EXPECT_EQ(attributes.size(), 1u);
  EXPECT_EQ(stored->getCost(), 2);
}

TEST_F(NameTablesTest, MessagesShowTheFirstEightyCharactersOfAName) {
  // The 80-character name is shown whole, while the 5000-character one is cut to its first 80
  // characters followed by "...".
  const std::string whole(80, 'w');
  const std::string name(5000, 'n');
  for (const std::string* n : {&whole, &name}) addDomain(Domain(DOMAIN_NOMINAL, *n), *n);
  EXPECT_EQ(failureOf([&] { addDomain(Domain(DOMAIN_NOMINAL, whole), whole); }),
            "Error at line 1 : " + whole + " domain was already defined");
  EXPECT_EQ(failureOf([&] { addDomain(Domain(DOMAIN_NOMINAL, name), name); }),
            "Error at line 1 : " + name.substr(0, 80) + "... domain was already defined");
}

}  // namespace
