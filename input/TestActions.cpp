#include "input/TestActions.h"

#include <string>
#include <vector>

#include "input/HypothesisActions.h"
#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "representation/EchoedText.h"
#include "testing/TestOptions.h"

void testDefBegin(const SemanticValue& name) {
  if (tests.find(name.text()) != tests.end()) yyerror("This test name was already used");
  delete currentTest;
  currentTest = new Test(name.text());
}

void testDefEnd(SemanticValue&, const SemanticValue& name, const SemanticValue&) {
  // A test that names no run uses every run defined so far.
  std::vector<std::string>& runNames = currentTest->getRuns();
  if (runNames.empty()) {
    for (const auto& entry : runs) runNames.push_back(entry.first);
  }
  tests[name.text()] = *currentTest;
  delete currentTest;
  currentTest = nullptr;
}

void testOptionDouble(SemanticValue&, const SemanticValue& name, const SemanticValue& value) {
  std::string message;
  if (!applyTestRealOption(*currentTest, name.text(), value.doubleValue, message)) {
    yyerror(message);
  }
}

void testOptionInt(SemanticValue&, const SemanticValue& name, const SemanticValue& value) {
  std::string message;
  // A whole number of any size is the real it is where the option takes a
  // real; elsewhere (sda_probe, an unknown option) one beyond the 32-bit
  // range is out of the integer range.
  const bool applied =
      testOptionTakesReal(name.text())
          ? applyTestRealOption(*currentTest, name.text(), value.doubleValue, message)
          : applyTestIntegerOption(*currentTest, name.text(), value.integer(), message);
  if (!applied) yyerror(message);
}

void testOptionName(SemanticValue&, const SemanticValue& name, const SemanticValue& value) {
  std::string message;
  if (!applyTestNameOption(*currentTest, name.text(), value.text(), message)) yyerror(message);
}

void testIgnoreEventsBegin() { ruleListBegin(RULE_LIST_IGNORE_EVENTS); }

void testIgnoreEventsEnd(SemanticValue&, const SemanticValue&) {
  currentTest->getIgnoreEvents() = currentRuleSet;
}

void testRunName(SemanticValue&, const SemanticValue& name) {
  const std::string& runName = name.text();
  std::vector<std::string>& runNames = currentTest->getRuns();
  if (runs.find(runName) != runs.end()) {
    runNames.push_back(runName);
    return;
  }
  // The name of a definition that became one run per value stands for all
  // of those runs, after the names listed before it.
  auto generated = generatedRunNames.find(runName);
  if (generated == generatedRunNames.end()) {
    yyerror("run name ' " + echoedText(runName) + " ' does not exist ");
  }
  runNames.insert(runNames.end(), generated->second.begin(), generated->second.end());
}
