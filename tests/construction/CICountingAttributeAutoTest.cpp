/*
 * Exercises CICountingAttributeAuto, which finds attributes of a layout that share one discrete
 * Domain object and adds counting attributes over them. For each group of two or more non-output
 * members, createAttributes makes a linear count domain named Count_<domain>, with the values 0 up
 * to the member count. For each value of the shared domain, it makes one counting attribute named
 * Count_<domain>_Eq_<value>, which counts how many members hold that value; apply writes these
 * counts into events. A run leaves out its own outputs and can count counting attributes made
 * earlier, and mayCreateCounting tells which such names the method would make.
 */
#include "construction/CICountingAttributeAuto.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "construction/CI.h"
#include "construction/CountableGroups.h"
#include "representation/EventSet.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// The names of the counting attributes a method made, in order.
std::vector<std::string> madeNames(const CICountingAttribute& method) {
  std::vector<std::string> names;
  for (const AttributeCounting* a : method.getNewAttributes()) names.push_back(a->getName());
  return names;
}

// The names of an attribute's counted attributes, in order.
std::vector<std::string> countedNames(const AttributeCounting& attribute) {
  std::vector<std::string> names;
  for (const Attribute* a : attribute.getCountedAttributes()) names.push_back(a->getName());
  return names;
}

// A shared domain over `values` of the given kind.
Domain* sharedDomain(ProblemBuilder& b, unsigned char type, const std::string& name,
                     const std::vector<std::string>& values) {
  Domain* d = b.domain(type, name);
  for (const std::string& v : values) d->addValue(v);
  return d;
}

// Runs the group-level creation with the given output attributes.
bool createForGroup(CICountingAttributeAuto& method, ProblemBuilder& b,
                    const std::vector<Attribute*>& outputs = {}) {
  // Creation sees an empty event set; only the outputs put into runs change which members are
  // counted.
  KyRuns runs;
  for (Attribute* a : outputs) runs.output_attributes_.insert(a);
  EventSet events;
  return method.createAttributes(b.layout(), runs, events);
}

TEST(CICountingAttributeAutoTest, OneCountingAttributePerValueOfASharedDomain) {
  ProblemBuilder b;
  Domain* color = sharedDomain(b, DOMAIN_NOMINAL, "color", {"red", "green", "blue"});
  Attribute* c1 = b.attribute("c1", color);
  b.attribute("c2", color);
  b.attribute("c3", color);
  Attribute* last = b.nominal("class", {"yes", "no"});
  // Recorded so that creation can be shown to leave the layout's bit count unchanged.
  const unsigned bits = b.layout()->getBitCount();

  CICountingAttributeAuto method;
  EXPECT_TRUE(createForGroup(method, b));

  ASSERT_EQ(method.getNewDomains().size(), 1u);
  const Domain* counts = method.getNewDomains()[0];
  EXPECT_EQ(counts->getName(), "Count_color");
  EXPECT_EQ(counts->getType(), DOMAIN_LINEAR);
  // Worked: three members give the counts 0 to 3, which is four values.
  EXPECT_EQ(counts->getSize(), 4u);
  EXPECT_EQ(counts->getValueName(0), "0");
  EXPECT_EQ(counts->getValueName(3), "3");

  EXPECT_EQ(madeNames(method), (std::vector<std::string>{
                                   "Count_color_Eq_red", "Count_color_Eq_green",
                                   "Count_color_Eq_blue"}));
  unsigned id = last->getId();
  for (unsigned v = 0; v < 3; ++v) {
    const AttributeCounting& a = *method.getNewAttributes()[v];
    EXPECT_EQ(a.getDomain(), counts);
    EXPECT_EQ(a.getCost(), 1);
    EXPECT_EQ(a.getEpsilon(), 0.5);
    EXPECT_GT(a.getId(), id);  // fresh ids, in the order of the values
    id = a.getId();
    ASSERT_EQ(a.getValueSet().getSize(), 3u);
    // Each attribute's value set has one bit per color, set only at its own value.
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(a.getValueSet().getBit(i), i == v);
    EXPECT_EQ(countedNames(a), (std::vector<std::string>{"c1", "c2", "c3"}));
  }
  // Creation touches neither the layout nor its attributes.
  EXPECT_EQ(b.layout()->getBitCount(), bits);
  EXPECT_EQ(b.layout()->size(), 4u);
  EXPECT_EQ(c1->getDomain(), color);

  // Applied, "red, green, red" counts 2 reds.
  EventSet events = b.events({"red, green, red, yes"});
  EXPECT_TRUE(method.apply(events));
  std::string value;
  // Worked: c1 and c3 are red, so Count_color_Eq_red is 2.
  ASSERT_TRUE(events[0].getValue(method.getNewAttributes()[0], value));
  EXPECT_EQ(value, "2");
}

