/*
 * Builds test problems by hand. The builder owns each domain and attribute through unique_ptr, so
 * the raw pointers it hands out stay valid as the vectors grow, and each attribute joins the
 * shared layout as it is made. event() parses a row of comma-separated values, with an optional
 * weight and significance after "|", into an Event on that layout. applySelectors() reads
 * bracketed selectors into a complex's ranges or bits; complex(), run() and rule() build on it,
 * and split() passes events() to splitEventsForRun.
 */
#include "tests/support/ProblemBuilder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "learner/kyfunction.h"

Domain* ProblemBuilder::domain(unsigned char type, const std::string& name) {
  domains_.push_back(std::make_unique<Domain>(type, name));
  return domains_.back().get();
}

Domain* ProblemBuilder::domain(const Domain& prototype) {
  domains_.push_back(std::make_unique<Domain>(prototype));
  return domains_.back().get();
}

Attribute* ProblemBuilder::attribute(const std::string& name, Domain* domain, int cost,
                                     double epsilon) {
  attributes_.push_back(std::make_unique<Attribute>(domain, name, cost, epsilon));
  Attribute* attr = attributes_.back().get();
  // A refused add fails the test, but the attribute is still returned.
  EXPECT_TRUE(layout_.add(attr)) << name;
  return attr;
}

namespace {

Domain* withValues(Domain* d, const std::vector<std::string>& values) {
  for (const std::string& v : values) d->addValue(v);
  return d;
}

}  // namespace

Attribute* ProblemBuilder::nominal(const std::string& name,
                                   const std::vector<std::string>& values) {
  // The domain shares the attribute's name, and its values are added in the order given.
  return attribute(name, withValues(domain(DOMAIN_NOMINAL, name), values));
}

Attribute* ProblemBuilder::linear(const std::string& name,
                                  const std::vector<std::string>& values) {
  return attribute(name, withValues(domain(DOMAIN_LINEAR, name), values));
}

Attribute* ProblemBuilder::structured(
    const std::string& name, const std::vector<std::string>& values,
    const std::vector<std::pair<std::string, std::string>>& edges) {
  Domain* d = withValues(domain(DOMAIN_STRUCTURED, name), values);
  for (const auto& edge : edges) {
    // Each edge is passed with a third argument true; a refused edge fails the test and the
    // remaining edges are still added.
    EXPECT_TRUE(d->addEdge(edge.first, edge.second, true)) << edge.first << " " << edge.second;
  }
  return attribute(name, d);
}

Attribute* ProblemBuilder::discretized(const std::string& name, const std::vector<double>& cuts,
                                       bool points) {
  // The bool becomes the Domain constructor's third argument, 1 or 0.
  return attribute(name, domain(Domain(name, cuts, points ? 1 : 0)));
}

Attribute* ProblemBuilder::continuous(const std::string& name) {
  return attribute(name, domain(DOMAIN_CONTINUOUS, name));
}

Attribute* ProblemBuilder::continuous(const std::string& name, double min, double max) {
  Domain* d = domain(DOMAIN_CONTINUOUS, name);
  // Bounds are set after creation; the overload without them leaves the domain's defaults.
  d->setMin(min);
  d->setMax(max);
  return attribute(name, d);
}

Attribute* ProblemBuilder::integer(const std::string& name) {
  return attribute(name, domain(DOMAIN_INTEGER, name));
}

Attribute* ProblemBuilder::integer(const std::string& name, double min, double max) {
  Domain* d = domain(DOMAIN_INTEGER, name);
  d->setMin(min);
  d->setMax(max);
  return attribute(name, d);
}

Attribute* ProblemBuilder::find(const std::string& name) const {
  for (const auto& attr : attributes_) {
    // The first attribute with the name wins; when none matches, the test fails and null comes
    // back, which applySelectors skips.
    if (attr->getName() == name) return attr.get();
  }
  ADD_FAILURE() << "no attribute " << name;
  return nullptr;
}

