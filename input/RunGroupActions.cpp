/*
 * Grammar actions for the run group's options. Each one stores a checked setting on the shared run
 * group `runs`. The DCI parameter actions configure the shared `dciMethod`, which groupDci then
 * adds to the group's CI methods. The three ratio options go through setEventsRatio.
 * groupOptionsEnd checks the collected options once all of them are read and before any run
 * definition is parsed.
 */
#include "input/RunGroupActions.h"

#include <ctime>
#include <string>

#include "construction/CICountingAttributeAuto.h"
#include "input/ConstructionActions.h"
#include "input/InputError.h"
#include "input/OptionWords.h"
#include "input/ProblemStore.h"
#include "representation/CompareNoCase.h"
#include "representation/Random.h"

namespace {

// A ratio of the events: 0 < v <= 1.
void setEventsRatio(double& field, double value, const char* message) {
  // Accepts the half-open range (0, 1]. For example, 0.5 and 1.0 are stored, while 0 or 1.5 ends
  // the parse before the field changes.
  if (value <= 0.0 || value > 1.0) yyerror(message);
  field = value;
}

}  // namespace

void groupOptionsEnd(const SemanticValue&) {
  // CI methods need the output attributes. A counting attribute or dci block given while the
  // output list is still empty therefore ends the parse.
  if (!runs.ci_.empty() && runs.output_attributes_.empty()) {
    yyerror(
        "You must first define the output attributes and optional ignore attributes\n"
        "before specifying any CI attributes or CI methods");
  }
  moveGroupDefinitions();
}

void groupOutputBegin() { outputAttributes.clear(); }

void groupOutputEnd(SemanticValue&, const SemanticValue&) {
  runs.output_attributes_ = outputAttributes;
}

void groupIgnoreBegin() {
  ignoredAttributes.clear();
  ignoredNames.clear();
}

void groupIgnoreEnd(SemanticValue&, const SemanticValue&) {
  runs.ignore_attributes_ = ignoredAttributes;
  runs.ignore_names_ = ignoredNames;
}

void groupCountingAttribute(SemanticValue&, const SemanticValue& name) {
  if (readBoolWord(name.text(), "Wrong argument for Counting Attribute")) {
    runs.ci_.add(CICountingAttributeAuto());
  }
}

void groupEventsPercentage(SemanticValue&, const SemanticValue& value) {
  setEventsRatio(runs.events_percentage_, value.doubleValue,
                 "The Events Ratio must be > 0 and < 1");
}

void groupTestingEventsPercentage(SemanticValue&, const SemanticValue& value) {
  setEventsRatio(runs.testing_events_percentage_, value.doubleValue,
                 "The Testing Events Ratio must be > 0 and < 1");
}

void groupSplitEvents(SemanticValue&, const SemanticValue& value) {
  setEventsRatio(runs.split_events_, value.doubleValue,
                 "The Split Events parameter must be > 0 and < 1");
}

void groupRandomSeed(SemanticValue&, const SemanticValue& value) {
  int32_t seed = value.integer();
  // A negative seed asks for one taken from the clock. The seed actually used is kept in the group
  // as well as passed to the random generator.
  if (seed < 0) seed = static_cast<int32_t>(std::time(nullptr));
  runs.random_seed_ = seed;
  setRandomSeed(static_cast<unsigned>(seed));
}

void groupCrossValidation(SemanticValue&, const SemanticValue& value) {
  runs.cross_validation_ = value.integer();
}

void groupSelectionThreshold(SemanticValue&, const SemanticValue& value) {
  runs.attribute_selection_threshold_ = readSelectionThreshold(value.doubleValue);
}

void groupSelectionTolerance(SemanticValue&, const SemanticValue& value) {
  runs.attribute_selection_tolerance_ = readSelectionTolerance(value.doubleValue);
}

void groupSelectionMethod(SemanticValue&, const SemanticValue& name) {
  runs.attribute_selection_method_ = readSelectionMethod(name.text());
}

// The dci_parameters are reduced before this production, so by now dciMethod already holds every
// parameter they set.
void groupDci(SemanticValue&, const SemanticValue&) { runs.ci_.add(dciMethod); }

void dciParameterDouble(SemanticValue&, const SemanticValue& name, const SemanticValue& value) {
  if (compareNoCase(name.text(), "threshold") == 0) {
    dciMethod.setThreshold(value.doubleValue);
  } else if (compareNoCase(name.text(), "attribute_threshold") == 0) {
    dciMethod.setAttributeThreshold(value.doubleValue);
  } else {
    yyerror("Wrong DCI parameter!");
  }
}

void dciParameterInt(SemanticValue& result, const SemanticValue& name, const SemanticValue& value) {
  // Only maxiter and maxcost are whole-number parameters. Any other name, such as threshold = 1,
  // goes to dciParameterDouble, which also reports a name that neither function knows.
  if (compareNoCase(name.text(), "maxiter") == 0) {
    dciMethod.setMaxiter(value.integer());
  } else if (compareNoCase(name.text(), "maxcost") == 0) {
    dciMethod.setMaxcost(value.integer());
  } else {
    // The real-valued parameters take a whole number as well.
    dciParameterDouble(result, name, value);
  }
}
