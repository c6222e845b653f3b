/*
 * Grammar actions for the attributes section, sharing state with the problem store. For each
 * column they record a role in columnTypes, in declaration order. For an attribute,
 * attributeNameRead sets currentName and clears chimergeIntervals. The option actions then set
 * attributeCost, attributeEpsilon and chimergeIntervals, filling defaults for the ones left out.
 * The attribute_type action then builds the attribute from those values.
 */
#include "input/AttributeActions.h"

#include <string>

#include "input/InputError.h"
#include "input/NameTables.h"
#include "input/ProblemStore.h"
#include "representation/EchoedText.h"

namespace {

// Makes the attribute named currentName over domain with the cost and
// epsilon of its options, stores it, gives the stored copy its selector
// position and records its ChiMerge request.
void defineAttribute(Domain* domain) {
  const Attribute attribute(domain, currentName, attributeCost, attributeEpsilon);
  Attribute* stored = addAttribute(attribute, currentName);
  selectorPositions.add(stored);
  // Only a request for more than one interval is recorded, so CHIMERGE 1 records nothing; the
  // reset keeps the setting from carrying over to the next attribute.
  if (chimergeIntervals > 1) chimergeRequests[currentName] = chimergeIntervals;
  chimergeIntervals = 0;
}

// Clamps an epsilon to [0, 1].
double clampEpsilon(double value) {
  // For example, 1.7 becomes 1.0 and -0.2 becomes 0.0.
  if (value > 1.0) return 1.0;
  if (value < 0.0) return 0.0;
  return value;
}

}  // namespace

void attributeNameRead(const SemanticValue& name) {
  currentName = name.text();
  // The column's role is pushed before its type is read, so columnTypes keeps the order in which
  // the columns are declared.
  columnTypes.push_back(COLUMN_ATTRIBUTE);
  chimergeIntervals = 0;
}

void ignoreColumn(SemanticValue&) { columnTypes.push_back(COLUMN_IGNORE); }

void indexColumn(SemanticValue&) { columnTypes.push_back(COLUMN_IGNORE); }

void keyColumn(SemanticValue&) {
  columnTypes.push_back(COLUMN_KEY);
  keyColumnFlag = true;
}

void episodeColumn(SemanticValue&) {
  columnTypes.push_back(COLUMN_EPISODE);
  episodeColumnFlag = true;
}

void frequencyColumn(SemanticValue&) { columnTypes.push_back(COLUMN_FREQUENCY); }

void significanceColumn(SemanticValue&) { columnTypes.push_back(COLUMN_SIGNIFICANCE); }

void attributeWithOwnDomain(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  // The inline domain was stored under the attribute's name.
  defineAttribute(&domains.at(currentName));
}

void attributeWithNamedDomain(SemanticValue&, const SemanticValue& domainName,
                              const SemanticValue&) {
  auto found = domains.find(domainName.text());
  // yyerror ends the parse, so found is never end() when it is used below.
  if (found == domains.end()) yyerror(echoedText(domainName.text()) + " Domain does not exist");
  defineAttribute(&found->second);
}

void optionsEpsilonChimerge(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  // The epsilon was given and the cost was not, so the cost falls back to 1.
  attributeCost = 1;
}

void optionsCostChimerge(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  attributeEpsilon = 0.5;
}

void optionsChimergeOnly(SemanticValue&, const SemanticValue&) {
  attributeCost = 1;
  attributeEpsilon = 0.5;
}

void costOption(SemanticValue&, const SemanticValue& value) {
  // A cost below 1, such as 0 or -3, becomes 1.
  attributeCost = value.integer() >= 1 ? value.integer() : 1;
}

void epsilonOptionInt(SemanticValue&, const SemanticValue& value) {
  attributeEpsilon = clampEpsilon(value.doubleValue);
}

void epsilonOptionDouble(SemanticValue&, const SemanticValue& value) {
  attributeEpsilon = clampEpsilon(value.doubleValue);
}

void chimergeOption(SemanticValue&, const SemanticValue& value) {
  chimergeIntervals = value.integer();
}
