// A learnt or given hypothesis: a complex (the conditions), an optional
// exception part, the statistics the learner computes for it, the events it
// was found to cover, a mark for star generation and a serial id.
//
// Statistics hold -1 (counts), -1.0 (c, s) or -1000.0 (the Q values) until
// computed. Every construction and every assignment takes a fresh id, so a
// copy never carries its source's id (the numbering: RuleIds.h). Rules are copied often (stars are
// partitioned by exchanging rule contents), so a copy costs the complex's
// storage and the covered-event vectors only.
//
// A rule made in bulk on a wide layout (a candidate of a star) may keep its
// complex compact (CompactComplex), in proportion to its conditions instead
// of its layout. getComplex() restores it first, so every use sees the same
// complex; equality, the content hash, complexity, the selector count,
// coverage, the condition measures and prepareCoverage answer from the
// compact content without restoring it, and the other operations restore
// it.
#ifndef KYRN_REPRESENTATION_RULE_H_
#define KYRN_REPRESENTATION_RULE_H_

#include <cstdint>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "representation/CompactComplex.h"
#include "representation/Complex.h"
#include "representation/ComplexException.h"
#include "representation/EventSet.h"
#include "representation/PreparedCoverage.h"
#include "representation/ValueDistribution.h"

// The per-attribute centre of a rule: a complex holding the most frequent
// values of the covered positives, and the mean value position.
struct selector_center {
  Complex complex;
  double value = 0.0;
};

// Events a rule was found to cover, in the order found; not owned.
typedef std::vector<const Event*> CoveredEvents;

class Rule {
 public:
  // Empty complex and exception, statistics not computed, a new id.
  Rule();
  // The complex takes c's bits, ranges and layout; no exception part.
  explicit Rule(const Complex& c);
  // The same with the complex kept in `source`, which the rule keeps
  // compact (`source` is left without content).
  explicit Rule(CompactComplex& source);
  // Copies complex, exception (with its counts), mark, statistics and
  // event lists; the centres start empty; a new id.
  Rule(const Rule& other);
  // The same, keeping this rule's centres and selector statistics; a new id
  // also when assigned to itself.
  Rule& operator=(const Rule& other);
  virtual ~Rule() = default;

  // Equal complexes and equal exceptions (same layout, bits and ranges).
  bool operator==(const Rule& other) const;
  bool operator!=(const Rule& other) const { return !(*this == other); }
  // A hash of what operator== compares (BasicComplex::contentHash of the
  // complex and of the exception).
  uint64_t contentHash() const;

  Complex& getComplex() {
    expand();
    return complex_;
  }
  const Complex& getComplex() const {
    expand();
    return complex_;
  }
  ComplexException& getException() { return exception_; }
  const ComplexException& getException() const { return exception_; }
  // The rule has an exception part when its exception has layout content.
  bool hasException() const { return !exception_.isEmpty(); }
  bool isMarked() const { return marked; }
  void setMarked(bool mark) { marked = mark; }
  unsigned getId() const { return id; }
  // Takes `source`'s bits, ranges and layout by exchanging storage with it
  // (`source` is left with this rule's old ones) and is otherwise made anew:
  // statistics not computed, no exception part, not marked, no covered
  // events, no centres or selector statistics, a new id. So a rule no longer
  // needed becomes, without allocating, what a copy of a new rule holding
  // `source` would be.
  void renew(Complex& source);
  // The same with the complex kept in `source`, which this rule keeps
  // compact (`source` takes this rule's old compact storage).
  void renew(CompactComplex& source);
  bool isCompact() const { return compact_held_; }
  // The compact content; the rule must be compact.
  const CompactComplex& compactComplex() const { return compact_; }
  // Restores a compact complex; nothing for one that is not.
  void expand() const {
    if (compact_held_) restore();
  }

