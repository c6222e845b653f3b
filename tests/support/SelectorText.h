// Readable forms of what a complex holds, for tests that check parsed
// selectors.
#ifndef KYRN_TESTS_SUPPORT_SELECTORTEXT_H_
#define KYRN_TESTS_SUPPORT_SELECTORTEXT_H_

#include <string>

#include "representation/BasicComplex.h"

// The selector of `attribute` in `complex`:
//   discrete: the indices of the admitted values joined by ",", then "|?"
//             when the unknown position is set, e.g. "0,2|?" or "|?";
//   numeric:  "[low,high]" with "max" / "-max" for the largest doubles, or
//             "empty" for the empty interval;
//   "none" when the complex has no layout or the attribute no position.
std::string selectorText(const BasicComplex& complex, const Attribute* attribute);

#endif  // KYRN_TESTS_SUPPORT_SELECTORTEXT_H_
