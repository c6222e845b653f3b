#include "input/ModelActions.h"

#include <cctype>
#include <string>

#include "input/ComplexActions.h"
#include "input/HypothesisActions.h"
#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "learner/KyRun.h"

namespace {

const char kNoModelRun[] = "For each model there must be defined exactelly one run!";

// True when name ends in "_" and three digits, the suffix the copies of a
// run are named with.
bool hasCopySuffix(const std::string& name) {
  const size_t size = name.size();
  if (size < 4 || name[size - 4] != '_') return false;
  for (size_t i = size - 3; i < size; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

// The name of the n-th copy made from the run named source: the name
// without its copy suffix, "_" and n with at least three digits.
std::string copyName(const std::string& source, int n) {
  std::string base = hasCopySuffix(source) ? source.substr(0, source.size() - 4) : source;
  std::string digits = std::to_string(n);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return base + "_" + digits;
}

}  // namespace

void modelComplexBegin() { beginComplex(); }

void modelComplexEnd(const SemanticValue&) {
  delete currentModel;
  currentModel = takeComplex().release();
}

void modelEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  delete currentModel;
  currentModel = nullptr;
}

void modelConsequentBegin() {
  // The runs whose model is this one; the last in name order is the source.
  int matches = 0;
  std::string source;
  for (const auto& entry : runs) {
    if (entry.second.model_ == *currentModel) {
      ++matches;
      source = entry.first;
    }
  }
  if (matches == 0) yyerror(kNoModelRun);

  // A run without a consequent is replaced by its first copy; otherwise
  // the copies are numbered by the runs of the model so far.
  const bool replaceSource = matches == 1 && runs.at(source).consequent_.getNumSelectors() == 0;
  const std::string name = replaceSource ? source + "_000" : copyName(source, matches);
  auto existing = runs.find(name);
  if (existing != runs.end() && existing->second.model_ != *currentModel) yyerror(kNoModelRun);

  KyRun& run = runs[name];
  run = runs.at(source);
  run.name_ = name;
  currentRun = &run;
  run.consequent_ = Complex(&selectorPositions);
  if (replaceSource) runs.erase(source);
  run.selector_positions_ = selectorPositions;
  ruleListBegin(RULE_LIST_PBM_INPUT);
}

void modelConsequentEnd(SemanticValue&, const SemanticValue&) {
  currentRun->input_hypotheses_ = currentRuleSet;
  currentRun->cover_ = currentRuleSet;
}
