/*
 * Exercises CIBasic, which turns a map from names to postfix element lists into derived continuous
 * attributes. createAttributes makes one attribute, plus one continuous domain of the same name,
 * for each definition. It goes in ascending name order, except that a definition naming another
 * waits until that one exists. It refuses operands that are outputs, nominal, or missing from the
 * layout. apply then places the created attributes in the events' layout and computes each value.
 * It gives "N/A" where an operand is unknown, not applicable or irrelevant, or where the result
 * divides by zero, overflows or is not a number. Clones share the created attributes and domains
 * but hold their own copy of the definitions.
 */
#include "construction/CIBasic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

using Definitions = std::map<std::string, CIBasicElements>;

// Elements x op y for two operands.
CIBasicElements binary(Attribute* x, CIOperator op, Attribute* y) {
  CIBasicElements elements;
  elements.addAttribute(x);
  elements.addAttribute(y);
  elements.addOperator(op);
  return elements;
}

// Elements `name` + number.
CIBasicElements namePlus(const std::string& name, double number) {
  CIBasicElements elements;
  elements.addName(name);
  elements.addNumber(number);
  elements.addOperator(CI_PLUS);
  return elements;
}

// A cost element holding `value` as it stands (the input language only
// appends whole numbers).
void addRawCost(CIBasicElements& elements, double value) {
  // Bypasses addCost so that a fractional or negative cost can be stored; the first test shows
  // such values truncated toward zero once the attribute is created.
  CIBasicElement cost;
  cost.number = value;
  elements.emplace_back(CI_ELEMENT_COST, cost);
}

// Lists the created attributes' names in the method's order, each followed by a space.
std::string names(const CIBasic& method) {
  std::string text;
  for (const auto& attribute : method.getAttributes()) text += attribute->getName() + " ";
  return text;
}

// The value of `attr` in `event` as text: the number, "N/A" or "none".
std::string valueText(const Event& event, const Attribute* attr) {
  if (event.isNotApplicable(attr)) return "N/A";
  double value = 0.0;
  if (!event.getValue(attr, value)) return "none";
  std::ostringstream out;
  out << value;
  return out.str();
}

class CIBasicTest : public ::testing::Test {
 protected:
  CIBasicTest() {
    x_ = builder_.continuous("x");
    y_ = builder_.continuous("y");
    n_ = builder_.integer("n");
    color_ = builder_.nominal("color", {"red", "blue"});
  }

  // The run-group pass of `method` with the builder's layout and `runs_`,
  // standard output captured into `printed`.
  bool create(CIBasic& method, std::string* printed = nullptr) {
    EventSet none;
    // Standard output is captured so that tests can require either silence or the exact refusal
    // messages.
    testing::internal::CaptureStdout();
    // An empty event set is enough for this pass; the runs carry the output attributes that
    // operands must not use.
    const bool result = method.createAttributes(builder_.layout(), runs_, none);
    const std::string out = testing::internal::GetCapturedStdout();
    if (printed != nullptr) *printed = out;
    return result;
  }

  ProblemBuilder builder_;
  KyRuns runs_;
  Attribute* x_;
  Attribute* y_;
  Attribute* n_;
  Attribute* color_;
};

