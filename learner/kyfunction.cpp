#include "learner/kyfunction.h"

#include "representation/Format.h"

std::string toString(int value) { return formatInteger(value); }

std::string toString(double value) { return formatFixed(value); }

void removeDuplicateRules(RuleSet& rules) {
  for (auto rule = rules.begin(); rule != rules.end();) {
    bool repeated = false;
    for (auto later = std::next(rule); later != rules.end(); ++later) {
      if (*rule == *later) {
        repeated = true;
        break;
      }
    }
    rule = repeated ? rules.erase(rule) : std::next(rule);
  }
}

std::string kyfunctionRevisionId() {
  return "$Id: kyfunction.cpp,v 1.34 2026/12/15 09:48:13 kyrn Exp $";
}
