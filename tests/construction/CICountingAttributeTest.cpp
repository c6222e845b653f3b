#include "construction/CICountingAttribute.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "representation/EventSet.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// The base with the two lists open to the test, to hold hand-made counting
// attributes.
class CountingMethod : public CICountingAttribute {
 public:
  using CICountingAttribute::appendAttribute;
  using CICountingAttribute::appendDomain;
  CIMethod* clone() const override { return new CountingMethod(*this); }
};

// a1, a2, a3 over one domain {r, g, b}, and a counting method to which
// counting attributes over them are added.
struct CountingProblem {
  CountingProblem() {
    Domain* rgb = builder_.domain(DOMAIN_NOMINAL, "d");
    for (const char* value : {"r", "g", "b"}) rgb->addValue(value);
    for (const char* name : {"a1", "a2", "a3"}) counted_.push_back(builder_.attribute(name, rgb));
  }

  // Adds the counting attribute "C" counting `values` (value indices) in
  // `counted` (a1..a3 when empty), over the count domain 0 to n.
  AttributeCounting* addCounting(const std::vector<unsigned>& values,
                                 std::vector<Attribute*> counted = {}) {
    if (counted.empty()) counted = counted_;
    Domain counts(DOMAIN_LINEAR, "Count_d");
    counts.setSize(static_cast<unsigned>(counted.size()) + 1);
    AttributeCounting c(method_.appendDomain(counts), "C", 1, 0.5);
    c.getValueSet() = BitVector(3);
    for (unsigned v : values) c.getValueSet().setBit(v);
    c.getCountedAttributes() = counted;
    return method_.appendAttribute(c);
  }

  // The value text of `attribute` in `event`.
  static std::string valueOf(const Event& event, const Attribute* attribute) {
    std::string text;
    if (!event.getValue(attribute, text)) return "<none>";
    return text;
  }

  ProblemBuilder builder_;
  std::vector<Attribute*> counted_;
  CountingMethod method_;
};

class CountingApplyTest : public ::testing::Test, public CountingProblem {};

TEST(CICountingAttributeTest, CountsTheCountedValuesOfEveryRow) {
  struct Case {
    std::vector<unsigned> values;  // counted value indices (r 0, g 1, b 2)
    std::string row;
    std::string count;
  };
  const std::vector<Case> cases = {
      {{0}, "r, g, r", "2"},
      {{0}, "g, g, b", "0"},
      {{0}, "r, r, r", "3"},
      {{0}, "?, r, N/A", "1"},        // "?" and "N/A" add 0
      {{0}, "?, ?, N/A", "0"},
      {{0}, "*, g, b", "1"},          // "*" adds the one counted value
      {{0, 1}, "*, b, b", "2"},       // ... or both counted values
      {{0, 1}, "r, g, b", "2"},
      {{0, 1}, "*, *, b", "N/A"},     // 4 > 3: refused, the event keeps "N/A"
      {{0, 1}, "*, *, *", "N/A"},     // 6 > 3
      {{2}, "*, *, *", "3"},
  };
  for (const Case& c : cases) {
    // A fresh problem per row: the counting attribute enters its layout.
    CountingProblem problem;
    const AttributeCounting* C = problem.addCounting(c.values);
    EventSet events = problem.builder_.events({c.row});
    EXPECT_TRUE(problem.method_.apply(events)) << c.row;
    EXPECT_EQ(CountingProblem::valueOf(events[0], C), c.count) << c.row;
  }
}

TEST_F(CountingApplyTest, EntersEveryCountingAttributeIntoTheLayoutOnce) {
  AttributeCounting* C = addCounting({0});
  SelectorPositions* layout = builder_.layout();
  const unsigned before = layout->getBitCount();
  EventSet events = builder_.events({"r, g, r", "g, g, b"});

  EXPECT_TRUE(method_.apply(events));
  ASSERT_EQ(layout->count(C), 1u);
  EXPECT_EQ(layout->at(C).firstBit, before);
  EXPECT_EQ(layout->at(C).lastBit, before + 4);  // values 0..3, then "?"
  EXPECT_EQ(layout->getBitCount(), before + 5);
  for (const Event& event : events) EXPECT_EQ(event.getBits().getSize(), before + 5);

  // A second apply keeps the block.
  EXPECT_TRUE(method_.apply(events));
  EXPECT_EQ(layout->getBitCount(), before + 5);
  EXPECT_EQ(layout->at(C).firstBit, before);
}

TEST_F(CountingApplyTest, ASecondApplyRecomputesAndARefusedCountKeepsTheEarlierValue) {
  AttributeCounting* C = addCounting({0, 1});
  EventSet events = builder_.events({"r, b, b", "r, g, b"});
  ASSERT_TRUE(method_.apply(events));
  EXPECT_EQ(valueOf(events[0], C), "1");
  EXPECT_EQ(valueOf(events[1], C), "2");

  ASSERT_TRUE(events[0].setValue(counted_[1], std::string("g")));
  for (Attribute* a : counted_) ASSERT_TRUE(events[1].setIrrelevant(a));
  EXPECT_TRUE(method_.apply(events));
  EXPECT_EQ(valueOf(events[0], C), "2");  // recomputed
  EXPECT_EQ(valueOf(events[1], C), "2");  // 6 refused: the earlier value stays
}

