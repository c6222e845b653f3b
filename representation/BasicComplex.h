// A conjunction of selectors, at most one per attribute, held as one bit
// per value of every discrete attribute plus one Range per continuous or
// integer attribute, laid out by a shared SelectorPositions.
//
// Discrete attribute with block firstBit..lastBit: bit firstBit + i is the
// value of index i, bit lastBit the unknown value "?". The attribute carries
// a selector when its value bits are mixed (some set, some clear); all set
// means unconstrained, all clear admits no value (no selector, but the
// bitwise coverage test still applies it). Continuous attribute: a selector
// when its Range is proper; the full and the empty range mean no condition.
//
// BasicComplex is the base of Complex (a rule's condition), ComplexException
// (a rule's exception part) and Event (an example: one value per
// attribute), so one set of operations tests complexes against complexes
// and events against complexes.
#ifndef KYRN_REPRESENTATION_BASICCOMPLEX_H_
#define KYRN_REPRESENTATION_BASICCOMPLEX_H_

#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "representation/Attribute.h"
#include "representation/BitVector.h"
#include "representation/ComplexStorage.h"
#include "representation/Range.h"
#include "representation/SelectorBlock.h"
#include "representation/SelectorPositions.h"

class KyRun;
class Rule;
class RuleSet;

// Indices into the seven complexity weights a run holds (defaults 4, 10, 2,
// 2, 1, 1, 2).
enum : int {
  COMPLEXITY_SELECTOR = 0,       // every constrained selector, once
  COMPLEXITY_UNUSED = 1,         // not read by the complexity operations
  COMPLEXITY_VALUE = 2,          // every listed value
  COMPLEXITY_INTERVAL = 3,       // every run of values; a range's second bound
  COMPLEXITY_ONE_SIDED = 4,      // a one-sided numeric range
  COMPLEXITY_BASE = 5,           // the base of a list, run list or two-sided range
  COMPLEXITY_NEGATED_BASE = 6    // the base of a negated nominal list
};

class BasicComplex {
 public:
  // No bits, no ranges, no layout.
  BasicComplex() : selector_positions_(nullptr) {}
  BasicComplex(const BasicComplex&) = default;
  BasicComplex& operator=(const BasicComplex&) = default;
  // Takes the storage; `other` is left without bits and ranges.
  BasicComplex(BasicComplex&&) noexcept = default;
  BasicComplex& operator=(BasicComplex&&) noexcept = default;
  virtual ~BasicComplex() = default;

  // Same layout pointer, equal bit vectors and equal ranges.
  bool operator==(const BasicComplex& other) const {
    return selector_positions_ == other.selector_positions_ && bits_ == other.bits_ &&
           ranges_ == other.ranges_;
  }
  bool operator!=(const BasicComplex& other) const { return !(*this == other); }
  // A hash of what operator== compares: the layout pointer, the bytes of
  // the bit vector and the bounds of the ranges (0.0 and -0.0 alike). Equal
  // complexes whose vectors have the same byte count hash the same.
  uint64_t contentHash() const;

  // Coverage. The flags answer for a "?" (unknownCovered) or "*"
  // (irrelevantCovered) value where `c` constrains the attribute.

  // This complex lies inside `c`: true when `c` is empty; else this
  // complex's bits (unknown bits included) are a subset of c's and its
  // ranges lie within c's proper ranges.
  virtual bool isCoveredBy(const BasicComplex& c, bool unknownCovered,
                           bool irrelevantCovered) const;
  // isCoveredAtPosition at the attribute's position; false when it has none.
  virtual bool isCoveredOnAttribute(const BasicComplex& c, const Attribute* attr,
                                    bool unknownCovered, bool irrelevantCovered) const;
  // One attribute: a range within c's range, or value bits (unknown bit not
  // consulted) that are a subset of c's.
  virtual bool isCoveredAtPosition(const BasicComplex& c, SelectorPositions::const_iterator pos,
                                   bool unknownCovered, bool irrelevantCovered) const;

  // Covered by the rule's complex and, when the rule has an exception part,
  // not by the exception (this object's own coverage test, same flags).
  virtual bool isCoveredByRule(const Rule& rule, bool unknownCovered,
                               bool irrelevantCovered) const;
  // Covered by some rule of the set, tried in order; false for no rules.
  virtual bool isCoveredByAnyRule(const RuleSet& rules, bool unknownCovered,
                                  bool irrelevantCovered) const;