namespace {

std::string trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(' ');
  // A blank or all-space text becomes empty, and only spaces are trimmed, not tabs. Example: "
  // red " gives "red".
  if (begin == std::string::npos) return std::string();
  const size_t end = text.find_last_not_of(' ');
  return text.substr(begin, end - begin + 1);
}

std::vector<std::string> splitItems(const std::string& text, char separator) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    // On the last item end is npos and substr takes the rest, so the result always has at least
    // one item: "" gives {""}, and "a,,b" gives "a", "", "b".
    const size_t end = text.find(separator, start);
    items.push_back(trim(text.substr(start, end - start)));
    if (end == std::string::npos) return items;
    start = end + 1;
  }
}

bool isNumeric(const Domain& d) {
  return d.getType() == DOMAIN_CONTINUOUS || d.getType() == DOMAIN_INTEGER;
}

// The index of a discrete value given as a name, or as a number for a
// discretized domain.
int valueIndex(const Domain& d, const std::string& value) {
  // Discretized values are written as numbers and located by value; std::stod throws on text that
  // is not a number.
  if (d.getType() == DOMAIN_DISCRETIZED_CONTINUOUS) return d.getValueIndex(std::stod(value));
  return d.getValueIndex(value);
}

}  // namespace

Event ProblemBuilder::event(const std::string& text) {
  Event e(&layout_);
  const size_t bar = text.find('|');
  // With no "|", substr(0, npos) is the whole text, and the weight and significance keep the
  // event's defaults.
  const std::string row = text.substr(0, bar);
  if (bar != std::string::npos) {
    std::istringstream columns(text.substr(bar + 1));
    int weight = 1;
    double significance = 1.0;
    // The weight is required after "|"; the significance is set only when a second number reads.
    // Example: "red, 2.5 | 3 0.5" gives the row "red, 2.5 ", weight 3 and significance 0.5.
    EXPECT_TRUE(static_cast<bool>(columns >> weight)) << text;
    e.setWeight(weight);
    if (columns >> significance) e.setSignificance(significance);
  }
  const std::vector<std::string> items = splitItems(row, ',');
  // A count mismatch fails the test; the loop below then fills only as many attributes as both
  // sides have.
  EXPECT_EQ(items.size(), layout_.size()) << row;
  auto pos = layout_.cbegin();
  for (size_t i = 0; i < items.size() && pos != layout_.cend(); ++i, ++pos) {
    const std::string& item = items[i];
    const Domain& d = *pos->first->getDomain();
    bool ok;
    // The meta markers are checked before the domain type, so "?", "N/A" and "*" never reach
    // std::stod.
    if (item == "?") {
      ok = e.setUnknown(pos->first);
    } else if (item == "N/A") {
      ok = e.setNotApplicable(pos->first);
    } else if (item == "*") {
      ok = e.setIrrelevant(pos->first);
    } else if (isNumeric(d) || d.getType() == DOMAIN_DISCRETIZED_CONTINUOUS) {
      ok = e.setValueAt(pos, std::stod(item));
    } else {
      ok = e.setValueAt(pos, item);
    }
    EXPECT_TRUE(ok) << "value " << item << " of " << pos->first->getName();
  }
  return e;
}

