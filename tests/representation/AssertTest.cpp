/*
 * Checks that a failing KY_ASSERT prints its expression and file and then aborts, and that its
 * condition is evaluated once in every build.
 */
#include "representation/Assert.h"

#include <gtest/gtest.h>

namespace {

TEST(AssertDeathTest, PrintsTheExpressionAndTheFileThenAborts) {
  const int size = 3;
  EXPECT_DEATH(KY_ASSERT(size + 1 <= 2),
               "Assertion failed: size \\+ 1 <= 2, file .*AssertTest\\.cpp");
}

TEST(AssertTest, HoldsInEveryBuildAndEvaluatesOnce) {
  int evaluations = 0;
  KY_ASSERT(++evaluations == 1);
  EXPECT_EQ(evaluations, 1);
}

}  // namespace