  // The complex's layout, selector count, mean cost and complexity, as
  // getComplex() would answer them.
  SelectorPositions* conditionLayout() const {
    return compact_held_ ? compact_.getSelectorPositions() : complex_.getSelectorPositions();
  }
  unsigned conditionSelectors() const {
    return compact_held_ ? compact_.getNumSelectors() : complex_.getNumSelectors();
  }
  double conditionAverageCost() const {
    return compact_held_ ? compact_.getAverageCost() : complex_.getAverageCost();
  }
  int conditionComplexity(const int* weights) const {
    return compact_held_ ? compact_.getComplexity(weights) : complex_.getComplexity(weights);
  }
  // The byte count of the complex's bit vector.
  unsigned conditionByteCount() const {
    return compact_held_ ? compact_.byteCount() : complex_.getBits().getByteCount();
  }
  // The positions of the attributes the complex constrains, in layout
  // order (BasicComplex::constrainedPositions).
  void conditionPositions(std::vector<SelectorPositions::const_iterator>& positions) const;
  // Makes the complex unconstrained on the attribute at `pos` of its layout
  // (BasicComplex::setSelectorAny).
  void setConditionAny(SelectorPositions::const_iterator pos);
  // The complex's selector statistics (kept whatever the form).
  SelectorEvaluations& conditionEvaluations() { return complex_.getSelectorEvaluations(); }
  // Calls edit(complex, pos) for every position of `positions` in turn,
  // `complex` holding the rule's selector at `pos`: the rule's own complex,
  // or, while the rule is compact, `scratch`, an unconstrained complex of
  // the complex's layout and sizes, into which the selector is put and from
  // which it is taken back (scratch is left unconstrained). edit may change
  // the attribute at `pos` alone.
  template <typename Edit>
  void editSelectors(const std::vector<SelectorPositions::const_iterator>& positions,
                     Complex& scratch, Edit edit) {
    if (!compact_held_) {
      for (const SelectorPositions::const_iterator pos : positions) edit(complex_, pos);
      return;
    }
    for (const SelectorPositions::const_iterator pos : positions) {
      compact_.selectorInto(scratch, pos);
      edit(scratch, pos);
      compact_.takeSelector(scratch, pos);
      scratch.setSelectorAny(pos->first);
    }
  }
  // Prepares `coverage` with the complex (for as long as this rule stays
  // unchanged).
  void prepareCoverage(PreparedCoverage& coverage) const {
    if (compact_held_) {
      coverage.prepare(compact_);
    } else {
      coverage.prepare(complex_);
    }
  }
  // Gives a rule numbered in a series its final id (see RuleIds.h); the
  // series must have been placed.
  void renumber();

  // Complexity of the complex plus twice that of the exception; also
  // stored in cx.
  int complexity(const int* weights);
  // Selectors of the complex plus those of the exception.
  int numSelectors() const;
  // Every event this rule covers is covered by `other`. Without an
  // exception part in `other`: this complex lies inside other's (unknown
  // and irrelevant values not covered). With one: also nothing this rule
  // covers may fall into other's exception, which holds when this rule's
  // exception contains other's or when this complex and other's exception
  // share no value of some discrete attribute.
  bool isSubsumedBy(const Rule& other) const;
  // Estimated coverage of the complex from the distributions (at most P, N),
  // recording the per-selector estimates in the complex.
  // `sums`, when given, must be those of `numericDistribution`.
  std::pair<unsigned, unsigned> coverage(const ValueDistribution& discreteDistribution,
                                         const NumericValueDistribution& numericDistribution,
                                         unsigned P, unsigned N,
                                         const NumericValueSums* sums = nullptr);
  // Exact per-selector counts over the events, recorded in the complex.
  void selectorCoverage(const EventSet& positives, const EventSet& negatives);
  // The same over packed tables of the events.
  void selectorCoverage(const PackedEvents& positives, const PackedEvents& negatives);
  // Every statistic back to not computed; the exception's counts too when
  // the rule has an exception part.
  void resetStatistics();

  // The complex, the exception part and the statistics line, no line end.
  void print(std::ostream& out) const;
  // Sets the stream's precision to 3 (it stays set) and writes the known
  // statistics, " : p=12,n=0,q=0.667,cx=4", then " # " and the id. Every
  // figure reads back as a number: an infinite quality is written as the
  // largest double ("q=1.798e+308").
  void printStatistics(std::ostream& out) const;
  // Rebuilds the centres from coveredPositives; returns true.
  virtual bool computeCenters();

  std::map<Attribute*, selector_center, AttributePtrLessPredicate> centers;
  int np;       // weight of the still uncovered positives covered
  int p;        // weight of the positives covered
  int n;        // weight of the negatives covered
  int enp;      // estimated np
  int ep;       // estimated p
  int en;       // estimated n
  int u;        // weight of the positives only this rule covers in its set
  double c;     // mean attribute cost of the selectors
  double s;     // sum of significance x weight over the positives counted for p
  double q;     // rule quality from p and n
  double npq;   // quality from np and n
  double eq;    // quality from ep and en
  double enpq;  // quality from enp and en
  int cx;       // complexity, as stored by complexity()
  CoveredEvents coveredNewPositives;
  CoveredEvents coveredPositives;
  CoveredEvents coveredNegatives;
  bool marked;
  unsigned id;
  unsigned id_series;  // 0 once the id is final

 private:
  // Copies what a copy or an assignment takes over from `other`.
  void copyStatistics(const Rule& other);

  // Takes the content of `source` as the compact complex.
  void holdCompact(CompactComplex& source);
  // Gives up the complex's own storage, keeping its statistics.
  void releaseStorage();
  // Everything but the complex made anew, as renew() says.
  void renewAllButComplex();
  // Restores the compact complex into the complex's own storage.
  void restore() const;

  // Restored from compact_ when read while compact_held_ (see above). A
  // const read restores it, so a compact rule stays on the thread that made
  // it: the covering restores every rule it hands out.
  mutable Complex complex_;
  mutable CompactComplex compact_;
  mutable bool compact_held_ = false;
  ComplexException exception_;
};

std::ostream& operator<<(std::ostream& out, const Rule& rule);

// The module's revision-id text.
const char* ruleRevisionId();

#endif  // KYRN_REPRESENTATION_RULE_H_
