// The format a standard stream starts with, for output that must not depend
// on what earlier output left on the stream.
//
// Printers of rules and figures set the precision of the stream they write
// on and leave it set, and later numbers take it. Under cross-validation the
// folds are learnt while earlier ones are reported, so with several threads
// the output that precedes a fold's report differs from that of one thread;
// a report, a fold's learning and the summary therefore each start from this
// format, and print byte for byte alike at every thread count.
#ifndef KYRN_DRIVER_STREAMFORMAT_H_
#define KYRN_DRIVER_STREAMFORMAT_H_

#include <ostream>

// Gives `out` the format of a new standard stream: decimal, general
// notation, six significant digits, no field width, blank fill. Its buffer,
// state, locale and exception mask are left as they are.
void useStartingFormat(std::ostream& out);

#endif  // KYRN_DRIVER_STREAMFORMAT_H_
