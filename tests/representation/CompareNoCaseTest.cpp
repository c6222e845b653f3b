/*
 * Checks compareNoCase against exact results, not just signs: "abcd" against "ab" gives 2, the
 * length left past the shared prefix.
 */
#include "representation/CompareNoCase.h"

#include <gtest/gtest.h>

namespace {

TEST(CompareNoCaseTest, Table) {
  struct Case {
    std::string a, b;
    int expected;
  };
  const Case cases[] = {
      {"Nominal", "NOMINAL", 0},
      {"abc", "abd", -1},
      {"abd", "ABC", 1},
      {"abc", "abcd", -1},
      {"abcd", "ab", 2},
      {"", "", 0},
      {"maxStar", "MAXSTAR", 0},
      // Bytes above 127 compare without undefined behaviour; only equality matters.
      {"caf\xc3\xa9", "CAF\xc3\xa9", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareNoCase(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
  // For bytes above 127 only inequality is asserted, never a sign.
  EXPECT_NE(compareNoCase("\xe9", "\xc9x"), 0);
}

}  // namespace
