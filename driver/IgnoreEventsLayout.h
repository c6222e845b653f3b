// Bringing the tests' ignore_events rules to the layout the events carry
// after discretization and attribute construction.
#ifndef KYRN_DRIVER_IGNOREEVENTSLAYOUT_H_
#define KYRN_DRIVER_IGNOREEVENTSLAYOUT_H_

#include "representation/SelectorPositions.h"
#include "testing/Tests.h"

// Widens every non-empty ignore_events rule set of `tests`, visited in name
// order, from `readLayout` (the layout the rules were read in) to
// `fullLayout` with restoreRuleSetAttributes: every attribute added since
// gets an unconstrained selector, and the rules take `fullLayout`. What the
// widening records in a run (ignored attributes) is of no use here: one
// scratch run takes it and is dropped. Empty rule sets are left alone.
void bringIgnoreEventsToLayout(Tests& tests, SelectorPositions* readLayout,
                               SelectorPositions* fullLayout);

#endif  // KYRN_DRIVER_IGNOREEVENTSLAYOUT_H_
