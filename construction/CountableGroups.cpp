/*
 * Groups a layout's attributes by the domain object they share, leaving out the excluded ones, and
 * keeps groups of two or more members on a nominal, linear, structured or discretized domain.
 * countableDomains describes exactly those groups, in the same order, by domain name, value names
 * and member count.
 */
#include "construction/CountableGroups.h"

#include <map>
#include <utility>

namespace {

// Domains whose values are counted: every discrete kind.
bool isCountableDomain(const Domain& domain) {
  switch (domain.getType()) {
    case DOMAIN_NOMINAL:
    case DOMAIN_LINEAR:
    case DOMAIN_STRUCTURED:
    case DOMAIN_DISCRETIZED_CONTINUOUS:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<AttributeGroup> countableGroups(
    const SelectorPositions& layout,
    const std::set<Attribute*, AttributePtrLessPredicate>& excluded) {
  std::vector<AttributeGroup> groups;
  // Domain object -> index of its group; the groups themselves keep the
  // order in which their first member appears.
  std::map<const Domain*, size_t> groupOf;
  for (auto entry = layout.begin(); entry != layout.end(); ++entry) {
    Attribute* attribute = entry->first;
    if (excluded.count(attribute) != 0) continue;
    Domain* domain = attribute->getDomain();
    // emplace inserts only for an unseen domain; either way found.first holds that domain's group
    // index, so domains X, Y, X in layout order give group X with two members and group Y with
    // one.
    const auto found = groupOf.emplace(domain, groups.size());
    if (found.second) groups.push_back(AttributeGroup{domain, {}});
    groups[found.first->second].members.push_back(entry);
  }
  std::vector<AttributeGroup> countable;
  for (AttributeGroup& group : groups) {
    // In that example group Y, having a single member, is dropped here.
    if (group.members.size() >= 2 && isCountableDomain(*group.domain)) {
      countable.push_back(std::move(group));
    }
  }
  return countable;
}

CountableDomains countableDomains(
    const SelectorPositions& layout,
    const std::set<Attribute*, AttributePtrLessPredicate>& excluded) {
  CountableDomains domains;
  for (const AttributeGroup& group : countableGroups(layout, excluded)) {
    const Domain& domain = *group.domain;
    CountableDomain told{domain.getName(), {}, group.members.size()};
    // Value names go in index order, 0 to getSize() - 1.
    for (unsigned v = 0; v < domain.getSize(); ++v) told.values.push_back(domain.getValueName(v));
    domains.push_back(std::move(told));
  }
  return domains;
}
