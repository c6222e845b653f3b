#include "preparation/UnknownValues.h"

#include <gtest/gtest.h>

#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

TEST(UnknownValuesTest, DispatchByCode) {
  ProblemBuilder b;
  b.nominal("color", {"red", "blue"});
  const struct {
    UnknownValueHandling code;
    bool result;
  } cases[] = {
      {UNKNOWN_PROGRAM_SELECTED, true}, {UNKNOWN_ESTIMATE, false},
      {UNKNOWN_REMOVE_EXAMPLES, false}, {UNKNOWN_INDUCTION, false},
      {UNKNOWN_INSIDE_KY, true},        {5, false},
  };
  for (const auto& c : cases) {
    KyRun run;
    run.handling_unknown_values_ = c.code;
    EventSet positives = b.events({"red", "?"});
    EventSet negatives = b.events({"?"});
    EXPECT_EQ(handleUnknownValues(run, positives, negatives), c.result)
        << static_cast<int>(c.code);
    // No handling is available that changes the events.
    EXPECT_EQ(positives.size(), 2u);
    EXPECT_TRUE(positives[1].isUnknown(b.find("color")));
    EXPECT_EQ(negatives.size(), 1u);
  }
}

}  // namespace
