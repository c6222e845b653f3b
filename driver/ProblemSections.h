// The sections of the report that restate the problem, each in the syntax
// of the input language: domains, attributes, runs, tests, events and
// testing events. writeOutput (ReportWriter.h) writes them in this order.
#ifndef KYRN_DRIVER_PROBLEMSECTIONS_H_
#define KYRN_DRIVER_PROBLEMSECTIONS_H_

#include <ostream>
#include <string>

#include "learner/KyRun.h"
#include "representation/EventSet.h"
#include "representation/SelectorPositions.h"
#include "testing/Tests.h"

// The layout the attributes section and the event rows use: that of the
// first training event, else of the first testing event, else the problem
// store's own layout (subsampling can leave both sets empty).
const SelectorPositions& reportLayout(const EventSet& events, const EventSet& tevents);

// The domains section: every domain of the store in name order, then the
// domains that attribute construction derived (the run group's, then every
// run's in name order). Nothing, derived domains included, when the store
// holds no domain.
void writeDomainsSection(std::ostream& out, const KyRuns& runs);

// The attributes section. Without `showEvents`: one line per column of the
// input's attributes section, the attribute columns taking the layout's
// attributes in creation order, a discretized attribute in the column of
// the continuous attribute it replaced (an attribute column beyond the
// layout's attributes writes nothing). With `showEvents`: every layout attribute,
// then the meta columns in the order event rows are written; `header`
// receives the column names for the events sections. Derived attributes
// follow in either mode.
void writeAttributesSection(std::ostream& out, const SelectorPositions& layout,
                            const KyRuns& runs, bool showEvents, std::string& header);

// The runs section: the group's output and ignored attributes, its seed,
// and one block per run in name order with the run's consequent (none for
// a consequent that states no condition) and parameters. The runs
// generated from one [A = *] definition are written once, as that
// definition.
void writeRunsSection(std::ostream& out, const KyRuns& runs);

// The tests section: every test of `tests` in name order; nothing for an
// empty table. A test's runs line is written unless it names exactly the
// group's runs in name order, which is what a test without one receives;
// its prior_probalility_other only when set (not negative). The real
// settings take the fewest significant digits, 4 or more (more when the
// stream's precision is higher), that read back as themselves; the stream's
// precision is left as it was.
void writeTestsSection(std::ostream& out, const Tests& tests, const KyRuns& runs);

// The events section (when `events` holds any) and the tevents section
// (when `tevents` holds any), each with the comment line `header`.
void writeEventsSections(std::ostream& out, const EventSet& events, const EventSet& tevents,
                         const std::string& header);

#endif  // KYRN_DRIVER_PROBLEMSECTIONS_H_