TEST_F(CountingApplyTest, RefusesWhatItCannotCountAndChangesNothing) {
  // No counting attributes.
  EventSet events = builder_.events({"r, g, r"});
  EXPECT_FALSE(method_.apply(events));

  AttributeCounting* C = addCounting({0});
  SelectorPositions* layout = builder_.layout();
  const unsigned bits = layout->getBitCount();

  EventSet none;
  EXPECT_FALSE(method_.apply(none));
  EXPECT_EQ(layout->count(C), 0u);

  // Events on two layouts: refused before anything changes.
  SelectorPositions other = *layout;
  EventSet mixed = builder_.events({"r, g, r", "r, r, r"});
  mixed[1].setSelectorPositions(&other);
  EXPECT_FALSE(method_.apply(mixed));
  EXPECT_EQ(layout->count(C), 0u);
  EXPECT_EQ(other.count(C), 0u);
  EXPECT_EQ(layout->getBitCount(), bits);
  EXPECT_EQ(mixed[0].getBits().getSize(), bits);
}

TEST_F(CountingApplyTest, ACountedAttributeMissingFromTheLayoutAddsZero) {
  // a4 shares the domain but lives on another layout; its block would lie
  // past the end of this layout's mask.
  ProblemBuilder elsewhere;
  for (int i = 0; i < 6; ++i) elsewhere.nominal("pad" + std::to_string(i), {"x", "y"});
  Attribute* a4 = elsewhere.attribute("a4", counted_[0]->getDomain());
  AttributeCounting* C = addCounting({0}, {counted_[0], a4, counted_[2]});

  EventSet events = builder_.events({"r, r, r", "g, r, r"});
  EXPECT_TRUE(method_.apply(events));
  EXPECT_EQ(valueOf(events[0], C), "2");
  EXPECT_EQ(valueOf(events[1], C), "1");
}

TEST_F(CountingApplyTest, AnotherSetOnTheLayoutGrowsOnlyWhenApplied) {
  AttributeCounting* C = addCounting({0});
  EventSet training = builder_.events({"r, g, r"});
  EventSet testing = builder_.events({"r, r, r"});
  const unsigned before = builder_.layout()->getBitCount();

  ASSERT_TRUE(method_.apply(training));
  EXPECT_EQ(builder_.layout()->count(C), 1u);
  EXPECT_EQ(testing[0].getBits().getSize(), before);

  EXPECT_TRUE(method_.apply(testing));
  EXPECT_EQ(testing[0].getBits().getSize(), before + 5);
  EXPECT_EQ(valueOf(testing[0], C), "3");
}

TEST_F(CountingApplyTest, ClonesShareTheCountingAttributesAndOutliveTheSource) {
  AttributeCounting* C = addCounting({0});
  std::unique_ptr<CountingMethod> source(new CountingMethod(method_));
  std::unique_ptr<CIMethod> copy(source->clone());
  source.reset();

  const auto* clone = dynamic_cast<const CountingMethod*>(copy.get());
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(clone->getNewAttributes().size(), 1u);
  EXPECT_EQ(clone->getNewAttributes()[0], C);
  EXPECT_EQ(clone->getNewDomains()[0], C->getDomain());

  EventSet events = builder_.events({"r, g, r"});
  EXPECT_TRUE(copy->apply(events));
  EXPECT_EQ(valueOf(events[0], C), "2");
}

TEST_F(CountingApplyTest, PrintWritesTheDomainsThenTheAttributes) {
  addCounting({0});
  addCounting({1});
  std::ostringstream out;
  method_.print(out);
  std::ostringstream expected;
  expected << *method_.getNewDomains()[0] << "\n"
           << *method_.getNewDomains()[1] << "\n"
           << "C Count_d epsilon = 0.5 cost = 1\n"
           << "C Count_d epsilon = 0.5 cost = 1\n";
  EXPECT_EQ(out.str(), expected.str());

  // The report's printers keep the method interface's line.
  std::ostringstream domains;
  std::ostringstream attributes;
  method_.printDomains(domains);
  method_.printAttributes(attributes);
  EXPECT_EQ(domains.str(), "#You should not call directly this function\n");
  EXPECT_EQ(attributes.str(), "#You should not call directly this function\n");
}

TEST(CICountingAttributeTest, TheBaseChoosesNothing) {
  CICountingAttribute method;
  ProblemBuilder b;
  b.nominal("a", {"x"});
  KyRuns runs;
  KyRun run;
  EventSet events;
  EXPECT_FALSE(method.createAttributes(b.layout(), runs, events));
  EXPECT_FALSE(method.createAttributes(b.layout(), run, events, events));
  EXPECT_TRUE(method.getNewAttributes().empty());
  EXPECT_TRUE(method.getNewDomains().empty());
}

}  // namespace
