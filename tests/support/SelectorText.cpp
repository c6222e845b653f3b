/*
 * Renders what a complex holds as short strings for test assertions. selectorText finds the
 * attribute's position in the complex's selector layout. It then reads either the continuous range
 * at that position's range index or the run of bits that stands for the discrete values.
 * ruleComplexes prints each rule's complex after emptying its selector evaluations.
 */
#include "tests/support/SelectorText.h"

#include <sstream>

#include "representation/Range.h"
#include "representation/SelectorPositions.h"

namespace {

// Only the two extreme bounds become words; any other value uses the stream's default formatting,
// so 2.5 prints as "2.5".
std::string boundText(double bound) {
  if (bound == Range::kMax) return "max";
  if (bound == -Range::kMax) return "-max";
  std::ostringstream out;
  out << bound;
  return out.str();
}

}  // namespace

std::string selectorText(const BasicComplex& complex, const Attribute* attribute) {
  const SelectorPositions* layout = complex.getSelectorPositions();
  if (layout == nullptr) return "none";
  auto found = layout->find(attribute);
  if (found == layout->end()) return "none";
  const SelectorPosition& position = found->second;
  if (position.isContinuous) {
    const Range& range = complex.getRanges()[position.rangeIndex];
    if (range.isNotApplicable()) return "empty";
    return "[" + boundText(range.getLower()) + "," + boundText(range.getUpper()) + "]";
  }
  std::string text;
  // Bits from firstBit up to lastBit, exclusive, are the values and print as offsets; lastBit
  // itself is the unknown flag. For example, firstBit 4 and lastBit 7 with bits 4, 6 and 7 set
  // gives "0,2|?".
  for (unsigned bit = position.firstBit; bit < position.lastBit; ++bit) {
    if (!complex.getBits().getBit(bit)) continue;
    if (!text.empty()) text += ",";
    text += std::to_string(bit - position.firstBit);
  }
  if (complex.getBits().getBit(position.lastBit)) text += "|?";
  return text;
}

std::vector<std::string> ruleComplexes(const RuleSet& rules) {
  std::vector<std::string> result;
  for (const Rule& rule : rules) {
    Complex selectors = rule.getComplex();
    // The evaluations are cleared on a local Complex, so the printed text carries no coverage
    // counts.
    selectors.getSelectorEvaluations().clear();
    std::ostringstream out;
    out << selectors;
    result.push_back(out.str());
  }
  return result;
}