TEST_F(CIBasicTest, CreatesInAscendingNameOrderWithDefaultsAndCosts) {
  Definitions definitions;
  // Inserted out of name order, so that creation can be shown to follow the map's ascending keys.
  definitions["c"] = binary(x_, CI_PLUS, y_);
  definitions["a"] = binary(x_, CI_MINUS, n_);
  CIBasicElements& b = definitions["b"] = binary(y_, CI_MULTIPLY, y_);
  // Worked: the raw 2.9 becomes cost 2 on b, and the raw -2.9 becomes -2 on e, so stored costs are
  // truncated toward zero.
  addRawCost(b, 2.9);
  b.addEpsilon(0.25);
  CIBasicElements& d = definitions["d"] = binary(x_, CI_DIVIDE, y_);
  addRawCost(d, -2.9);
  d.addCost(4);  // the last cost element counts
  addRawCost(definitions["e"] = binary(x_, CI_PLUS, x_), -2.9);
  CIBasic method(definitions);

  std::string printed;
  EXPECT_TRUE(create(method, &printed));
  EXPECT_EQ(printed, "");
  EXPECT_EQ(names(method), "a b c d e ");
  ASSERT_EQ(method.getDomains().size(), 5u);
  // Created attributes must take consecutive ids, each with its own continuous domain named like
  // itself; the domains are listed in the same order.
  unsigned previous = 0;
  auto domain = method.getDomains().begin();
  for (const auto& attribute : method.getAttributes()) {
    if (attribute != method.getAttributes().front()) {
      EXPECT_EQ(attribute->getId(), previous + 1);
    }
    previous = attribute->getId();
    EXPECT_EQ(attribute->getDomain(), domain->get());
    EXPECT_EQ((*domain)->getType(), DOMAIN_CONTINUOUS);
    EXPECT_EQ((*domain)->getName(), attribute->getName());
    ++domain;
  }
  const auto& created = method.getAttributes();
  auto at = [&](size_t i) { return std::next(created.begin(), i)->get(); };
  // a sets neither cost nor epsilon, so it gets the defaults 1 and 0.5.
  EXPECT_EQ(at(0)->getCost(), 1);
  EXPECT_EQ(at(0)->getEpsilon(), 0.5);
  EXPECT_EQ(at(1)->getCost(), 2);
  EXPECT_EQ(at(1)->getEpsilon(), 0.25);
  EXPECT_EQ(at(3)->getCost(), 4);
  EXPECT_EQ(at(4)->getCost(), -2);
  // The whole element list is kept, settings included.
  EXPECT_EQ(at(1)->getElements().size(), 5u);
  // Creation leaves the layout alone.
  EXPECT_EQ(builder_.layout()->size(), 4u);

  // Apply places them in the same order.
  EventSet events = builder_.events({"5, 2, 1, red"});
  // Apply appends the five created attributes after x, y, n and color, in creation order.
  ASSERT_TRUE(method.apply(events));
  std::string order;
  for (const auto& entry : *builder_.layout()) order += entry.first->getName() + " ";
  EXPECT_EQ(order, "x y n color a b c d e ");
}

TEST_F(CIBasicTest, RefusesUnfitOperandsAndCreatesTheOthers) {
  Domain elsewhere(DOMAIN_CONTINUOUS, "elsewhere");
  Attribute notInLayout(&elsewhere, "w", 1, 0.5);
  // y as a run-group output makes byOutput unfit; color is nominal, and w belongs to no attribute
  // of the layout.
  runs_.output_attributes_.insert(y_);
  Definitions definitions;
  definitions["byOutput"] = binary(x_, CI_PLUS, y_);
  definitions["byNominal"] = binary(x_, CI_PLUS, color_);
  definitions["byMissing"] = binary(x_, CI_PLUS, &notInLayout);
  definitions["fine"] = binary(x_, CI_PLUS, n_);
  CIBasic method(definitions);
  std::string printed;
  // Any refusal makes the pass return false, but the fit definition is still created.
  EXPECT_FALSE(create(method, &printed));
  EXPECT_EQ(printed, "");  // these refusals are silent
  EXPECT_EQ(names(method), "fine ");

  // At run level the run's own output attributes count.
  KyRun run;
  run.output_attributes_.insert(n_);
  CIBasic forRun(definitions);
  EventSet none;
  // Here only n is an output, so byOutput now succeeds, while fine, byNominal and byMissing are
  // refused.
  EXPECT_FALSE(forRun.createAttributes(builder_.layout(), run, none, none));
  EXPECT_EQ(names(forRun), "byOutput ");
}

TEST_F(CIBasicTest, CreatingTwiceKeepsTheFirstAttribute) {
  Definitions definitions;
  definitions["s"] = binary(x_, CI_PLUS, y_);
  definitions["t"] = binary(x_, CI_PLUS, y_);
  CIBasic method(definitions);
  runs_.output_attributes_.insert(y_);
  // Both definitions use the output y, so nothing is created and the pass returns false.
  EXPECT_FALSE(create(method));
  EXPECT_TRUE(method.getAttributes().empty());
  // A refused definition is tried again.
  runs_.output_attributes_.clear();
  EXPECT_TRUE(create(method));
  ASSERT_EQ(method.getAttributes().size(), 2u);
  const unsigned id = method.getAttributes().front()->getId();
  // A second pass over definitions already created adds no attribute or domain and keeps the first
  // ids.
  EXPECT_TRUE(create(method));
  EXPECT_EQ(method.getAttributes().size(), 2u);
  EXPECT_EQ(method.getDomains().size(), 2u);
  EXPECT_EQ(method.getAttributes().front()->getId(), id);
  // Creating a name that already exists succeeds without adding anything, even with an empty
  // element list.
  EXPECT_TRUE(method.createAttribute(builder_.layout(), {}, "s", CIBasicElements()));
  EXPECT_EQ(method.getAttributes().size(), 2u);
}

