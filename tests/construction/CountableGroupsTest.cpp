/*
 * Tests countableGroups and countableDomains, which gather the discrete domains of a layout that
 * two or more attributes share, leaving out any attribute passed in the output set. Each test
 * builds a small problem with ProblemBuilder. It checks the groups through the text made by
 * describe, through the members' layout entries, and through the named summaries that
 * countableDomains returns.
 */
#include "construction/CountableGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProblemBuilder.h"

namespace {

// "domain: member member ..." per group.
std::vector<std::string> describe(const std::vector<AttributeGroup>& groups) {
  std::vector<std::string> lines;
  for (const AttributeGroup& group : groups) {
    std::string line = group.domain->getName() + ":";
    for (const auto& member : group.members) line += " " + member->first->getName();
    lines.push_back(line);
  }
  return lines;
}

// The domain "later" is made before "first", but f1 comes before l1 in the layout, so the groups
// follow each domain's first member, not the order the domains were made. The continuous "real"
// and the one-member "alone" form no group.
TEST(CountableGroupsTest, DiscreteDomainsSharedByTwoOrMoreInFirstMemberOrder) {
  ProblemBuilder b;
  Domain* later = b.domain(DOMAIN_NOMINAL, "later");
  Domain* first = b.domain(DOMAIN_LINEAR, "first");
  Domain* real = b.domain(DOMAIN_CONTINUOUS, "real");
  Domain* alone = b.domain(DOMAIN_NOMINAL, "alone");
  // Only the discrete domains get a value; "real" is left without one.
  for (Domain* d : {later, first, alone}) d->addValue("v");
  b.attribute("f1", first);
  b.attribute("r1", real);
  b.attribute("l1", later);
  b.attribute("x", alone);
  b.attribute("f2", first);
  b.attribute("r2", real);
  b.attribute("l2", later);
  Attribute* out = b.attribute("l3", later);
  b.attribute("f3", first);

  const std::set<Attribute*, AttributePtrLessPredicate> none;
  EXPECT_EQ(describe(countableGroups(*b.layout(), none)),
            (std::vector<std::string>{"first: f1 f2 f3", "later: l1 l2 l3"}));

  // With l2 and l3 as outputs, "later" keeps only l1, falls below two members and drops out
  // entirely.
  const std::set<Attribute*, AttributePtrLessPredicate> outputs = {out, b.find("l2")};
  EXPECT_EQ(describe(countableGroups(*b.layout(), outputs)),
            (std::vector<std::string>{"first: f1 f2 f3"}));

  // The entries lead to the members' positions.
  const auto groups = countableGroups(*b.layout(), none);
  EXPECT_EQ(groups[0].domain, first);
  // Each member is a layout entry, so its firstBit equals the layout's own entry for f2.
  EXPECT_EQ(groups[0].members[1]->second.firstBit, b.layout()->at(b.find("f2")).firstBit);
}

// The same groups told by name: the domain's name and value names, and how
// many attributes share it.
TEST(CountableGroupsTest, DomainsToldByName) {
  ProblemBuilder b;
  Domain* outcome = b.domain(DOMAIN_NOMINAL, "outcome");
  outcome->addValue("pass");
  outcome->addValue("fail");
  Domain* level = b.domain(DOMAIN_LINEAR, "level");
  // A linear domain of size 3 gets the value names "0", "1" and "2", as checked below.
  level->setSize(3);
  for (const char* name : {"t1", "t2", "t3"}) b.attribute(name, outcome);
  b.attribute("l1", level);
  Attribute* out = b.attribute("l2", level);
  // "grade" has a single attribute, so it adds no countable domain and the count stays at 2.
  b.nominal("grade", {"good", "poor"});

  const CountableDomains domains = countableDomains(*b.layout(), {});
  ASSERT_EQ(domains.size(), 2u);
  EXPECT_EQ(domains[0].name, "outcome");
  EXPECT_EQ(domains[0].values, (std::vector<std::string>{"pass", "fail"}));
  EXPECT_EQ(domains[0].members, 3u);
  EXPECT_EQ(domains[1].name, "level");
  EXPECT_EQ(domains[1].values, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(domains[1].members, 2u);
  // With l2 as an output, "level" keeps only l1 and is dropped, leaving just "outcome".
  EXPECT_EQ(countableDomains(*b.layout(), {out}).size(), 1u);
}

}  // namespace
