// The complex the learner builds, compares and prints: the condition part of
// a rule, a run's consequent and model, a star member. It adds to
// BasicComplex value editing by name, number, index or range, per-selector
// statistics, the printed selector syntax and trimming against covered
// positives.
#ifndef KYRN_REPRESENTATION_COMPLEX_H_
#define KYRN_REPRESENTATION_COMPLEX_H_

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "representation/BasicComplex.h"
#include "representation/EventSet.h"
#include "representation/Types.h"
#include "representation/ValueDistribution.h"

// Statistics of one selector: summed event weights, -1 when not computed.
struct SelectorEvaluation {
  int positives_ = -1;             // positives that satisfy this selector alone
  int negatives_ = -1;             // negatives that satisfy this selector alone
  int cumulative_positives_ = -1;  // positives that satisfy it and every selector before it
  int cumulative_negatives_ = -1;  // the same for the negatives
};

// Per-selector statistics in layout (attribute creation) order.
class SelectorEvaluations
    : public std::map<Attribute*, SelectorEvaluation, AttributePtrLessPredicate> {};

class CompactComplex;
struct CoveredHull;
class NumericValueSums;
class PackedEvents;

class Complex : public BasicComplex {
 public:
  // No layout, no bits, no ranges.
  Complex() = default;
  // Laid out on `positions` with every attribute unconstrained (every bit
  // set, unknown bits included, every range full).
  explicit Complex(SelectorPositions* positions);
  // Copies bits, ranges, earlier ranges and layout; the copy's statistics
  // start empty.
  Complex(const Complex& other);
  // Takes bits, ranges, earlier ranges and layout; keeps this complex's own
  // statistics.
  Complex& operator=(const Complex& other);
  ~Complex() override = default;

  // As BasicComplex::reset, and erases the statistics and earlier ranges.
  void reset() override;

  // Earlier ranges: the ranges a selector listed for a numeric attribute
  // before its last one, which alone is the attribute's condition. They are
  // kept for an attribute that is to be discretized, whose condition then
  // selects every interval that any listed range meets; nothing else reads
  // them. addEarlierRange appends one; takeEarlierRanges removes and
  // returns those of `attr`, in listing order.
  void addEarlierRange(const Attribute* attr, const Range& range);
  std::vector<Range> takeEarlierRanges(const Attribute* attr);

  // Value editing: adds to or removes from the admitted values of one
  // attribute, never clearing the others. True when the edit applies (also
  // when the bits already were as asked); false, without change, when the
  // attribute has no position or the edit does not fit its kind (a name on
  // a numeric or discretized attribute, a value that does not exist, an
  // index at or above the domain size, a range on a nominal or structured
  // attribute). Numeric attributes take the point or range as their
  // condition. Structured values by name or int bring their descendants.
  virtual bool addValue(const Attribute* attr, const std::string& name);
  virtual bool addValue(const Attribute* attr, double value);
  virtual bool addValue(const Attribute* attr, int value);
  // Linear and discretized attributes: every value from the first to the
  // last (none when the first is the greater). Names: linear only.
  virtual bool addValueRange(const Attribute* attr, const std::string& from,
                             const std::string& to);
  virtual bool addValueRange(const Attribute* attr, double low, double high);
  virtual bool addValueRange(const Attribute* attr, int low, int high);
  virtual bool removeValue(const Attribute* attr, const std::string& name);
  virtual bool removeValue(const Attribute* attr, double value);
  virtual bool removeValue(const Attribute* attr, int value);
  virtual bool addValueIndex(const Attribute* attr, unsigned index);
  virtual bool addValueIndexAt(SelectorPositions::const_iterator pos, unsigned index);

  // Trims the complex against the positives it covers: MostGen and none
  // change nothing; MostSpec intersects it with the closed hull of those
  // positives; Optimal narrows only the selectors it has, numeric bounds by
  // the attribute's epsilon. The trimmed complex still covers every
  // positive it covered (unknown and irrelevant values not covered): an
  // attribute narrowed so that a positive holding "?", "*" or "N/A" there
  // no longer passes keeps its condition as it was. A discrete attribute
  // on which the covered positives hold only "?" and "N/A" gives no value
  // to narrow toward and stays as it is, rather than admitting no value (a
  // condition that prints as none). A complex that covers no positive is
  // left as it is. False, without change, for a layout without entries or
  // an unknown type.
  virtual bool trim(const EventSet& positives, const TrimType& type);
  // The same, the covered positives found over `packed` (a table of
  // `positives`, in order) when not null.
  bool trim(const EventSet& positives, const PackedEvents* packed, const TrimType& type);

