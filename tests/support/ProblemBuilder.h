// Builds small problems for unit tests: domains and attributes on one
// shared layout, events from short rows and complexes from selector text.
//
//   ProblemBuilder b;
//   Attribute* color = b.nominal("color", {"red", "green", "blue"});
//   Attribute* x = b.continuous("x");
//   Event e = b.event("red, 2.5");            // values in layout order
//   BasicComplex c = b.complex("[color=red,blue][x=1..3]");
//   EventSet events = b.events({"red, 2.5", "blue, 1 | 3"});  // "| weight"
//   KyRun run = b.run("[color=red]");       // consequent over the layout
//   EventSet pos, neg;
//   b.split({"red, 1", "blue, 2"}, run, pos, neg);  // on run's own layout
//
// The builder owns its domains, its attributes and the layout; attributes
// are added to the layout in creation order. Events and complexes point to
// the layout, so the builder must outlive them.
#ifndef KYRN_TESTS_SUPPORT_PROBLEMBUILDER_H_
#define KYRN_TESTS_SUPPORT_PROBLEMBUILDER_H_

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "representation/Attribute.h"
#include "representation/BasicComplex.h"
#include "representation/Domain.h"
#include "learner/KyRun.h"
#include "representation/Event.h"
#include "representation/EventSet.h"
#include "representation/Rule.h"
#include "representation/RuleSet.h"
#include "representation/SelectorPositions.h"

class ProblemBuilder {
 public:
  ProblemBuilder() = default;
  ProblemBuilder(const ProblemBuilder&) = delete;
  ProblemBuilder& operator=(const ProblemBuilder&) = delete;

  // A domain owned by the builder (not yet used by any attribute).
  Domain* domain(unsigned char type, const std::string& name);
  Domain* domain(const Domain& prototype);
  // An attribute over `domain`, added to the layout.
  Attribute* attribute(const std::string& name, Domain* domain, int cost = 1,
                       double epsilon = 0.5);

  // A domain named after the attribute and the attribute over it.
  Attribute* nominal(const std::string& name, const std::vector<std::string>& values);
  Attribute* linear(const std::string& name, const std::vector<std::string>& values);
  // Edges are (parent, child) pairs of value names.
  Attribute* structured(const std::string& name, const std::vector<std::string>& values,
                        const std::vector<std::pair<std::string, std::string>>& edges);
  Attribute* discretized(const std::string& name, const std::vector<double>& cuts,
                         bool points = true);
  Attribute* continuous(const std::string& name);
  Attribute* continuous(const std::string& name, double min, double max);
  Attribute* integer(const std::string& name);
  Attribute* integer(const std::string& name, double min, double max);

  SelectorPositions* layout() { return &layout_; }
  // The attribute named `name`; fails the test when there is none.
  Attribute* find(const std::string& name) const;

  // An event whose values, in layout order, are the comma-separated items of
  // `row`: value names, numbers (continuous, integer, discretized), "?",
  // "N/A" or "*". After an optional "|" come the event's weight and, when
  // given, its significance: "red, 2.5 | 3 0.5". Fails the test when a
  // value is refused.
  Event event(const std::string& row);
  // One event per row, numbered 1, 2, ... in order.
  EventSet events(const std::vector<std::string>& rows);
  // A run named `name` with every default and the consequent `consequent`
  // (selector text as for complex()) over the builder's layout.
  KyRun run(const std::string& consequent, const std::string& name = "Default Run");
  // events(rows) split for the run by splitEventsForRun; returns its result.
  // The positives and negatives are laid out on the run's own layout, so
  // the run must stay where it is while they are used.
  bool split(const std::vector<std::string>& rows, KyRun& run, EventSet& positives,
             EventSet& negatives);
  // A rule whose complex holds the selectors of `text`, on `layout` when
  // given.
  Rule rule(const std::string& text, SelectorPositions* layout = nullptr);
  // One rule per text, in order.
  RuleSet rules(const std::vector<std::string>& texts, SelectorPositions* layout = nullptr);
  // A complex over the layout, unconstrained except for the selectors of
  // `text`, e.g. "[color=red,blue][size=s..l][shape<>oval][x=1..3][y>=2][z<=5]".
  // A discrete selector admits exactly the listed values ("a..b" is a run of
  // a linear or discretized domain; discretized values are given as
  // numbers); its unknown bit stays set. A numeric "=v" is the point [v, v],
  // ">=v" and "<=v" run to the largest double, whatever bounds the domain
  // declares, as the input language reads them. C is BasicComplex, Complex or
  // ComplexException. With `layout` (for example a run's own layout, which
  // lacks some of the builder's attributes) the complex is laid out on it
  // instead.
  template <typename C = BasicComplex>
  C complex(const std::string& text, SelectorPositions* layout = nullptr) {
    C c;
    c.setSelectorPositions(layout != nullptr ? layout : &layout_);
    applySelectors(c, text);
    return c;
  }
  // Applies the selectors of `text` to `c`, on c's layout (the builder's
  // when c has none); every named attribute must be in it.
  void applySelectors(BasicComplex& c, const std::string& text);

 private:
  std::vector<std::unique_ptr<Domain>> domains_;
  std::vector<std::unique_ptr<Attribute>> attributes_;
  SelectorPositions layout_;
};

#endif  // KYRN_TESTS_SUPPORT_PROBLEMBUILDER_H_
