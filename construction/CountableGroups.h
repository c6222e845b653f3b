// The attributes of a layout that share one domain object, as counting
// attributes count them: groups of at least two discrete attributes.
#ifndef KYRN_CONSTRUCTION_COUNTABLEGROUPS_H_
#define KYRN_CONSTRUCTION_COUNTABLEGROUPS_H_

#include <set>
#include <vector>

#include "construction/CountableDomain.h"
#include "representation/Attribute.h"
#include "representation/Domain.h"
#include "representation/SelectorPositions.h"

// Attributes of one layout that refer to the same Domain object.
struct AttributeGroup {
  Domain* domain;
  // The members' layout entries, in layout (creation) order.
  std::vector<SelectorPositions::const_iterator> members;
};

// Groups the attributes of `layout` by their domain object, leaving out the
// attributes of `excluded` (the output attributes), and keeps the groups
// that have at least two members and a nominal, linear, structured or
// discretized domain. Groups come in the layout order of their first
// member, so the result is the same on every run and machine. The entries
// stay valid as long as the layout keeps its attributes.
std::vector<AttributeGroup> countableGroups(
    const SelectorPositions& layout,
    const std::set<Attribute*, AttributePtrLessPredicate>& excluded);

// The domains of countableGroups(layout, excluded), in the same order, told
// by their names, value names and member counts.
CountableDomains countableDomains(
    const SelectorPositions& layout,
    const std::set<Attribute*, AttributePtrLessPredicate>& excluded);

#endif  // KYRN_CONSTRUCTION_COUNTABLEGROUPS_H_