  // Writes the selector of `attr` (printSelector, with coverage counts when
  // the run's display_selectors_coverage_ is set) and, when the run's
  // display_values_coverage_ is set and its value tables exist, a block
  // " (# <value> :<pos>, <neg>; ... #)" of the run's positive and negative
  // weight per admitted value, then the "?" and "*" rows when not zero. A
  // numeric selector lists the values seen within its range. True when a
  // selector was written.
  virtual bool printSelectorStatistics(std::ostream& out, const KyRun& run,
                                       const Attribute* attr, bool discretizedAsNames) const;
  // Writes the selector of `attr` in the input language's syntax, with its
  // coverage counts when `withCoverage` and they are known. False, writing
  // nothing, when the attribute states no condition (hasSelectorAt false:
  // unconstrained, a numeric range that is not proper, or a discrete
  // attribute that admits no value), has no position, or the complex has
  // no layout content. A numeric position sets the stream's precision to 4,
  // which stays set, also when it writes nothing.
  virtual bool printSelector(std::ostream& out, const Attribute* attr, bool withCoverage,
                             bool discretizedAsNames) const;
  // Every selector in layout order, each followed by `separator` (" " when
  // empty); nothing without layout content.
  void print(std::ostream& out, const std::string& separator) const override;
  // The same, every selector written by printSelectorStatistics.
  void print(std::ostream& out, const KyRun& run, const std::string& separator) const override;

  SelectorEvaluations& getSelectorEvaluations() { return selector_evaluations_; }
  const SelectorEvaluations& getSelectorEvaluations() const { return selector_evaluations_; }

  // Estimates from the value distributions the weight each selector covers
  // (positives_ and negatives_ of its record) and returns the weakest
  // selector's pair, at most (p, n); (0, 0) for an empty complex or empty
  // distributions.
  // `sums`, when given, must be those of `numericDistribution`.
  std::pair<unsigned, unsigned> computeSelectorEvaluations(
      const ValueDistribution& discreteDistribution,
      const NumericValueDistribution& numericDistribution, unsigned p, unsigned n,
      const NumericValueSums* sums = nullptr);
  // The same for the complex kept in `content` (on a layout), recorded in
  // this complex's statistics; this complex's own storage is not read.
  std::pair<unsigned, unsigned> computeSelectorEvaluations(
      const CompactComplex& content, const ValueDistribution& discreteDistribution,
      const NumericValueDistribution& numericDistribution, unsigned p, unsigned n,
      const NumericValueSums* sums = nullptr);
  // Counts exactly, over the events, the weight each selector covers alone
  // and together with the selectors before it. Positives are tested with
  // unknownCovered false, negatives true; irrelevantCovered is true.
  void countSelectorEvaluations(const EventSet& positives, const EventSet& negatives);
  // The same over packed tables of the events.
  void countSelectorEvaluations(const PackedEvents& positives, const PackedEvents& negatives);

 protected:
  // Writes every selector in layout order, each followed by the separator;
  // through printSelectorStatistics when `run` is given. Shared with the
  // exception part.
  void printSelectors(std::ostream& out, const std::string& separator, const KyRun* run) const;

 private:
  // Resolves `attr` to its position; false when absent.
  bool findEntry(const Attribute* attr, SelectorPositions::const_iterator& pos) const;
  // Sets / clears value `index` (and, with `withDescendants` on a structured
  // domain, all its descendants); false when the index is not a value.
  bool editValue(SelectorPositions::const_iterator pos, int index, bool set,
                 bool withDescendants);
  // Sets the values first..last of a linear or discretized attribute.
  bool setValueRun(SelectorPositions::const_iterator pos, int first, int last);
  // For trim: the hull of the positives this complex covers (unknown
  // values not covered, irrelevant ones covered), found over `packed` when
  // not null, and the covered positives that hold special values (see
  // CoveredHull).
  CoveredHull coveredHull(const EventSet& positives, const PackedEvents* packed) const;
  // For trim: narrows this complex toward `hull` (closed) as MostSpec or
  // Optimal does.
  void narrow(const Complex& hull, const TrimType& type);

  SelectorEvaluations selector_evaluations_;
  // Null while no earlier range is listed, as for nearly every complex: a
  // pointer makes each of the many rules learning holds at once (a rule
  // has two complexes) 16 bytes larger where an empty vector made it 48.
  typedef std::vector<std::pair<const Attribute*, Range>> EarlierRanges;
  std::unique_ptr<EarlierRanges> earlier_ranges_;
};

// What trimming learns of the positives a complex covers.
struct CoveredHull {
  // Every selector cleared, then extended by the values of the covered
  // positives; laid out as the complex.
  Complex hull;
  // Whether any positive is covered.
  bool anyCovered = false;
  // In order, the covered positives holding "?", "*" or "N/A", covered as a
  // rule counts its positives (Event::isCoveredBy, unknown and irrelevant
  // values not covered): the hull takes nothing from them where they hold
  // such a value.
  std::vector<const Event*> special;
};

#endif  // KYRN_REPRESENTATION_COMPLEX_H_
