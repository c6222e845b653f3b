/*
 * Reads problem text into the input store's shared tables, runs discretizeContinuousAttributes
 * over them and inspects what changed. A continuous attribute with a ChiMerge request of two or
 * more intervals gets a new domain and a new attribute, both keyed "<name>_Discretized", holding
 * its cut points. Its events are re-encoded as interval indices, the new bit block is appended to
 * the layout, and the continuous attribute leaves the layout. Complexes in runs, output hypotheses
 * and the extra rule sets passed in move onto the new layout, with each condition on the attribute
 * turned into the intervals it meets. When fewer than two cut points come out, or a name is taken,
 * the line is printed but nothing changes.
 */
#include "preparation/ContinuousDiscretization.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"
#include "tests/support/SelectorText.h"

namespace {

// Reads a problem into the problem store and discretizes it there.
class ContinuousDiscretizationTest : public ::testing::Test {
 protected:
  // read and discretize work on the store's tables, not on fixture members. Resetting after every
  // test keeps one test's attributes, runs and events out of the next.
  ~ContinuousDiscretizationTest() override { resetInputState(); }

  // Parses `problem`; fails the test when the input is refused.
  void read(const std::string& problem) {
    const ParseOutcome outcome = parseTexts({problem});
    // An ASSERT inside a helper returns only from the helper, so a test whose input is refused
    // goes on running.
    ASSERT_TRUE(outcome.accepted) << outcome.message;
  }

  // Discretizes the store's problem; returns what it printed.
  std::string discretize(std::vector<RuleSet*> otherRules = {}) {
    // Only the store's tables and otherRules reach the discretizer. Rule sets held elsewhere, such
    // as a test's ignore_events, are moved to the new layout only when passed here.
    DiscretizationProblem problem{domains, attributes, selectorPositions, events, tevents,
                                  runs,    chimergeRequests, otherRules};
    std::ostringstream out;
    // Overwritten on each call. It lists one entry per attribute actually replaced and stays empty
    // when nothing is.
    replaced_ = discretizeContinuousAttributes(problem, out);
    return out.str();
  }

  // The interval index of the layout attribute named `name` in the event:
  // -1 for "?", -2 for "N/A", -3 for "*".
  static int interval(const Event& event, const std::string& name) {
    // The sentinel -100 is returned when the name is not found; the expectation then reports which
    // name failed.
    int index = -100;
    EXPECT_TRUE(event.getValueIndexByName(name, index)) << name;
    return index;
  }

  static std::vector<int> intervals(const EventSet& set, const std::string& name) {
    std::vector<int> found;
    for (const Event& event : set) found.push_back(interval(event, name));
    return found;
  }

  // Every event's merge key: its values as the layout shows them.
  static std::vector<std::string> rows(const EventSet& set) {
    std::vector<std::string> found;
    // Used as a snapshot: rows taken before and after discretizing must match when nothing was
    // replaced.
    for (const Event& event : set) found.push_back(event.toString(false, false));
    return found;
  }