TEST(CICountingAttributeAutoTest, GroupsOnlyAttributesOfOneDiscreteDomainObject) {
  struct Case {
    const char* what;
    unsigned char type;
    std::vector<std::string> values;
    unsigned members;
    std::vector<std::string> made;
  };
  // Linear domains are counted like nominal ones; a single member, a continuous or integer domain,
  // or a domain without values yields no counting attribute.
  const std::vector<Case> cases = {
      {"linear", DOMAIN_LINEAR, {"lo", "hi"}, 2, {"Count_d_Eq_lo", "Count_d_Eq_hi"}},
      {"one member", DOMAIN_NOMINAL, {"x", "y"}, 1, {}},
      {"continuous", DOMAIN_CONTINUOUS, {}, 3, {}},
      {"integer", DOMAIN_INTEGER, {}, 2, {}},
      {"no values", DOMAIN_NOMINAL, {}, 2, {}},
  };
  for (const Case& c : cases) {
    ProblemBuilder b;
    Domain* d = sharedDomain(b, c.type, "d", c.values);
    for (unsigned i = 0; i < c.members; ++i) b.attribute("a" + std::to_string(i), d);
    CICountingAttributeAuto method;
    EXPECT_TRUE(createForGroup(method, b)) << c.what;
    EXPECT_EQ(madeNames(method), c.made) << c.what;
  }

  // A shared domain without values still gets its count domain.
  ProblemBuilder b;
  Domain* empty = sharedDomain(b, DOMAIN_NOMINAL, "e", {});
  b.attribute("a", empty);
  b.attribute("b", empty);
  CICountingAttributeAuto method;
  createForGroup(method, b);
  ASSERT_EQ(method.getNewDomains().size(), 1u);
  EXPECT_EQ(method.getNewDomains()[0]->getName(), "Count_e");
  // Worked: two members give the counts 0 to 2, which is three values, even though no value yields
  // an attribute.
  EXPECT_EQ(method.getNewDomains()[0]->getSize(), 3u);
}

TEST(CICountingAttributeAutoTest, EqualDomainObjectsMakeNoGroup) {
  ProblemBuilder b;
  // The two domains are made separately with the same values, so they are different objects and a
  // and b never form a group.
  b.nominal("a", {"x", "y"});
  b.nominal("b", {"x", "y"});
  CICountingAttributeAuto method;
  EXPECT_TRUE(createForGroup(method, b));
  EXPECT_TRUE(method.getNewDomains().empty());
  EventSet events = b.events({"x, y"});
  // With nothing made, apply returns false and leaves the event's bits at the layout's size.
  EXPECT_FALSE(method.apply(events));
  EXPECT_EQ(events[0].getBits().getSize(), b.layout()->getBitCount());
}

TEST(CICountingAttributeAutoTest, OutputAttributesAreNeverCounted) {
  ProblemBuilder b;
  Domain* yn = sharedDomain(b, DOMAIN_NOMINAL, "yn", {"y", "n"});
  b.attribute("a", yn);
  b.attribute("b", yn);
  // out shares the domain, so only the output test decides whether it is counted.
  Attribute* out = b.attribute("out", yn);

  CICountingAttributeAuto group;
  createForGroup(group, b, {out});
  ASSERT_EQ(group.getNewAttributes().size(), 2u);
  EXPECT_EQ(countedNames(*group.getNewAttributes()[0]), (std::vector<std::string>{"a", "b"}));
  // Worked: with out left aside, two members remain, so the counts run from 0 to 2.
  EXPECT_EQ(group.getNewDomains()[0]->getSize(), 3u);

  // Run level: the run's output attributes, not the group's, are left out.
  KyRun run;
  run.output_attributes_.insert(b.find("a"));
  EventSet none;
  CICountingAttributeAuto perRun;
  // Only a is an output here, so b and out are counted, even though out was an output at group
  // level.
  EXPECT_TRUE(perRun.createAttributes(b.layout(), run, none, none));
  ASSERT_EQ(perRun.getNewAttributes().size(), 2u);
  EXPECT_EQ(countedNames(*perRun.getNewAttributes()[0]), (std::vector<std::string>{"b", "out"}));

  // Two members of which one is an output: no group.
  ProblemBuilder pair;
  Domain* d = sharedDomain(pair, DOMAIN_NOMINAL, "d", {"y", "n"});
  pair.attribute("a", d);
  Attribute* cls = pair.attribute("cls", d);
  CICountingAttributeAuto none2;
  // With cls left out, only a remains, so no group forms.
  createForGroup(none2, pair, {cls});
  EXPECT_TRUE(none2.getNewAttributes().empty());
}