TEST_F(CIBasicTest, ApplyComputesValuesAndNotApplicable) {
  Definitions definitions;
  definitions["q"] = binary(x_, CI_DIVIDE, y_);
  // n ^ 0.5 is NaN for a negative n; x * 10 overflows for a huge x.
  CIBasicElements& root = definitions["root"];
  root.addAttribute(n_);
  root.addNumber(0.5);
  root.addOperator(CI_POWER);
  CIBasicElements& big = definitions["big"];
  big.addAttribute(x_);
  big.addNumber(10);
  big.addOperator(CI_MULTIPLY);
  CIBasic method(definitions);
  ASSERT_TRUE(create(method));
  const Attribute* q = nullptr;
  const Attribute* r = nullptr;
  const Attribute* b = nullptr;
  for (const auto& attribute : method.getAttributes()) {
    if (attribute->getName() == "q") q = attribute.get();
    if (attribute->getName() == "root") r = attribute.get();
    if (attribute->getName() == "big") b = attribute.get();
  }

  // Worked, per row, with big = x * 10, q = x / y and root = n ^ 0.5: row 0 gives 60, 2 and 2. A
  // zero or negative-zero divisor, a negative base, an overflow past the largest double, and an
  // unknown, not applicable or irrelevant operand each give "N/A". Row 5's root is 0 ^ 0.5 = 0.
  EventSet events = builder_.events({
      "6, 3, 4, red",      // ordinary
      "6, 0, -4, red",     // zero divisor; negative base
      "?, 2, 9, blue",     // unknown operand on the left
      "6, N/A, 1, blue",   // not applicable on the right
      "*, 2, 1, blue",     // irrelevant operand
      "1e308, -0, 0, red"  // overflow; negative-zero divisor
  });
  ASSERT_TRUE(method.apply(events));
  const std::string expected[][3] = {
      {"60", "2", "2"},    {"60", "N/A", "N/A"}, {"N/A", "N/A", "3"},
      {"60", "N/A", "1"},  {"N/A", "N/A", "1"},  {"N/A", "N/A", "0"},
  };
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(valueText(events[i], b), expected[i][0]);
    EXPECT_EQ(valueText(events[i], q), expected[i][1]);
    EXPECT_EQ(valueText(events[i], r), expected[i][2]);
    EXPECT_EQ(events[i].getRanges().size(), 6u);
  }
  // Applying again recomputes every value from the current operands.
  events[1].setValue(y_, 2.0);
  ASSERT_TRUE(method.apply(events));
  EXPECT_EQ(valueText(events[1], q), "3");
  // The layout grows only once, from four to seven entries, although apply ran twice.
  EXPECT_EQ(builder_.layout()->size(), 7u);
}

TEST_F(CIBasicTest, ApplyRefusesWithoutEventsOrAttributes) {
  Definitions definitions;
  definitions["s"] = binary(x_, CI_PLUS, y_);
  CIBasic method(definitions);
  EventSet events = builder_.events({"1, 2, 3, red"});
  // Apply fails before creation and on an empty event set; neither failure touches the layout or
  // the event.
  EXPECT_FALSE(method.apply(events));  // nothing created yet
  ASSERT_TRUE(create(method));
  EventSet empty;
  EXPECT_FALSE(method.apply(empty));
  EXPECT_EQ(builder_.layout()->size(), 4u);
  EXPECT_EQ(events[0].getRanges().size(), 3u);

  // An operand the events' layout lacks gives "N/A".
  SelectorPositions other;
  other.add(x_);
  // This event's layout holds only x, so y is absent and s = x + y is not applicable, while x
  // keeps its value.
  Event partial(&other);
  partial.setValue(x_, 1.0);
  EventSet partialSet;
  partialSet.push_back(partial);
  ASSERT_TRUE(method.apply(partialSet));
  EXPECT_EQ(valueText(partialSet[0], method.getAttributes().front().get()), "N/A");
  EXPECT_EQ(valueText(partialSet[0], x_), "1");

  // Clearing also drops the definitions, so apply fails and a new pass creates nothing yet still
  // succeeds.
  EXPECT_TRUE(method.clear());
  EXPECT_TRUE(method.getDefinitions().empty());
  EXPECT_TRUE(method.getAttributes().empty());
  EXPECT_TRUE(method.getDomains().empty());
  EXPECT_FALSE(method.apply(events));
  EXPECT_TRUE(create(method));
  EXPECT_TRUE(method.getAttributes().empty());
}

