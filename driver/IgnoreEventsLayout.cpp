/*
 * Each test's rule set is taken by reference, so the widening changes the tests in place.
 */
#include "driver/IgnoreEventsLayout.h"

#include "learner/KyRun.h"
#include "learner/kyfunction.h"

void bringIgnoreEventsToLayout(Tests& tests, SelectorPositions* readLayout,
                               SelectorPositions* fullLayout) {
  KyRun scratch;
  for (auto& entry : tests) {
    RuleSet& rules = entry.second.getIgnoreEvents();
    if (!rules.empty()) restoreRuleSetAttributes(rules, scratch, readLayout, fullLayout);
  }
}
