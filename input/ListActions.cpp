#include "input/ListActions.h"

#include <string>

#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "learner/LEF.h"
#include "representation/EchoedText.h"

namespace {

// Appends the criterion to the LEF of the block being read.
void addLEFCriterion(const std::string& name, double tolerance) {
  if (!currentLEF->addCriterion(name, tolerance)) yyerror("Error inserting LEF");
}

}  // namespace

void ignoreItem(SemanticValue&, const SemanticValue& name) {
  currentName = name.text();
  auto found = attributes.find(currentName);
  // A name that is no attribute (yet) is kept as a name: constructed
  // attributes are matched by name when the run is learnt.
  if (found == attributes.end()) {
    ignoredNames.insert(currentName);
  } else {
    ignoredAttributes.insert(&found->second);
  }
}

void outputItem(SemanticValue&, const SemanticValue& name) {
  currentName = name.text();
  auto found = attributes.find(currentName);
  if (found == attributes.end()) yyerror(echoedText(currentName) + " Attribute, does not exist");
  outputAttributes.insert(&found->second);
}

void lefCriterion(SemanticValue&, const SemanticValue& name) { addLEFCriterion(name.text(), 0.0); }

void lefCriterionDouble(SemanticValue&, const SemanticValue& name,
                        const SemanticValue& tolerance) {
  addLEFCriterion(name.text(), tolerance.doubleValue);
}

void lefCriterionInt(SemanticValue&, const SemanticValue& name, const SemanticValue& tolerance) {
  addLEFCriterion(name.text(), tolerance.doubleValue);
}