TEST(CICountingAttributeAutoTest, GroupsComeInTheLayoutOrderOfTheirFirstMember) {
  ProblemBuilder b;
  // "size" is made first, "color" has the first attribute.
  Domain* size = sharedDomain(b, DOMAIN_LINEAR, "size", {"s", "l"});
  Domain* color = sharedDomain(b, DOMAIN_NOMINAL, "color", {"r", "g"});
  b.attribute("c1", color);
  b.attribute("s1", size);
  b.attribute("c2", color);
  b.attribute("s2", size);
  CICountingAttributeAuto method;
  // Groups follow the layout position of each domain's first member: c1 comes before s1, so
  // color's attributes and count domain come first.
  createForGroup(method, b);
  EXPECT_EQ(madeNames(method),
            (std::vector<std::string>{"Count_color_Eq_r", "Count_color_Eq_g", "Count_size_Eq_s",
                                      "Count_size_Eq_l"}));
  ASSERT_EQ(method.getNewDomains().size(), 2u);
  EXPECT_EQ(method.getNewDomains()[0]->getName(), "Count_color");
  EXPECT_EQ(method.getNewDomains()[1]->getName(), "Count_size");
  EXPECT_EQ(method.getNewAttributes()[2]->getDomain(), method.getNewDomains()[1]);
}

TEST(CICountingAttributeAutoTest, ValueTextsOfDiscretizedAndStructuredDomains) {
  ProblemBuilder b;
  Domain* d = b.domain(Domain("d", {0.0, 5.0, 10.0}, 0));  // 2.5 and 7.5
  b.attribute("x", d);
  b.attribute("y", d);
  Domain* shape = sharedDomain(b, DOMAIN_STRUCTURED, "shape", {"any", "round", "square"});
  shape->addEdge("any", "round", true);
  shape->addEdge("any", "square", true);
  b.attribute("s1", shape);
  b.attribute("s2", shape);
  CICountingAttributeAuto method;
  createForGroup(method, b);
  // Values of the domain built from cut points appear with six decimals. The structured domain
  // gives one counting attribute per value, its inner value included.
  EXPECT_EQ(madeNames(method),
            (std::vector<std::string>{"Count_d_Eq_2.500000", "Count_d_Eq_7.500000",
                                      "Count_shape_Eq_any", "Count_shape_Eq_round",
                                      "Count_shape_Eq_square"}));

  // Events hold leaves: the inner value counts 0.
  EventSet events = b.events({"2.5, 7.5, round, square"});
  ASSERT_TRUE(method.apply(events));
  std::string any;
  // Neither s1 nor s2 holds any, so its count is 0 even though round and square sit under it.
  ASSERT_TRUE(events[0].getValue(method.getNewAttributes()[2], any));
  EXPECT_EQ(any, "0");
}

TEST(CICountingAttributeAutoTest, ARunAfterTheGroupCountsTheGroupsCountingAttributes) {
  ProblemBuilder b;
  Domain* color = sharedDomain(b, DOMAIN_NOMINAL, "color", {"red", "green", "blue"});
  for (const char* name : {"c1", "c2", "c3"}) b.attribute(name, color);
  Attribute* cls = b.nominal("class", {"yes", "no"});
  EventSet events = b.events({"red, green, red, yes", "blue, blue, blue, no"});

  CICountingAttributeAuto group;
  // cls is an output, so only c1 to c3 are grouped; apply then adds their three counting
  // attributes to the layout.
  createForGroup(group, b, {cls});
  ASSERT_TRUE(group.apply(events));

  KyRun run;
  run.output_attributes_.insert(cls);
  CICountingAttributeAuto perRun;
  // The run repeats the color group and also finds the group's three counting attributes, which
  // share Count_color, as a new group. Count_color's four values give four attributes over
  // Count_Count_color, whose counts run from 0 to 3.
  EXPECT_TRUE(perRun.createAttributes(b.layout(), run, events, events));
  EXPECT_EQ(madeNames(perRun),
            (std::vector<std::string>{"Count_color_Eq_red", "Count_color_Eq_green",
                                      "Count_color_Eq_blue", "Count_Count_color_Eq_0",
                                      "Count_Count_color_Eq_1", "Count_Count_color_Eq_2",
                                      "Count_Count_color_Eq_3"}));
  ASSERT_EQ(perRun.getNewDomains().size(), 2u);
  EXPECT_EQ(perRun.getNewDomains()[1]->getName(), "Count_Count_color");
  EXPECT_EQ(perRun.getNewDomains()[1]->getSize(), 4u);
  EXPECT_EQ(countedNames(*perRun.getNewAttributes()[3]),
            (std::vector<std::string>{"Count_color_Eq_red", "Count_color_Eq_green",
                                      "Count_color_Eq_blue"}));

  // In (red, green, red): red 2, green 1, blue 0, so exactly one count is 0.
  ASSERT_TRUE(perRun.apply(events));
  std::string zeros;
  ASSERT_TRUE(events[0].getValue(perRun.getNewAttributes()[3], zeros));
  EXPECT_EQ(zeros, "1");
}