void ProblemBuilder::applySelectors(BasicComplex& c, const std::string& text) {
  size_t open = 0;
  // Each pass takes one "[...]"; open moves to its closing bracket, so the next search starts past
  // this selector.
  while ((open = text.find('[', open)) != std::string::npos) {
    const size_t close = text.find(']', open);
    const std::string body = text.substr(open + 1, close - open - 1);
    open = close;
    const size_t op = body.find_first_of("<>=");
    // The attribute name is what precedes the first '<', '>' or '='; an unknown name has already
    // failed the test in find and is skipped.
    const Attribute* attr = find(trim(body.substr(0, op)));
    if (attr == nullptr) continue;
    std::string relation = body.substr(op, 1);
    // A second character '=' or '>' extends the relation, so "<>", "<=" and ">=" are read as one
    // relation.
    if (op + 1 < body.size() && (body[op + 1] == '=' || body[op + 1] == '>')) {
      relation += body[op + 1];
    }
    const std::string values = body.substr(op + relation.size());
    // A complex with its own layout, such as a run's, is looked up there; otherwise the builder's
    // layout gives the positions.
    const SelectorPositions& layout =
        c.getSelectorPositions() != nullptr ? *c.getSelectorPositions() : layout_;
    const auto entry = layout.find(attr);
    if (entry == layout.end()) {
      ADD_FAILURE() << attr->getName() << " is not in the complex's layout";
      continue;
    }
    const SelectorPosition& p = entry->second;
    const Domain& d = *attr->getDomain();
    if (p.isContinuous) {
      // Continuous selectors overwrite the whole range. Example: "[y>=2]" gives [2, kMax],
      // "[x=1..3]" gives [1, 3] and "[x=4]" gives [4, 4].
      Range& r = c.getRanges()[p.rangeIndex];
      const size_t dots = values.find("..");
      if (relation == ">=") {
        r = Range(std::stod(values), Range::kMax);
      } else if (relation == "<=") {
        r = Range(-Range::kMax, std::stod(values));
      } else if (dots != std::string::npos) {
        r = Range(std::stod(values.substr(0, dots)), std::stod(values.substr(dots + 2)));
      } else {
        r = Range(std::stod(values), std::stod(values));
      }
      continue;
    }
    BitVector& bits = c.getBits();
    const bool negated = relation == "<>";
    // "=" starts from no admitted value, "<>" from every value.
    if (p.firstBit < p.lastBit) {
      if (negated) {
        bits.setBits(p.firstBit, p.lastBit - 1);
      } else {
        bits.clearBits(p.firstBit, p.lastBit - 1);
      }
    }
    // Each item is one value or an "a..b" run of indices; "=" sets its bits and "<>" clears them.
    // Example: "[size<>s..m]" over s, m, l first sets all three bits, then clears s and m,
    // admitting only l.
    for (const std::string& item : splitItems(values, ',')) {
      const size_t dots = item.find("..");
      const int first = valueIndex(d, dots == std::string::npos ? item : item.substr(0, dots));
      const int last = dots == std::string::npos ? first : valueIndex(d, item.substr(dots + 2));
      EXPECT_GE(first, 0) << item;
      EXPECT_GE(last, 0) << item;
      // An unknown value gives a negative index, so j >= 0 keeps the loop from writing below
      // firstBit.
      for (int j = first; j >= 0 && j <= last; ++j) {
        bits.putBit(p.firstBit + static_cast<unsigned>(j), !negated);
      }
    }
  }
}

EventSet ProblemBuilder::events(const std::vector<std::string>& rows) {
  EventSet set;
  for (const std::string& row : rows) {
    set.push_back(event(row));
    // Numbered after the push, so numbers run 1, 2, ... in row order.
    set.back().setNumber(static_cast<int>(set.size()));
  }
  return set;
}

KyRun ProblemBuilder::run(const std::string& consequent, const std::string& name) {
  KyRun r;
  r.name_ = name;
  // The consequent is laid out on the builder's layout; the run's other fields keep their
  // defaults.
  r.consequent_ = complex<Complex>(consequent);
  return r;
}

bool ProblemBuilder::split(const std::vector<std::string>& rows, KyRun& run,
                           EventSet& positives, EventSet& negatives) {
  // events(rows) is built on the builder's layout, and splitEventsForRun fills positives and
  // negatives.
  return splitEventsForRun(events(rows), positives, negatives, run);
}

Rule ProblemBuilder::rule(const std::string& text, SelectorPositions* layout) {
  // With no layout given, complex() lays the rule's complex on the builder's.
  return Rule(complex<Complex>(text, layout));
}

RuleSet ProblemBuilder::rules(const std::vector<std::string>& texts, SelectorPositions* layout) {
  RuleSet set;
  for (const std::string& text : texts) set.push_back(rule(text, layout));
  return set;
}
