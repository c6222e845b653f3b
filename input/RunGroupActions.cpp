#include "input/RunGroupActions.h"

#include "input/ProblemStore.h"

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

// Still to be written: every action below accepts its production and changes
// nothing.

void groupOptionsEnd(const SemanticValue&) {}
void groupCountingAttribute(SemanticValue&, const SemanticValue&) {}
void groupEventsPercentage(SemanticValue&, const SemanticValue&) {}
void groupTestingEventsPercentage(SemanticValue&, const SemanticValue&) {}
void groupSplitEvents(SemanticValue&, const SemanticValue&) {}
void groupRandomSeed(SemanticValue&, const SemanticValue&) {}
void groupCrossValidation(SemanticValue&, const SemanticValue&) {}
void groupSelectionThreshold(SemanticValue&, const SemanticValue&) {}
void groupSelectionTolerance(SemanticValue&, const SemanticValue&) {}
void groupSelectionMethod(SemanticValue&, const SemanticValue&) {}
void groupDci(SemanticValue&, const SemanticValue&) {}
void dciParameterDouble(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void dciParameterInt(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
