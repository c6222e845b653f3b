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

TEST(CountableGroupsTest, DiscreteDomainsSharedByTwoOrMoreInFirstMemberOrder) {
  ProblemBuilder b;
  Domain* later = b.domain(DOMAIN_NOMINAL, "later");
  Domain* first = b.domain(DOMAIN_LINEAR, "first");
  Domain* real = b.domain(DOMAIN_CONTINUOUS, "real");
  Domain* alone = b.domain(DOMAIN_NOMINAL, "alone");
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

  const std::set<Attribute*, AttributePtrLessPredicate> outputs = {out, b.find("l2")};
  EXPECT_EQ(describe(countableGroups(*b.layout(), outputs)),
            (std::vector<std::string>{"first: f1 f2 f3"}));

  // The entries lead to the members' positions.
  const auto groups = countableGroups(*b.layout(), none);
  EXPECT_EQ(groups[0].domain, first);
  EXPECT_EQ(groups[0].members[1]->second.firstBit, b.layout()->at(b.find("f2")).firstBit);
}

}  // namespace
