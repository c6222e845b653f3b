#include "input/AttributeActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void attributeNameRead(const SemanticValue&) {}
void ignoreColumn(SemanticValue&) {}
void indexColumn(SemanticValue&) {}
void keyColumn(SemanticValue&) {}
void episodeColumn(SemanticValue&) {}
void frequencyColumn(SemanticValue&) {}
void significanceColumn(SemanticValue&) {}
void attributeWithOwnDomain(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void attributeWithNamedDomain(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void optionsEpsilonChimerge(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void optionsCostChimerge(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void optionsChimergeOnly(SemanticValue&, const SemanticValue&) {}
void costOption(SemanticValue&, const SemanticValue&) {}
void epsilonOptionInt(SemanticValue&, const SemanticValue&) {}
void epsilonOptionDouble(SemanticValue&, const SemanticValue&) {}
void chimergeOption(SemanticValue&, const SemanticValue&) {}