TEST_F(CIBasicTest, NameOperandsResolveAmongCreatedThenLayout) {
  // "late" names "zz", which sorts after it; "zz" names "mid", which sorts
  // before it; "lay" names an attribute of the layout that the parser did
  // not know; "byColor" names a nominal attribute of the layout.
  Definitions definitions;
  definitions["late"] = namePlus("zz", 1);
  definitions["mid"] = binary(x_, CI_PLUS, y_);
  definitions["zz"] = namePlus("mid", 100);
  definitions["lay"] = namePlus("x", 0.5);
  definitions["byColor"] = namePlus("color", 1);
  CIBasic method(definitions);
  std::string printed;
  // byColor is refused for its nominal operand, which returns false without printing. late waits
  // until zz exists, and zz waits until mid exists, which gives the order lay, mid, zz, late.
  EXPECT_FALSE(create(method, &printed));
  EXPECT_EQ(printed, "");
  EXPECT_EQ(names(method), "lay mid zz late ");

  EventSet events = builder_.events({"1, 2, 3, red", "?, 2, 3, red"});
  ASSERT_TRUE(method.apply(events));
  std::string values;
  for (const Event& event : events) {
    for (const auto& attribute : method.getAttributes()) {
      values += valueText(event, attribute.get()) + " ";
    }
  }
  // Worked for x = 1 and y = 2: lay is 1 + 0.5 = 1.5, mid is 1 + 2 = 3, zz is 3 + 100 = 103, and
  // late is 103 + 1 = 104. With x unknown, every value is N/A.
  EXPECT_EQ(values, "1.5 3 103 104 N/A N/A N/A N/A ");

  // The printed definition keeps the name.
  std::ostringstream out;
  method.printAttributes(out);
  EXPECT_EQ(out.str(),
            "  # Derived basic attributes \n"
            "lay lay epsilon = 0.5 cost = 1 # x, 0.5, +, \n"
            "mid mid epsilon = 0.5 cost = 1 # x, y, +, \n"
            "zz zz epsilon = 0.5 cost = 1 # mid, 100, +, \n"
            "late late epsilon = 0.5 cost = 1 # zz, 1, +, \n");
}

TEST_F(CIBasicTest, UnresolvedNamesAndCyclesAreReported) {
  Definitions definitions;
  definitions["p1"] = namePlus("p2", 1);
  definitions["p2"] = namePlus("p1", 2);
  definitions["r"] = namePlus("xx", 1);
  definitions["s"] = namePlus("r", 1);
  definitions["byOutput"] = namePlus("t", 1);
  definitions["t"] = binary(x_, CI_PLUS, y_);
  definitions["u"] = namePlus("byOutput", 1);
  // The output y refuses t, which in turn refuses byOutput and then u. p1 and p2 name each other,
  // and xx names nothing, which refuses r and then s.
  runs_.output_attributes_.insert(y_);
  CIBasic method(definitions);
  std::string printed;
  EXPECT_FALSE(create(method, &printed));
  // Each refusal caused by a name prints one line, in ascending name order, naming the operand
  // that was missing.
  EXPECT_EQ(printed,
            "# -- CI: byOutput not created: t was not created\n"
            "# -- CI: p1 not created: p2 was not created\n"
            "# -- CI: p2 not created: p1 was not created\n"
            "# -- CI: r not created: no attribute named xx\n"
            "# -- CI: s not created: r was not created\n"
            "# -- CI: u not created: byOutput was not created\n");
  EXPECT_TRUE(method.getAttributes().empty());
}

TEST_F(CIBasicTest, PrintsHeadingsAndCreatedLines) {
  CIBasic nothing{Definitions()};
  std::ostringstream empty;
  nothing.printDomains(empty);
  nothing.printAttributes(empty);
  // With no definitions, only the two headings are printed.
  EXPECT_EQ(empty.str(), "  # Derived basic domains \n  # Derived basic attributes \n");

  CIBasicElements elements = binary(x_, CI_DIVIDE, y_);
  elements.addCost(3);
  elements.addEpsilon(0.2);
  CIBasic method("d", elements);
  ASSERT_TRUE(create(method));
  std::ostringstream out;
  method.printDomains(out);
  method.printAttributes(out);
  // Each attribute line reads name, domain name, epsilon and cost, then the full element list
  // after #, settings included.
  EXPECT_EQ(out.str(),
            "  # Derived basic domains \n"
            "d continuous \n"
            "  # Derived basic attributes \n"
            "d d epsilon = 0.2 cost = 3 # x, y, /, cost = 3, epsilon = 0.2, \n");
}