  // Intersection and union. `result` is laid out on this complex's layout;
  // the in-place forms change this complex. Each returns true when the
  // outcome admits something: some bit set or some proper range, and, for
  // an intersection, no attribute constrained by both operands left without
  // an admitted value.
  virtual bool intersectInto(const BasicComplex& other, BasicComplex& result) const;
  virtual bool intersectWith(const BasicComplex& other);
  virtual bool intersectInPlace(const BasicComplex& other);
  // `a` and `b` share an admitted value on every discrete attribute of a's
  // layout (this object is not used).
  virtual bool intersects(const BasicComplex& a, const BasicComplex& b) const;
  // This complex and `c` share an admitted value on every discrete
  // attribute; continuous attributes are not consulted.
  virtual bool intersects(const BasicComplex& c) const;
  // The same on one discrete attribute, which must be in the layout.
  virtual bool intersectsOnAttribute(const BasicComplex& c, const Attribute* attr) const;
  virtual bool unionInto(const BasicComplex& other, BasicComplex& result) const;
  virtual bool unionWith(const BasicComplex& other);
  virtual bool unionInPlace(const BasicComplex& other);

  // Graded match of `c` (usually an event) against this complex, in [0, 1]:
  // the mean of the share of c's set bits also set here and the mean range
  // match degree (unknownCovered false, irrelevantCovered true). The flags
  // are not consulted.
  virtual double matchDegree(const BasicComplex& c, bool unknownCovered,
                             bool irrelevantCovered) const;
  // As matchDegree, but a value outside a numeric condition is measured
  // against the condition's width within its attribute's declared bounds
  // (flexibleHalfWidth) instead of its width on the number line, and only
  // the ranges that an attribute of the layout holds are averaged (all of
  // them without a layout): the degree that testing with rule-level
  // flexible matching gives an event `c`.
  double matchDegreeWithinBounds(const BasicComplex& c) const;
  // The same on one attribute, which must be in the layout.
  virtual double matchDegreeOnAttribute(const BasicComplex& c, const Attribute* attr) const;

  // Product over the layout of the number of admitted values (structured:
  // admitted leaves; continuous: 0).
  virtual int countValueCombinations() const;
  // The same over the attributes flagged true; 0 when none is flagged.
  virtual int countValueCombinationsOf(const std::map<Attribute*, bool>& chosen) const;

  // No bits and no ranges (no layout content); says nothing about values.
  virtual bool isEmpty() const { return bits_.isEmpty() && ranges_.empty(); }

  // Selector editing; false, changing nothing, when the attribute has no
  // position.
  // `result` becomes unconstrained except for attr's selector (unknown bit
  // included); false when this complex does not constrain attr.
  virtual bool extractSelector(const Attribute* attr, BasicComplex& result) const;
  // Inverts the value bits (unknown bit unchanged); false for a continuous
  // attribute.
  virtual bool negateSelector(const Attribute* attr);
  // Admits no value: value bits cleared (unknown bit unchanged), or the
  // empty range.
  virtual bool clearSelector(const Attribute* attr);
  // Unconstrained: every bit of the block, unknown bit included, or the
  // full range.
  virtual bool setSelectorAny(const Attribute* attr);
  // The attribute at `pos` takes the bits (its unknown bit included) or the
  // range it has in `source`, a complex of the same layout.
  void copySelectorAt(const BasicComplex& source, SelectorPositions::const_iterator pos) {
    const SelectorPosition& p = pos->second;
    if (p.isContinuous) {
      ranges_[p.rangeIndex] = source.ranges_[p.rangeIndex];
    } else {
      bits_.copyRange(source.bits_, p.firstBit, p.lastBit);
    }
  }

  virtual bool hasSelector(const Attribute* attr) const;
  // A valid range, or value bits some set and some clear (defined here,
  // for the loops over a layout that call it qualified).
  virtual bool hasSelectorAt(SelectorPositions::const_iterator pos) const {
    const SelectorPosition& p = pos->second;
    if (p.isContinuous) return ranges_[p.rangeIndex].isValid();
    return mixedValueBits(bits_, p);
  }
  // A discrete attribute whose value bits are all clear: it states no
  // condition (hasSelectorAt is false, so it is not printed), yet the
  // bitwise coverage test applies it: only an event holding "N/A" there
  // passes. False for a block without value bits.
  bool admitsNoValueAt(SelectorPositions::const_iterator pos) const {
    const SelectorPosition& p = pos->second;
    return !p.isContinuous && p.firstBit < p.lastBit && !anyValueBit(bits_, p);
  }
  // Whether the complex states any condition (some hasSelectorAt holds).
  // One that states none is printed without a selector: a rule on it reads
  // "<--" alone, which reads back as a rule that covers every event.
  virtual bool hasAnySelector() const;
  virtual unsigned getNumSelectors() const;
  // The positions of the attributes this complex constrains (those
  // hasSelectorAt holds for), in layout order, into `positions` (emptied
  // first); none without a layout.
  void constrainedPositions(std::vector<SelectorPositions::const_iterator>& positions) const;
  // Mean attribute cost over the constrained attributes; 0.0 when none.
  virtual double getAverageCost() const;
  // The syntactic price of one selector under the seven weights; 0 when the
  // attribute is unconstrained, admits no value or has no position.
  virtual int getSelectorComplexity(const Attribute* attr, const int* weights) const;
  // Sum over the layout of selector complexity + weights[0] for every
  // selector with a non-zero complexity.
  virtual int getComplexity(const int* weights) const;
  // The syntactic price under the seven weights of the selector at `p` of
  // an attribute of `domain`, held in `bits` (a discrete one) or `range` (a
  // numeric one); 0 when it admits every value or none.
  static int selectorComplexity(const BitVector& bits, const SelectorPosition& p,
                                const Range& range, const Domain& domain, const int* weights);

