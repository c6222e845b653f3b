// Whether a report restates the problem so that it reads back. A problem
// read from the input language mostly does; one read from a C4.5 names file
// takes its names as written, and the input language cannot write every one
// of them ("Sepal.Length", "<=50K", "cost", "01"), nor a domain of one value
// (a column that never varies).
#ifndef KYRN_DRIVER_REPORTREADBACK_H_
#define KYRN_DRIVER_REPORTREADBACK_H_

#include <ostream>
#include <string>

#include "learner/KyRun.h"

// The first thing the report restates that does not read back as itself, in
// the order the report writes it: `what` says what it is ("the name", "the
// domain", "the file name"), `text` its text and `reason` what follows it
// in the warning ("" for a name). `text` is null when everything reads back.
struct ReadBackFault {
  const char* what = "";
  const std::string* text = nullptr;
  const char* reason = "";
};

// Looks, in the report's order, at the names of the files read, which the
// Description block restates inside braces, one after the other (braces
// that do not pair across them end or open the block where it should not);
// then at each domain of the problem store, in name order: its name, its
// value names (input/NameReadBack.h) and, for a discrete domain, whether it
// has two values at least, as the input language asks; then at the names
// of the attributes of the store's layout, in creation order, and of the
// runs of `runs`, in name order.
ReadBackFault firstReadBackFault(const KyRuns& runs);

// Writes one line on `err` when firstReadBackFault finds something:
// "Warning: the report does not read back: the input language cannot
// restate the name 'NAME'" ("the domain 'NAME' of one value", "the file name
// 'NAME'"), the text shown as echoedText shows it.
void warnNotReadBack(std::ostream& err, const KyRuns& runs);

#endif  // KYRN_DRIVER_REPORTREADBACK_H_