TEST_F(CIBasicTest, ClonesShareCreatedAttributesAndOutliveTheirSource) {
  Definitions definitions;
  definitions["s"] = binary(x_, CI_PLUS, y_);
  definitions["t"] = binary(x_, CI_MINUS, y_);
  auto source = std::make_unique<CIBasic>(definitions);
  ASSERT_TRUE(create(*source));
  std::unique_ptr<CIMethod> copy(source->clone());
  auto* clone = dynamic_cast<CIBasic*>(copy.get());
  ASSERT_NE(clone, nullptr);
  // The clone holds the same attribute and domain objects as the source, but its own definitions
  // map.
  EXPECT_EQ(clone->getAttributes().front(), source->getAttributes().front());
  EXPECT_EQ(clone->getDomains().back(), source->getDomains().back());
  EXPECT_NE(&clone->getDefinitions(), &source->getDefinitions());
  const Attribute* s = source->getAttributes().front().get();

  EventSet events = builder_.events({"5, 2, 1, red"});
  ASSERT_TRUE(source->apply(events));
  // Destroying the source must not free what the layout, the events and the clone still use.
  source.reset();
  // The layout and the events still point at the attributes; the clone
  // still uses them.
  ASSERT_TRUE(clone->apply(events));
  // Worked: s = x + y = 5 + 2 = 7. The layout keeps six entries, the four given plus s and t, so
  // the clone's apply added nothing new.
  EXPECT_EQ(valueText(events[0], s), "7");
  EXPECT_EQ(builder_.layout()->size(), 6u);
  std::ostringstream out;
  clone->printAttributes(out);
  EXPECT_EQ(out.str(),
            "  # Derived basic attributes \n"
            "s s epsilon = 0.5 cost = 1 # x, y, +, \n"
            "t t epsilon = 0.5 cost = 1 # x, y, -, \n");
  // Clearing a method leaves what layouts refer to alive.
  clone->clear();
  EXPECT_EQ(s->getName(), "s");
  EXPECT_EQ(s->getDomain()->getName(), "s");
}

TEST_F(CIBasicTest, TrialAttributesGoWithTheLastMethodHoldingThem) {
  struct Case {
    bool trial;
    bool released;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    auto method = std::make_unique<CIBasic>("s", binary(x_, CI_PLUS, y_));
    // Without trial attributes, the attribute and domain outlive both the method and its clone;
    // with them, they are released once the last method holding them is gone.
    if (c.trial) method->makeTrialAttributes();
    ASSERT_TRUE(create(*method));
    std::weak_ptr<AttributeCIBasic> attribute = method->getAttributes().front();
    std::weak_ptr<Domain> domain = method->getDomains().front();
    std::unique_ptr<CIMethod> copy(method->clone());
    method.reset();
    EXPECT_FALSE(attribute.expired()) << c.trial;  // the clone holds them
    copy.reset();
    EXPECT_EQ(attribute.expired(), c.released) << c.trial;
    EXPECT_EQ(domain.expired(), c.released) << c.trial;
  }
}

TEST(CIBasicDefinitionsTest, HoldsCopiesOfItsDefinitions) {
  std::map<std::string, CIBasicElements> definitions;
  definitions["r"].addNumber(2.0);
  definitions["q"].addName("z");
  CIBasic method(definitions);
  // Clearing the caller's map leaves the method's copy whole; the map orders q before r.
  definitions.clear();
  ASSERT_EQ(method.getDefinitions().size(), 2u);
  EXPECT_EQ(method.getDefinitions().begin()->first, "q");

  // A clone is independent of its source.
  std::unique_ptr<CIMethod> copy(method.clone());
  const CIBasic* basic = dynamic_cast<const CIBasic*>(copy.get());
  ASSERT_NE(basic, nullptr);
  EXPECT_EQ(basic->getDefinitions().size(), 2u);
  EXPECT_NE(&basic->getDefinitions(), &method.getDefinitions());

  CIBasicElements single;
  single.addNumber(1.0);
  // The name-and-elements constructor holds its single definition under that name.
  const CIBasic one("only", single);
  ASSERT_EQ(one.getDefinitions().size(), 1u);
  EXPECT_EQ(one.getDefinitions().at("only").size(), 1u);
}

}  // namespace
