// The revision-id block of the report: which revisions of the program's
// modules made it.
#ifndef KYRN_DRIVER_REVISIONBLOCK_H_
#define KYRN_DRIVER_REVISIONBLOCK_H_

#include <string>

// The revision-id text of the main module kyrn.
const char* kyrnRevisionId();

// One line per module, each ended by a newline, in this order: kyrn,
// KyLearner, BasicComplex, LEF, LEFCriterion, Domain, Attribute, Tests, CI.
// The same text for every report of a build.
std::string buildVersionInfo();

#endif  // KYRN_DRIVER_REVISIONBLOCK_H_
