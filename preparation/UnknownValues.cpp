#include "preparation/UnknownValues.h"

#include "learner/KyRun.h"

bool handleUnknownValues(KyRun& run, EventSet&, EventSet&) {
  switch (run.handling_unknown_values_) {
    case UNKNOWN_PROGRAM_SELECTED:
    case UNKNOWN_INSIDE_KY:
      return true;
    default:
      return false;
  }
}
