// Readable forms of what a complex holds, for tests that check parsed
// selectors.
#ifndef KYRN_TESTS_SUPPORT_SELECTORTEXT_H_
#define KYRN_TESTS_SUPPORT_SELECTORTEXT_H_

#include <string>
#include <vector>

#include "representation/BasicComplex.h"
#include "representation/RuleSet.h"

// The selector of `attribute` in `complex`:
//   discrete: the indices of the admitted values joined by ",", then "|?"
//             when the unknown position is set, e.g. "0,2|?" or "|?";
//   numeric:  "[low,high]" with "max" / "-max" for the largest doubles, or
//             "empty" for the empty interval;
//   "none" when the complex has no layout or the attribute no position.
std::string selectorText(const BasicComplex& complex, const Attribute* attribute);

// The selectors of every rule of `rules`, in order, printed without the
// per-selector coverage counts that counting and estimates leave in them.
std::vector<std::string> ruleComplexes(const RuleSet& rules);

#endif  // KYRN_TESTS_SUPPORT_SELECTORTEXT_H_
