#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "representation/Complex.h"
#include "representation/PackedEvents.h"
#include "representation/SelectorBlock.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/SelectorText.h"

namespace {

std::string printed(const Complex& c) {
  std::ostringstream out;
  out << c;
  return out.str();
}

EventSet events(ProblemBuilder& b, const std::vector<const char*>& rows) {
  EventSet set;
  for (const char* row : rows) set.push_back(b.event(row));
  return set;
}

// Trims the complex of `selectors` against `rows` and returns its print.
std::string trimmed(ProblemBuilder& b, const char* selectors,
                    std::initializer_list<const char*> rows, TrimType type) {
  Complex c = b.complex<Complex>(selectors);
  EXPECT_TRUE(c.trim(events(b, rows), type)) << selectors;
  return printed(c);
}

TEST(ComplexTrimTest, DiscreteSelectors) {
  ProblemBuilder b;
  b.linear("k", {"a", "b", "c", "d", "e", "f"});
  b.nominal("n", {"a", "b", "c", "d"});
  b.structured("s", {"shape", "polygon", "triangle", "square", "oval"},
               {{"shape", "polygon"}, {"shape", "oval"}, {"polygon", "triangle"},
                {"polygon", "square"}});
  const struct {
    const char* selectors;
    std::initializer_list<const char*> positives;
    const char* mostSpec;
    const char* optimal;
  } cases[] = {
      {"[k=a..e]", {"b, a, oval", "d, a, oval"}, "[k=b..d] [n=a] [s=oval] ", "[k=b..d] "},
      {"[k=a..b,d..e]", {"b, a, oval", "d, a, oval"}, "[k=b,d] [n=a] [s=oval] ", "[k=b,d] "},
      {"[n=a,b,c]", {"a, a, oval", "a, a, oval"}, "[k=a] [n=a] [s=oval] ", "[n=a] "},
      // An unconstrained attribute: MostSpec states the covered values,
      // Optimal leaves it alone.
      {"[k=a..c]", {"a, a, oval", "b, b, oval"}, "[k=a..b] [n=a,b] [s=oval] ", "[k=a..b] "},
      // A structured selector keeps the covered leaf and the ancestors it
      // admitted (below); written, it states the leaf.
      {"[s=polygon,triangle,square]", {"a, a, triangle"}, "[k=a] [n=a] [s=triangle] ",
       "[s=triangle] "},
      {"[s=triangle,square]", {"a, a, triangle"}, "[k=a] [n=a] [s=triangle] ", "[s=triangle] "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimmed(b, c.selectors, c.positives, TRIM_MOST_SPEC), c.mostSpec) << c.selectors;
    EXPECT_EQ(trimmed(b, c.selectors, c.positives, TRIM_OPTIMAL), c.optimal) << c.selectors;
  }
  // polygon (1) stays beside triangle (2); shape (0) was not admitted.
  for (TrimType type : {TRIM_MOST_SPEC, TRIM_OPTIMAL}) {
    Complex c = b.complex<Complex>("[s=polygon,triangle,square]");
    EXPECT_TRUE(c.trim(events(b, {"a, a, triangle"}), type));
    EXPECT_EQ(selectorText(c, b.find("s")), "1,2|?") << static_cast<int>(type);
  }
}

// A positive holding "?", "*" or "N/A" adds no value to the hull where it
// holds it; a trimmed complex still covers every positive it covered (as a
// rule counts its positives: unknown and irrelevant values not covered), so
// an attribute narrowed past such a positive keeps its condition as it was.
TEST(ComplexTrimTest, TheCoveredPositivesStayCovered) {
  ProblemBuilder b;
  b.nominal("a", {"v0", "v1"});
  b.linear("k", {"l0", "l1", "l2", "l3"});
  b.nominal("n", {"a", "b", "c"});
  const struct {
    const char* selectors;
    std::initializer_list<const char*> positives;
    const char* mostSpec;
    const char* optimal;
  } cases[] = {
      // "v0, ?, a" passes k, which the rule leaves unconstrained; "?, l1, a"
      // is not covered (a "?" on a), but its values are in the hull.
      {"[a=v0]", {"v0, ?, a", "?, l1, a"}, "[a=v0] [n=a] ", "[a=v0] "},
      {"[k=l1..l3]", {"v0, ?, a", "?, l1, a"}, "[k=l1] [n=a] ", "[k=l1] "},
      {"[a=v0]", {"v0, N/A, a", "v0, l2, b"}, "[a=v0] [n=a,b] ", "[a=v0] "},
      {"[a=v0]", {"v0, l2, *", "v0, l3, b"}, "[a=v0] [k=l2..l3] ", "[a=v0] "},
      // Covered positives holding only "?" or "N/A" on an attribute give no
      // value to narrow toward: it stays as it was, free or constrained.
      {"[a=v0]", {"v0, ?, a", "v0, N/A, a"}, "[a=v0] [n=a] ", "[a=v0] "},
      {"[k=l1..l3]", {"v0, ?, a"}, "[a=v0] [k=l1..l3] [n=a] ", "[k=l1..l3] "},
      // A positive that was not covered keeps no condition: "?, l0, b" only
      // adds its values to the hull, as "?, l1, a" does above.
      {"[a=v0]", {"v0, l2, a", "v0, l3, a", "?, l0, b"}, "[a=v0] [k=l0,l2..l3] [n=a,b] ",
       "[a=v0] "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimmed(b, c.selectors, c.positives, TRIM_MOST_SPEC), c.mostSpec) << c.selectors;
    EXPECT_EQ(trimmed(b, c.selectors, c.positives, TRIM_OPTIMAL), c.optimal) << c.selectors;
    Complex complex = b.complex<Complex>(c.selectors);
    const EventSet positives = events(b, c.positives);
    PackedEvents packed;
    packed.assign(positives);
    for (TrimType type : {TRIM_MOST_SPEC, TRIM_OPTIMAL}) {
      SCOPED_TRACE(testing::Message() << c.selectors << " " << static_cast<int>(type));
      Complex t = complex;
      EXPECT_TRUE(t.trim(positives, type));
      for (const Event& e : positives) {
        if (e.isCoveredBy(complex, false, false)) {
          EXPECT_TRUE(e.isCoveredBy(t, false, false));
        }
      }
      // What it tests is what it prints: an attribute without a selector
      // admits every value.
      const SelectorPositions& layout = *t.getSelectorPositions();
      for (auto pos = layout.begin(); pos != layout.end(); ++pos) {
        EXPECT_TRUE(t.hasSelectorAt(pos) || allValueBits(t.getBits(), pos->second))
            << pos->first->getName();
      }
      // The same found over a table of the positives.
      Complex overTable = complex;
      EXPECT_TRUE(overTable.trim(positives, &packed, type));
      EXPECT_EQ(overTable, t);
    }
  }
}

TEST(ComplexTrimTest, NumericSelectors) {
  const double largest = std::numeric_limits<double>::max();
  ProblemBuilder b;
  Domain* d = b.domain(DOMAIN_CONTINUOUS, "x");
  b.attribute("x0", d, 1, 0.0);
  b.attribute("x5", d, 1, 0.5);
  b.attribute("x1", d, 1, 1.0);
  b.continuous("y");
  const std::vector<const char*> positives = {"4, 4, 4, 1", "6, 6, 6, 2", "5, 5, 5, 3"};
  const struct {
    const char* selectors;
    TrimType type;
    std::vector<Range> expected;
    std::vector<const char*> positives;
  } cases[] = {
      {"[x0=2..10][x5=2..10][x1=2..10]", TRIM_OPTIMAL, {{4, 6}, {3, 8}, {2.0001, 9.9999}, {}},
       positives},
      {"[x0=2..10][x5=2..10][x1=2..10]", TRIM_MOST_SPEC, {{4, 6}, {4, 6}, {4, 6}, {}},
       positives},
      // A one-sided range keeps its open bound.
      {"[x0>=2][x5<=10]", TRIM_OPTIMAL, {{4, largest}, {-largest, 8}, {}, {}}, positives},
      // A gap past the largest double (to -1e308 from positives at 1e308
      // and more) is trimmed as any other.
      {"[x0=-1e308..1.6e308][x5=-1e308..1.6e308][x1=-1e308..1.7e308]", TRIM_OPTIMAL,
       {{1e308, 1.5e308}, {0, 1.55e308}, {-1e308, 1.7e308}, {}},
       {"1e308, 1e308, 1e308, 1", "1.5e308, 1.5e308, 1.5e308, 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selectors);
    Complex complex = b.complex<Complex>(c.selectors);
    EXPECT_TRUE(complex.trim(events(b, c.positives), c.type));
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_DOUBLE_EQ(complex.getRanges()[i].getLower(), c.expected[i].getLower()) << i;
      EXPECT_DOUBLE_EQ(complex.getRanges()[i].getUpper(), c.expected[i].getUpper()) << i;
    }
  }
  // A positive on the learnt bound stays covered, also at epsilon 1.
  Complex onBound = b.complex<Complex>("[x1=4..10]");
  EXPECT_TRUE(onBound.trim(events(b, positives), TRIM_OPTIMAL));
  EXPECT_EQ(onBound.getRanges()[2].getLower(), 4);
  EXPECT_DOUBLE_EQ(onBound.getRanges()[2].getUpper(), 9.9999);
}

TEST(ComplexTrimTest, IntegerBoundsRoundInward) {
  ProblemBuilder b;
  Domain* d = b.domain(DOMAIN_INTEGER, "k");
  Attribute* k = b.attribute("k", d, 1, 0.5);
  Complex c = b.complex<Complex>("[k=2..9]");
  EXPECT_TRUE(c.trim(events(b, {"3", "4"}), TRIM_OPTIMAL));
  // 3 - 0.5 and 4 + 2.5: the lower bound rounds up, the upper one down.
  EXPECT_EQ(c.getRanges()[0], Range(3, 6));
  EXPECT_TRUE(c.hasSelector(k));
}

TEST(ComplexTrimTest, NoChange) {
  ProblemBuilder b;
  Attribute* k = b.linear("k", {"a", "b", "c", "d"});
  b.continuous("x");
  const EventSet positives = events(b, {"b, 5"});
  for (TrimType type : {TRIM_MOST_GEN, TRIM_NONE}) {
    Complex c = b.complex<Complex>("[k=a..c][x=0..10]");
    c.getSelectorEvaluations()[k].positives_ = 3;
    EXPECT_TRUE(c.trim(positives, type));
    EXPECT_EQ(c, b.complex<Complex>("[k=a..c][x=0..10]"));
    EXPECT_EQ(c.getSelectorEvaluations().size(), 1u);
  }
  // Nothing covered: nothing to trim toward.
  Complex uncovered = b.complex<Complex>("[k=c..d][x=0..1]");
  EXPECT_TRUE(uncovered.trim(positives, TRIM_OPTIMAL));
  EXPECT_TRUE(uncovered.trim(positives, TRIM_MOST_SPEC));
  EXPECT_EQ(uncovered, b.complex<Complex>("[k=c..d][x=0..1]"));
  // Covered positives without a value on x leave its condition alone.
  Complex unknownX = b.complex<Complex>("[x=0..10]");
  EXPECT_TRUE(unknownX.trim(events(b, {"b, N/A"}), TRIM_MOST_SPEC));
  EXPECT_EQ(unknownX.getRanges()[0], Range(0, 10));
  // MostSpec states no numeric condition the rule did not have.
  Complex free = b.complex<Complex>("[k=a..c]");
  EXPECT_TRUE(free.trim(positives, TRIM_MOST_SPEC));
  EXPECT_FALSE(free.getRanges()[0].isValid());

  Complex bad = b.complex<Complex>("[k=a..c]");
  EXPECT_FALSE(bad.trim(positives, 7));
  EXPECT_EQ(bad, b.complex<Complex>("[k=a..c]"));
  SelectorPositions emptyLayout;
  Complex none(&emptyLayout);
  EXPECT_FALSE(none.trim(positives, TRIM_OPTIMAL));
  EXPECT_FALSE(Complex().trim(positives, TRIM_MOST_SPEC));
}

}  // namespace
