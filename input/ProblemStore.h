// The problem store: everything the grammar actions build while the input
// files are read, and the work state through which the actions of a section
// hand values to one another.
//
// The store is a set of globals. They are built by static initialisation
// before main, filled by the parser file after file (nothing is reset between
// files) and read afterwards by the program's driver, the learner and the
// report writer. Pointers into the name tables stay valid for the whole run.
#ifndef KYRN_INPUT_PROBLEMSTORE_H_
#define KYRN_INPUT_PROBLEMSTORE_H_

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "construction/CIAdvise.h"
#include "construction/CIBasicElements.h"
#include "construction/CIdci.h"
#include "input/ColumnType.h"
#include "learner/KyRun.h"
#include "representation/Attribute.h"
#include "representation/Domain.h"
#include "representation/EventSet.h"
#include "representation/RuleSet.h"
#include "representation/SelectorPositions.h"
#include "testing/Tests.h"

class Complex;
class LEF;

// ---- Results ---------------------------------------------------------------

// Domains and attributes by name (case-sensitive), held by value; filled only
// through addDomain and addAttribute (NameTables.h). Entries never move, so
// pointers to them stay valid.
extern std::map<std::string, Domain> domains;
extern std::map<std::string, Attribute> attributes;
// Names in ignore lists that name no attribute.
extern std::set<std::string> ignoredNames;
// The attributes of the ignore and output lists being read.
extern std::set<Attribute*, AttributePtrLessPredicate> ignoredAttributes;
extern std::set<Attribute*, AttributePtrLessPredicate> outputAttributes;
// The problem's selector layout: every attribute, in creation order.
extern SelectorPositions selectorPositions;
// The run group: the runs by name and the group settings. It starts with
// the defaults of KyRuns (random seed 975313573, both event percentages 1.0,
// no split, no cross-validation, no runs).
extern KyRuns runs;
// The tests by name.
extern Tests tests;
// The training and testing events.
extern EventSet events;
extern EventSet tevents;
// Expression elements of the definition being read, and every definition
// read so far by name, with the line of the definition (that of its "=").
extern CIBasicElements currentElements;
extern std::map<std::string, CIBasicElements> ciDefinitions;
extern std::map<std::string, int> ciDefinitionLines;
// Advice requests read so far, in input order. Definitions and advice go to
// the run group when its options end and to a run when its definition ends.
extern std::list<CIAdviseElement> ciAdviseElements;
// The operator-combination search whose settings dci blocks change; each
// block adds a copy of it to the run group's construction.
extern CIdci dciMethod;
// For every run definition with the consequent [A = *]: the names of the runs
// generated from it, keyed by the definition's name.
extern std::map<std::string, std::vector<std::string>> generatedRunNames;
// Generated run name -> name of the definition it came from.
extern std::map<std::string, std::string> generatedRunOrigins;
// The role of every column of an event row, in column order.
extern std::vector<ColumnType> columnTypes;
// Attribute name -> number of ChiMerge intervals requested for it.
extern std::map<std::string, int> chimergeRequests;
// Filled by discretization: every discretized attribute -> the continuous
// attribute it replaced in the layout.
extern std::map<const Attribute*, const Attribute*, AttributePtrLessPredicate>
    discretizedAttributes;

// ---- Work state of the grammar actions -------------------------------------

// The attribute that the next attribute column of the current row sets.
extern SelectorPositions::const_iterator currentPosition;
// The domain of the definition being read: owned by the store while the
// definition is read, null otherwise.
extern Domain* currentDomain;
// The rule being read: owned by the store from the start of the rule to
// its end, null otherwise.
extern Rule* currentRule;
extern LEF* currentLEF;
// The run the options being read write into: the work run of a run
// definition, or a stored run.
extern KyRun* currentRun;
// The work run of the run definition being read: owned by the store from the
// definition's name to its closing brace, null otherwise.
extern KyRun* workRun;
// The complex whose selectors are being read: owned by the store from the
// start of the complex until the construct that holds it takes it.
extern Complex* currentComplex;
// The event of the row being read: owned by the store while the row is read,
// null otherwise.
extern Event* currentEvent;
// The test whose definition is being read: owned by the store while the
// definition is read, null otherwise.
extern Test* currentTest;
// The complex of the problem model being read: owned by the store until the
// model's block ends.
extern Complex* currentModel;
// The rules of the rule list being read (rule sets, ignore_events).
extern RuleSet currentRuleSet;
// The four numbers of a hypotheses header.
extern int32_t hypothesisCounts[4];
// The name the last domain, attribute, node or selector action read.
extern std::string currentName;
extern std::string currentRunName;
extern int32_t attributeCost;
extern double attributeEpsilon;
// The ChiMerge interval count of the attribute options being read (0 when
// none was given); an attribute definition records it in chimergeRequests.
extern int32_t chimergeIntervals;
extern int32_t advisePower;
extern int32_t adviseTrials;
// Node names of the hierarchy link being read.
extern std::vector<std::string> nodeNames;

// ---- Scalars with initial values -------------------------------------------

// True: rows of event tables go to the training events; false: to the
// testing events.
extern bool trainingEventsFlag;
extern bool episodeColumnFlag;
extern bool keyColumnFlag;
// Sequence number of the next event; keeps counting across files.
extern int32_t nextEventNumber;
// The summed weight of the rows read so far into `events` and `tevents`
// together, across files. The rows refuse a total beyond the 32-bit signed
// range, in which the program keeps its sums of weights.
extern int64_t eventWeightTotal;
// The summed magnitudes of significance x weight of the same rows. The rows
// refuse a total beyond 1.79e308, so that every sum of significances that a
// rule's s takes stays a number that its report prints and reads back.
extern double eventSignificanceTotal;
// Index of the next value in the current row, and the number of values a row
// must have.
extern uint32_t columnIndex;
extern uint32_t columnCount;
// The attribute of the last selector written [A = *].
extern Attribute* anyValueAttribute;
// The attribute by which the run definition being read is expanded into one
// run per value: that of an [A = *] in its (last) consequent; null for none.
extern Attribute* expansionAttribute;

// Returns every object of the store to its start-up state. The program never
// calls it (the store lives for the whole run); tests and tools that read
// many unrelated problems in one process do, together with resetScanner.
void resetProblemStore();

#endif  // KYRN_INPUT_PROBLEMSTORE_H_
