/*
 * Default measure: both methods ignore their arguments and rate 1.0.
 */
#include "preparation/AttributeDiscrPower.h"

double AttributeDiscrPower::evaluate(Attribute*, EventSet&, KyRuns&) { return 1.0; }

double AttributeDiscrPower::evaluateForRun(Attribute*, EventSet&, KyRun&) { return 1.0; }
