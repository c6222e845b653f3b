#include "input/DomainActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void domainNameRead(const SemanticValue&) {}
void nominalValuesBegin() {}
void nominalValuesEnd(SemanticValue&, const SemanticValue&) {}
void nominalSize(SemanticValue&, const SemanticValue&) {}
void linearValuesBegin() {}
void linearValuesEnd(SemanticValue&, const SemanticValue&) {}
void linearSize(SemanticValue&, const SemanticValue&) {}
void structuredBegin() {}
void structureWithHierarchy(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void structureWithoutHierarchy(SemanticValue&, const SemanticValue&) {}
void discretizedBySize(SemanticValue&,
                       const SemanticValue&,
                       const SemanticValue&,
                       const SemanticValue&) {}
void discretizedPointsBegin() {}
void discretizedPointsEnd(SemanticValue&, const SemanticValue&) {}
void discretizedRangesBegin() {}
void discretizedRangesEnd(SemanticValue&, const SemanticValue&) {}
void cutPointDouble(SemanticValue&, const SemanticValue&) {}
void cutPointInt(SemanticValue&, const SemanticValue&) {}
void continuousBounded(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void continuousUnbounded(SemanticValue&) {}
void integerBounded(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void integerUnbounded(SemanticValue&) {}
void numberInt(SemanticValue&, const SemanticValue&) {}
void numberDouble(SemanticValue&, const SemanticValue&) {}
void intBound(SemanticValue&, const SemanticValue&) {}
void valueName(SemanticValue&, const SemanticValue&) {}
void valueInt(SemanticValue&, const SemanticValue&) {}
void valueDouble(SemanticValue&, const SemanticValue&) {}
void isALinkBegin(const SemanticValue&) {}
void isALinkEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void hasALinkBegin(const SemanticValue&) {}
void hasALinkEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void childrenLinkBegin(const SemanticValue&) {}
void childrenLinkEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void nodeListNext(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void nodeListFirst(SemanticValue&, const SemanticValue&) {}
void nodeName(SemanticValue&, const SemanticValue&) {}
