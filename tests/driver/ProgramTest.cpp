#include "driver/Program.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramTest, SplitChoice) {
  struct Case {
    double option;
    double splitEvents;
    bool split;
    double ratio;
  } cases[] = {
      // -s wins whenever it lies in (0, 1].
      {0.3, 0.6, true, 0.3},
      {1.0, 0.6, true, 1.0},
      // Outside that range it falls back to split_events, which must lie in (0, 1).
      {1.5, 0.6, true, 0.6},
      {0.0, 0.6, true, 0.6},
      {-0.2, 0.6, true, 0.6},
      {0.0, 1.0, false, 0.0},
      {0.0, 0.0, false, 0.0},
      {2.0, -0.5, false, 0.0},
      {0.0, 0.999, true, 0.999},
  };
  for (const Case& c : cases) {
    SplitChoice choice = chooseSplit(c.option, c.splitEvents);
    EXPECT_EQ(choice.split, c.split) << c.option << " " << c.splitEvents;
    if (c.split) {
      EXPECT_EQ(choice.ratio, c.ratio) << c.option << " " << c.splitEvents;
    }
  }
}

}  // namespace