  std::vector<DiscretizedAttribute> replaced_;
};

// Two runs whose consequents split events by c, so ChiMerge has two classes to weigh.
const char kTwoClasses[] =
    "runs {\n"
    "  a { consequent = [c = a] }\n"
    "  b { consequent = [c = b] }\n"
    "}\n";

TEST_F(ContinuousDiscretizationTest, ReplacesTheAttributeByItsIntervals) {
  // Only the training events set the cut points. x values 1, 2, 3 and 4 with classes a, a, b, b
  // give the ends 1 and 4, and 2.5, the midpoint of 2 and 3. The testing events only get
  // re-encoded.
  read(std::string("attributes {\n"
                   "  x continuous cost = 3 epsilon = 0.25 chimerge 2\n"
                   "  y continuous\n"
                   "  c nominal { a, b }\n"
                   "}\n") +
       kTwoClasses +
       "events { 1, 10, a\n 2, 20, a\n 3, 30, b\n 4, 40, b }\n"
       "tevents { 0.2, 1, a\n 2.49, 2, a\n 2.5, 3, a\n 7, 4, b\n 4, 5, b\n"
       "  ?, 6, a\n N/A, 7, a\n *, 8, b }\n");
  Attribute* x = &attributes.at("x");
  const SelectorPosition y = selectorPositions.at(&attributes.at("y"));

  // One line per replaced attribute: its name, a colon, then each cut point followed by ", ".
  EXPECT_EQ(discretize(), "x : 1, 2.5, 4, \n");

  const Domain& domain = domains.at("x_Discretized");
  EXPECT_EQ(domain.getType(), DOMAIN_DISCRETIZED_CONTINUOUS);
  EXPECT_EQ(domain.getPointsMode(), 0);
  EXPECT_EQ(domain.getCutPoints(), (std::vector<double>{1, 2.5, 4}));
  // Three cut points bound two intervals, so the domain has two values.
  EXPECT_EQ(domain.getSize(), 2u);
  Attribute* discretized = &attributes.at("x_Discretized");
  // The attribute is stored under the key x_Discretized but keeps the name x, along with x's cost
  // and epsilon.
  EXPECT_EQ(discretized->getName(), "x");
  EXPECT_EQ(discretized->getDomain(), &domain);
  EXPECT_EQ(discretized->getCost(), 3);
  EXPECT_EQ(discretized->getEpsilon(), 0.25);
  ASSERT_EQ(replaced_.size(), 1u);
  EXPECT_EQ(replaced_[0].continuous, x);
  EXPECT_EQ(replaced_[0].discretized, discretized);

  // Values beyond the cut points join the nearer outer interval; the
  // special values stay.
  EXPECT_EQ(intervals(events, "x"), (std::vector<int>{0, 0, 1, 1}));
  // Worked through the testing rows: 0.2 lies below 1 and 2.49 lies below 2.5, so both fall in
  // interval 0. 2.5 opens interval 1, and 7, above the last cut point 4, joins it. ?, N/A and *
  // become -1, -2 and -3.
  EXPECT_EQ(intervals(tevents, "x"), (std::vector<int>{0, 0, 1, 1, 1, -1, -2, -3}));
  // The row prints y, then c, then x last as 1.75, the middle of interval 0, from (1 + 2.5) / 2.
  // The new attribute sits after the others.
  EXPECT_EQ(tevents[0].toString(false, false), "   1.00000,a,1.750000");

  // The continuous x keeps its table entries and leaves the layout; y keeps
  // its range and values, and the counts stay.
  EXPECT_EQ(x->getDomain()->getType(), DOMAIN_CONTINUOUS);
  EXPECT_EQ(selectorPositions.count(x), 0u);
  // The range count stays at two, x's slot included, so y's range index does not move.
  EXPECT_EQ(selectorPositions.getRangeCount(), 2u);
  EXPECT_EQ(selectorPositions.at(&attributes.at("y")).rangeIndex, y.rangeIndex);
  const SelectorPosition& block = selectorPositions.at(discretized);
  // The new block spans three bits and ends at the layout's last bit, so it is appended after
  // every earlier block.
  EXPECT_EQ(block.lastBit - block.firstBit, 2u);
  EXPECT_EQ(block.lastBit + 1, selectorPositions.getBitCount());
  double value = 0.0;
  // tevents[3] is "7, 4, b": y's value 4 survives the re-encoding.
  ASSERT_TRUE(tevents[3].getValueByName("y", value));
  EXPECT_EQ(value, 4.0);
  for (const EventSet* set : {&events, &tevents}) {
    for (const Event& event : *set) {
      // Each event must point at the store's layout and carry a bit vector sized to the new bit
      // count.
      EXPECT_EQ(event.getSelectorPositions(), &selectorPositions);
      EXPECT_EQ(event.getBits().getSize(), selectorPositions.getBitCount());
    }
  }
}

TEST_F(ContinuousDiscretizationTest, RequestsInNameOrder) {
  // b is declared before a, yet a is discretized first. That shows in the printed order, the
  // smaller id, the earlier bit block and replaced_[0].
  read(std::string("attributes {\n"
                   "  b continuous chimerge 2\n"
                   "  a continuous chimerge 2\n"
                   "  c nominal { a, b }\n"
                   "}\n") +
       kTwoClasses + "events { 1, 1, a\n 2, 2, a\n 3, 3, b\n 4, 4, b }\n");

  EXPECT_EQ(discretize(), "a : 1, 2.5, 4, \nb : 1, 2.5, 4, \n");

  const Attribute* a = &attributes.at("a_Discretized");
  const Attribute* b = &attributes.at("b_Discretized");
  EXPECT_LT(a->getId(), b->getId());
  EXPECT_LT(selectorPositions.at(const_cast<Attribute*>(a)).firstBit,
            selectorPositions.at(const_cast<Attribute*>(b)).firstBit);
  ASSERT_EQ(replaced_.size(), 2u);
  EXPECT_EQ(replaced_[0].discretized, a);
}

// Two requests on one domain: a domain of its own for each, named after the
// attribute, with its own cut points.
TEST_F(ContinuousDiscretizationTest, SharedDomainGivesOneDomainPerAttribute) {
  read("domains { d continuous }\n"
       "attributes {\n"
       "  a d chimerge 2\n"
       "  b d chimerge 3\n"
       "  cls nominal { p, n }\n"
       "}\n"
       "runs { p { consequent = [cls = p] } n { consequent = [cls = n] } }\n"
       "events { 1, 10, p\n 2, 20, p\n 3, 30, n\n 4, 40, n\n 4, 50, n }\n");

  // a, over 1, 2, 3, 4 and 4 in two intervals, gives 1, 2.5, 4. b, over 10 to 50 in three
  // intervals, gives 10, 25, 45, 50. Each is cut independently of the other.
  EXPECT_EQ(discretize(), "a : 1, 2.5, 4, \nb : 10, 25, 45, 50, \n");

  EXPECT_EQ(domains.at("a_Discretized").getSize(), 2u);
  EXPECT_EQ(domains.at("b_Discretized").getSize(), 3u);
  EXPECT_EQ(domains.count("d_Discretized"), 0u);
  EXPECT_EQ(intervals(events, "a"), (std::vector<int>{0, 0, 1, 1, 1}));
  // a: 3 and both 4s fall in interval 1. b: 50 alone lies at or above 45, so it is in interval 2.
  EXPECT_EQ(intervals(events, "b"), (std::vector<int>{0, 0, 1, 1, 2}));
}

// Fewer than two cut points or a name already taken: the line is printed and
// the attribute stays continuous, with every table, the layout and the
// events as they were.
TEST_F(ContinuousDiscretizationTest, AttributeStaysContinuous) {
  // For "one distinct value", only 5 is known, which yields a single cut point. For "no known
  // training value" and "testing events only", the testing values are ignored and nothing is
  // printed but the name. In the two name cases, cut points are computed and printed but never
  // applied.
  const struct {
    const char* name;
    std::string problem;
    const char* printed;
  } cases[] = {
      {"one distinct value",
       std::string("attributes { x continuous chimerge 2  c nominal { a, b } }\n") + kTwoClasses +
           "events { 5, a\n 5, b\n ?, a }\n",
       "x : 5, \n"},
      {"no known training value",
       std::string("attributes { x continuous chimerge 2  c nominal { a, b } }\n") + kTwoClasses +
           "events { ?, a\n N/A, b\n *, a }\n tevents { 1, a\n 2, b }\n",
       "x : \n"},
      {"testing events only",
       std::string("attributes { x continuous chimerge 2  c nominal { a, b } }\n") + kTwoClasses +
           "tevents { 1, a\n 2, b }\n",
       "x : \n"},
      {"domain name taken",
       std::string("domains { x_Discretized nominal { q, r } }\n"
                   "attributes { x continuous chimerge 2  c nominal { a, b } }\n") +
           kTwoClasses + "events { 1, a\n 2, a\n 3, b\n 4, b }\n",
       "x : 1, 2.5, 4, \n"},
      {"attribute name taken",
       std::string("attributes { x continuous chimerge 2  c nominal { a, b }\n"
                   "  x_Discretized nominal { q, r } }\n") +
           kTwoClasses + "events { 1, a, q\n 2, a, q\n 3, b, q\n 4, b, q }\n",
       "x : 1, 2.5, 4, \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    read(c.problem);
    const size_t domainCount = domains.size();
    const size_t attributeCount = attributes.size();
    // Copies the layout so its size and bit count can be compared after discretizing.
    const SelectorPositions layout = selectorPositions;
    const std::vector<std::string> trainingRows = rows(events);
    const std::vector<std::string> testingRows = rows(tevents);

    EXPECT_EQ(discretize(), c.printed);

    EXPECT_TRUE(replaced_.empty());
    EXPECT_EQ(domains.size(), domainCount);
    EXPECT_EQ(attributes.size(), attributeCount);
    EXPECT_EQ(selectorPositions.size(), layout.size());
    EXPECT_EQ(selectorPositions.count(&attributes.at("x")), 1u);
    EXPECT_EQ(selectorPositions.getBitCount(), layout.getBitCount());
    EXPECT_EQ(rows(events), trainingRows);
    EXPECT_EQ(rows(tevents), testingRows);
    // A domain already declared under that name stays nominal; it is not overwritten.
    if (domains.count("x_Discretized") != 0) {
      EXPECT_EQ(domains.at("x_Discretized").getType(), DOMAIN_NOMINAL);
    }
  }
}

// Nothing is printed and nothing changes when x has no request, when the request is on an integer
// or nominal attribute, or when x asks for a single interval.
TEST_F(ContinuousDiscretizationTest, NothingRequestedOfAContinuousAttribute) {
  const struct {
    const char* name;
    const char* attributes;
  } cases[] = {
      {"no request", "x continuous  n integer  c nominal { a, b }"},
      {"integer", "x continuous  n integer chimerge 2  c nominal { a, b }"},
      {"nominal", "x continuous  n nominal { 1, 2, 3, 4 } chimerge 2  c nominal { a, b }"},
      {"one interval", "x continuous chimerge 1  n integer  c nominal { a, b }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    read(std::string("attributes { ") + c.attributes + " }\n" + kTwoClasses +
         "events { 1, 1, a\n 2, 2, a\n 3, 3, b\n 4, 4, b }\n");
    const SelectorPositions layout = selectorPositions;
    const std::vector<std::string> trainingRows = rows(events);

    EXPECT_EQ(discretize(), "");

    EXPECT_TRUE(replaced_.empty());
    EXPECT_EQ(selectorPositions.size(), layout.size());
    EXPECT_EQ(selectorPositions.getBitCount(), layout.getBitCount());
    EXPECT_EQ(rows(events), trainingRows);
  }
}

// Which events of the training set the complex covers (unknown values not
// covered, irrelevant ones covered).
std::vector<bool> coverage(const BasicComplex& complex, const EventSet& set) {
  std::vector<bool> covered;
  for (const Event& event : set) covered.push_back(event.isCoveredBy(complex, false, true));
  return covered;
}

// The complex lies on the problem's layout, with its storage, and leaves the
// attribute unconstrained.
void expectOnLayout(const BasicComplex& complex, const Attribute* free) {
  // Callers pass the discretized attribute as free: a complex with no condition on x must gain
  // none on its replacement.
  EXPECT_EQ(complex.getSelectorPositions(), &selectorPositions);
  EXPECT_EQ(complex.getBits().getSize(), selectorPositions.getBitCount());
  EXPECT_EQ(complex.getRanges().size(), selectorPositions.getRangeCount());
  EXPECT_FALSE(complex.hasSelector(free));
}

// m nominal, x discretized into two intervals (cut points 1, 2.5, 4), c
// the class.
const char kNominalAndDiscretized[] =
    "attributes {\n"
    "  m nominal { u, v }\n"
    "  x continuous chimerge 2\n"
    "  c nominal { a, b }\n"
    "}\n";

TEST_F(ContinuousDiscretizationTest, ComplexesFollowTheLayout) {
  // Events 5 and 6 have x irrelevant and unknown; they take no part in the cut points but are
  // still covered or not as before.
  read(std::string(kNominalAndDiscretized) +
       "runs {\n"
       "  a {\n"
       "    consequent = [c = a]\n"
       "    model = [m = u]\n"
       "    ignore_events <-- [m = v]\n"
       "    input_hypotheses { [c = a] <-- [m = u] }\n"
       "  }\n"
       "  b { consequent = [c = b] }\n"
       "}\n"
       "tests { t { ignore_events <-- [m = v] } }\n"
       "output_hypotheses a { [c = a] <-- [m = v] }\n"
       "events { u, 1, a\n u, 2, a\n v, 3, b\n u, 4, b\n v, *, a\n u, ?, b }\n");
  KyRun& a = runs.at("a");
  RuleSet& testRules = tests.at("t").getIgnoreEvents();
  // Coverage taken before discretizing is the reference, since moving a complex to the new layout
  // must not change which events it covers.
  const std::vector<bool> consequent = coverage(a.consequent_, events);
  const std::vector<bool> model = coverage(a.model_, events);

  discretize({&testRules});

  const Attribute* discretized = &attributes.at("x_Discretized");
  expectOnLayout(a.consequent_, discretized);
  expectOnLayout(a.model_, discretized);
  // cover_ holds the output hypothesis read for run a.
  for (const RuleSet* rules : {&a.ignore_events_, &a.input_hypotheses_, &a.cover_, &testRules}) {
    ASSERT_EQ(rules->size(), 1u);
    expectOnLayout(rules->front().getComplex(), discretized);
  }
  EXPECT_EQ(coverage(a.consequent_, events), consequent);
  EXPECT_EQ(coverage(a.model_, events), model);
  // The test rule [m = v] covers exactly the v events, the third and the fifth.
  EXPECT_EQ(coverage(testRules.front().getComplex(), events),
            (std::vector<bool>{false, false, true, false, true, false}));
  // A run without a model keeps none.
  EXPECT_TRUE(runs.at("b").model_.isEmpty());
}

// Every complex the input wrote, consequents included, states its condition
// on x by x's intervals (cut points 1, 2.5, 4): those that hold some value of
// the condition.
TEST_F(ContinuousDiscretizationTest, ConditionsOnTheAttributeSelectItsIntervals) {
  // Cut points 1, 2.5, 4 give interval 0 = [1, 2.5) and interval 1 = [2.5, 4]. [x >= 3] meets only
  // 1, while [x <= 2.5] reaches 2.5 and so meets both. 0.5 and 2 fall in 0, and 7 falls in 1.
  read(std::string(kNominalAndDiscretized) +
       "runs {\n"
       "  a {\n"
       "    consequent = [c = a]\n"
       "    model = [x >= 3]\n"
       "    ignore_events <-- [x <= 2.5]\n"
       "    input_hypotheses { [c = a] <-- [m = u] [x = 0.5] |_ [x = 1..2] }\n"
       "  }\n"
       "  b { consequent = [c = b] [x >= 2.5] model = [x = *] }\n"
       "}\n"
       "tests { t { ignore_events <-- [x <= 2] <-- [m = v] } }\n"
       "output_hypotheses a { [c = a] <-- [x = 7] }\n"
       "events { u, 1, a\n u, 2, a\n v, 3, b\n u, 4, b }\n");
  KyRun& a = runs.at("a");
  RuleSet& testRules = tests.at("t").getIgnoreEvents();
  const Attribute* x = &attributes.at("x");

  discretize({&testRules});

  const Attribute* xd = &attributes.at("x_Discretized");
  EXPECT_EQ(selectorText(a.model_, xd), "1|?");
  EXPECT_EQ(selectorText(a.ignore_events_.front().getComplex(), xd), "0,1|?");
  const Rule& hypothesis = a.input_hypotheses_.front();
  EXPECT_EQ(selectorText(hypothesis.getComplex(), xd), "0|?");
  EXPECT_EQ(selectorText(hypothesis.getException(), xd), "0|?");
  EXPECT_EQ(selectorText(a.cover_.front().getComplex(), xd), "1|?");
  EXPECT_EQ(selectorText(testRules.front().getComplex(), xd), "0|?");
  EXPECT_EQ(selectorText(testRules.back().getComplex(), xd), "0,1|?");
  // [x = *], no condition on x, stays none; so does a consequent's lack of
  // one.
  EXPECT_EQ(selectorText(runs.at("b").model_, xd), "0,1|?");
  EXPECT_EQ(selectorText(a.consequent_, xd), "0,1|?");
  EXPECT_EQ(selectorText(runs.at("b").consequent_, xd), "1|?");
  EXPECT_TRUE(runs.at("b").consequent_.getRanges()[0].isIrrelevant());
  EXPECT_EQ(runs.at("b").output_attributes_.count(xd), 1u);
  // The continuous range no longer restricts what the rules cover.
  const Complex* rules[] = {&a.model_, &hypothesis.getComplex(), &a.cover_.front().getComplex()};
  for (const Complex* complex : rules) {
    EXPECT_TRUE(complex->getRanges()[0].isIrrelevant());
    EXPECT_EQ(complex->getSelectorPositions(), &selectorPositions);
  }
  // The model now selects interval 1, so x = 3 and x = 4 are covered and x = 1 and x = 2 are not;
  // the test rule selects interval 0, the reverse.
  EXPECT_EQ(coverage(a.model_, events), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(coverage(testRules.front().getComplex(), events),
            (std::vector<bool>{true, true, false, false}));
  std::ostringstream printed;
  printed << a.model_;
  // The upper end shown is the next cut point minus 0.0001, so 4 is printed as 3.999900.
  EXPECT_EQ(printed.str(), "[x=2.500000..3.999900] ");
  EXPECT_EQ(x->getDomain()->getType(), DOMAIN_CONTINUOUS);
}

// A selector that lists several ranges of an attribute ChiMerge discretizes
// keeps every interval they meet (cut points 1, 2.5, 4.5, 6); on another
// continuous attribute the last range alone is the condition, as read.
TEST_F(ContinuousDiscretizationTest, ListedRangesSelectEveryIntervalTheyMeet) {
  // Values 1 to 6 with classes a, a, b, b, a, a in three intervals give 0 = [1, 2.5), 1 = [2.5,
  // 4.5) and 2 = [4.5, 6].
  read("attributes { x continuous chimerge 3  y continuous  c nominal { a, b } }\n"
       "runs {\n"
       "  a {\n"
       "    consequent = [c = a]\n"
       "    model = [x = 1..1.4999, 5..5.5] [y = 1, 5]\n"
       "    input_hypotheses { [c = a] <-- [x = 1, 3] [x = 5] |_ [x = 0.5, 7] }\n"
       "  }\n"
       "  b { consequent = [c = b] [x = 2.5..3.4999, 5] }\n"
       "}\n"
       "events { 1, 0, a\n 2, 0, a\n 3, 0, b\n 4, 0, b\n 5, 0, a\n 6, 0, a }\n");
  KyRun& a = runs.at("a");
  const Attribute* y = &attributes.at("y");
  // Before discretizing, y, which has no request, keeps only its last listed range, 5, and holds
  // no earlier ones.
  EXPECT_EQ(selectorText(a.model_, y), "[5,5]");
  EXPECT_TRUE(a.model_.takeEarlierRanges(y).empty());

  EXPECT_EQ(discretize(), "x : 1, 2.5, 4.5, 6, \n");

  const Attribute* xd = &attributes.at("x_Discretized");
  // 1..1.4999 meets interval 0 and 5..5.5 meets interval 2; interval 1 is skipped.
  EXPECT_EQ(selectorText(a.model_, xd), "0,2|?");
  // A later selector on x replaces the earlier one with its ranges.
  const Rule& hypothesis = a.input_hypotheses_.front();
  EXPECT_EQ(selectorText(hypothesis.getComplex(), xd), "2|?");
  // 0.5 falls below 1 and joins interval 0, and 7 lies above 6 and joins interval 2.
  EXPECT_EQ(selectorText(hypothesis.getException(), xd), "0,2|?");
  EXPECT_EQ(selectorText(runs.at("b").consequent_, xd), "1,2|?");
  std::ostringstream printed;
  printed << a.model_ << "/ " << runs.at("b").consequent_;
  // Neighbouring intervals 1 and 2 of b's consequent print as one range, from 2.5 to 6 minus
  // 0.0001.
  EXPECT_EQ(printed.str(),
            "[y=5] [x=1.000000..2.499900,4.500000..5.999900] / [c=b] [x=2.500000..5.999900] ");
}

TEST_F(ContinuousDiscretizationTest, AttributeSetsNameTheNewAttribute) {
  read("attributes {\n"
       "  x continuous chimerge 2\n"
       "  y continuous chimerge 2\n"
       "  z continuous\n"
       "  c nominal { a, b }\n"
       "}\n"
       "runs {\n"
       "  output = c\n"
       "  ignore = x, z\n"
       "  a { consequent = [c = a] ignore = y }\n"
       "  b { consequent = [c = b] ignore = z }\n"
       "}\n"
       "events { 1, 1, 1, a\n 2, 2, 2, a\n 3, 3, 3, b\n 4, 4, 4, b }\n");
  Attribute* y = &attributes.at("y");
  Attribute* z = &attributes.at("z");
  // Inserted by hand so the test also covers replacement inside a run's output set.
  runs.at("a").output_attributes_.insert(y);

  discretize();

  Attribute* xd = &attributes.at("x_Discretized");
  Attribute* yd = &attributes.at("y_Discretized");
  Attribute* c = &attributes.at("c");
  // x and y are replaced wherever they are listed. z, continuous without a request, stays, and c
  // is untouched.
  EXPECT_EQ(runs.ignore_attributes_, (AttributeSet{z, xd}));
  EXPECT_EQ(runs.output_attributes_, (AttributeSet{c}));
  EXPECT_EQ(runs.at("a").ignore_attributes_, (AttributeSet{yd}));
  EXPECT_EQ(runs.at("a").output_attributes_.count(y), 0u);
  EXPECT_EQ(runs.at("a").output_attributes_.count(yd), 1u);
  EXPECT_EQ(runs.at("b").ignore_attributes_, (AttributeSet{z}));
}

}  // namespace