TEST(CICountingAttributeAutoTest, EveryCreationAppendsAFullSet) {
  ProblemBuilder b;
  Domain* d = sharedDomain(b, DOMAIN_NOMINAL, "d", {"x", "y"});
  b.attribute("a", d);
  b.attribute("b", d);
  CICountingAttributeAuto method;
  createForGroup(method, b);
  // A second pass repeats the set under the same names, but with new ids and a second count
  // domain.
  createForGroup(method, b);
  EXPECT_EQ(madeNames(method), (std::vector<std::string>{"Count_d_Eq_x", "Count_d_Eq_y",
                                                         "Count_d_Eq_x", "Count_d_Eq_y"}));
  EXPECT_EQ(method.getNewDomains().size(), 2u);
  EXPECT_NE(method.getNewAttributes()[0]->getId(), method.getNewAttributes()[2]->getId());

  // A clone shares them; a CI holding the method prints its default lines.
  std::unique_ptr<CIMethod> copy(method.clone());
  const auto* clone = dynamic_cast<const CICountingAttributeAuto*>(copy.get());
  ASSERT_NE(clone, nullptr);
  // The clone holds the same attribute and domain pointers as the method, in the same order.
  EXPECT_EQ(clone->getNewAttributes(), method.getNewAttributes());
  EXPECT_EQ(clone->getNewDomains(), method.getNewDomains());

  CI ci;
  ci.add(method);
  std::ostringstream domains;
  std::ostringstream attributes;
  ci.printDomains(domains);
  ci.printAttributes(attributes);
  // Through CI, this method prints only the fixed text shown, for domains and attributes alike.
  EXPECT_EQ(domains.str(), "#You should not call directly this function\n");
  EXPECT_EQ(attributes.str(), "#You should not call directly this function\n");
}

// The names it makes over the countable domains of a layout, and those
// alone, are claimed as counting attributes' (definitions may neither use
// nor bear them); no name is claimed as a continuous attribute's.
TEST(CICountingAttributeAutoTest, ClaimsTheNamesItMakes) {
  ProblemBuilder b;
  Domain* outcome = sharedDomain(b, DOMAIN_NOMINAL, "outcome", {"pass", "fail"});
  b.attribute("t1", outcome);
  b.attribute("t2", outcome);
  b.nominal("grade", {"good", "poor"});
  const CountableDomains countable = countableDomains(*b.layout(), {});
  CICountingAttributeAuto method;
  ASSERT_TRUE(createForGroup(method, b));
  for (const std::string& made : madeNames(method)) {
    EXPECT_TRUE(method.mayCreateCounting(made, countable)) << made;
    // Without the countable domains no name is claimed, so claims rest on that list and not on
    // what was made.
    EXPECT_FALSE(method.mayCreateCounting(made, {})) << made;
  }
  struct Case {
    std::string name;
    bool claimed;
  } cases[] = {
      {"Count_outcome_Eq_pass", true},
      {"Count_outcome_Eq_fail", true},
      {"Count_outcome_Eq_maybe", false},
      {"Count_grade_Eq_good", false},
      {"Count_zzz_Eq_foo", false},
      {"Count_Count_outcome_Eq_0", false},
      {"Count__Eq_pass", false},
      {"Count_outcome_Eq_", false},
      {"Count_r_t1_t2_EQ_pass", false},
      {"count_outcome_Eq_pass", false},
  };
  // Only exact domain and value names of a countable domain are claimed. A foreign value, grade's
  // single-member domain, an unknown or empty part, a second-level count, a different spelling of
  // the prefix or separator, or the wrong case are all refused.
  for (const Case& c : cases) {
    EXPECT_EQ(method.mayCreateCounting(c.name, countable), c.claimed) << c.name;
    // mayCreate claims none of these names as a continuous attribute's.
    EXPECT_FALSE(method.mayCreate(c.name)) << c.name;
  }
}

// A later place counts the count domains of its counting attributes: one
// per counted domain of two values or more, shared by one counting
// attribute per value, over the counts 0 to the domain's members.
TEST(CICountingAttributeAutoTest, TellsItsCountDomains) {
  const CountableDomains countable = {{"outcome", {"pass", "fail"}, 3}, {"one", {"x"}, 2}};
  CountableDomains made;
  // Worked: outcome has two values and three members, so its count domain holds 0 to 3 and is
  // shared by two attributes; one has a single value and is skipped.
  CICountingAttributeAuto().addCountDomains(countable, made);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "Count_outcome");
  EXPECT_EQ(made[0].values, (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(made[0].members, 2u);
  // The count domain made here is itself countable, so a second-level name over it is claimed.
  EXPECT_TRUE(CICountingAttributeAuto().mayCreateCounting("Count_Count_outcome_Eq_3", made));
}

}  // namespace
