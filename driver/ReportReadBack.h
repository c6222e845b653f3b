// Whether a report restates the problem's names so that it reads back. A
// problem read from the input language always does; one read from a C4.5
// names file takes its names as written, and the input language cannot
// write every one of them ("Sepal.Length", "<=50K", "cost", "01").
#ifndef KYRN_DRIVER_REPORTREADBACK_H_
#define KYRN_DRIVER_REPORTREADBACK_H_

#include <ostream>
#include <string>

#include "learner/KyRun.h"

// The first name that the report restates and that does not read back as
// itself (input/NameReadBack.h), in the order the report writes them: each
// domain of the problem store, in name order, with its value names, then the
// attributes of the store's layout in creation order, then the runs of
// `runs` in name order. Null when every name reads back.
const std::string* firstNameNotReadBack(const KyRuns& runs);

// Writes one line on `err` when firstNameNotReadBack finds a name:
// "Warning: the report does not read back: the input language cannot
// restate the name 'NAME'", the name shown as echoedText shows it.
void warnNameNotReadBack(std::ostream& err, const KyRuns& runs);

#endif  // KYRN_DRIVER_REPORTREADBACK_H_