  // Clears every bit, empties every range and drops the layout pointer; the
  // sizes stay.
  virtual void reset();
  // Exchanges bits, ranges and layout with `other`, without allocating.
  void swapContents(BasicComplex& other);
  virtual SelectorPositions* getSelectorPositions() const { return selector_positions_; }
  // Attaches a layout and resizes to its counts. Existing positions keep
  // their contents; added attributes come out unconstrained (new bits set,
  // new ranges full).
  virtual void setSelectorPositions(SelectorPositions* positions);

  // A BasicComplex is not meant to be printed: both forms write a warning
  // followed by the separator as passed.
  virtual void print(std::ostream& out, const KyRun& run, const std::string& separator) const;
  virtual void print(std::ostream& out, const std::string& separator) const;

  const BitVector& getBits() const { return bits_; }
  BitVector& getBits() { return bits_; }
  const Ranges& getRanges() const { return ranges_; }
  Ranges& getRanges() { return ranges_; }

 protected:
  // The bitwise coverage test: this complex's bits (unknown and spare bits
  // included) are a subset of c's, compared a 64-bit word at a time, and its
  // ranges lie within c's. No allocation, no virtual call.
  bool isCoveredBitwise(const BasicComplex& c, bool unknownCovered,
                        bool irrelevantCovered) const {
    // Operands on layouts of different sizes never cover each other.
    if (bits_.getSize() != c.bits_.getSize() || ranges_.size() > c.ranges_.size()) return false;
    const uint8_t* mine = bits_.bytes();
    const uint8_t* theirs = c.bits_.bytes();
    const unsigned words = bits_.getWordCount();
    const unsigned common = words < c.bits_.getWordCount() ? words : c.bits_.getWordCount();
    for (unsigned w = 0; w < common; ++w) {
      uint64_t a;
      uint64_t b;
      std::memcpy(&a, mine + 8 * w, sizeof a);
      std::memcpy(&b, theirs + 8 * w, sizeof b);
      if ((a & ~b) != 0) return false;
    }
    for (unsigned w = common; w < words; ++w) {
      uint64_t a;
      std::memcpy(&a, mine + 8 * w, sizeof a);
      if (a != 0) return false;
    }
    return ranges_.isWithin(c.ranges_, unknownCovered, irrelevantCovered);
  }
  // Calls visit(pos), in no particular order, for every position
  // hasSelectorAt holds for: found from the words of the bit storage that
  // clear a value bit and from the proper ranges when the storage covers
  // the layout, else by visiting every attribute.
  template <typename Visit>
  void forEachConstrained(Visit visit) const {
    if (selector_positions_ == nullptr) return;
    const SelectorPositions& layout = *selector_positions_;
    if (bits_.getSize() >= layout.getBitCount() && ranges_.size() >= layout.getRangeCount()) {
      forEachConstrainedPosition(layout, DenseStorageView(bits_, ranges_), visit);
      return;
    }
    for (auto pos = layout.begin(); pos != layout.end(); ++pos) {
      if (BasicComplex::hasSelectorAt(pos)) visit(pos);
    }
  }
  // The position of `attr` in this complex's layout, or null.
  const SelectorPosition* findPosition(const Attribute* attr) const;
  // Selector complexity at one position.
  int selectorComplexityAt(SelectorPositions::const_iterator pos, const int* weights) const;
  // True when some attribute that constrains both this complex and `other`
  // would be left without an admitted value by their intersection.
  bool intersectionEmptiesSelector(const BasicComplex& other) const;
  // The same on the continuous and integer attributes alone.
  bool intersectionEmptiesRange(const BasicComplex& other) const;

  BitVector bits_;
  Ranges ranges_;
  SelectorPositions* selector_positions_;  // not owned; null without a layout
};

// Writes `c` through its plain print with an empty separator.
std::ostream& operator<<(std::ostream& out, const BasicComplex& c);

// The module's revision-id text.
const char* basicComplexRevisionId();

#endif  // KYRN_REPRESENTATION_BASICCOMPLEX_H_
