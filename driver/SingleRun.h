// The single-run path: split and subsample the events, learn every run
// once, bring the tests' ignore-events rules up to date and write the report
// with the test results, to standard output or to the file named by -o.
#ifndef KYRN_DRIVER_SINGLERUN_H_
#define KYRN_DRIVER_SINGLERUN_H_

#include <string>

#include "driver/Program.h"
#include "representation/SelectorPositions.h"

// Runs the path on the problem store and the option globals, with the report
// going to the file `reportName` (empty: standard output), and returns the
// exit code: 0, or 1 when the split leaves fewer than two training events
// ("The training events to testing events ratio is too small" on standard
// output) or when the report file could not be written whole ("Cannot write
// file ..." on standard error, the file left as it was). `savedLayout` is
// the problem's layout as it was right after parsing. The report file is
// made once the learning is done, after "# Creating file " and its name on
// standard output; one that cannot be created ends the process abnormally
// (ReportFile). A report written whole whose names do not read back as
// themselves is followed by one warning line on standard error
// (ReportReadBack.h).
int runSingleRunPath(const SplitChoice& split, SelectorPositions& savedLayout,
                     const std::string& reportName);

#endif  // KYRN_DRIVER_SINGLERUN_H_
