// The named value set of an attribute.
//
// Discrete kinds (nominal, linear, structured, discretized continuous) give
// every value an index 0 .. size - 1; the index equal to the size stands for
// the unknown value "?". Numeric kinds (continuous, integer) have no value
// list: complexes hold their conditions as ranges. A discretized continuous
// domain maps real numbers to the indices of its values through sorted cut
// points: in points mode every cut point is a value, in ranges mode the
// intervals between consecutive cut points are.
#ifndef KYRN_REPRESENTATION_DOMAIN_H_
#define KYRN_REPRESENTATION_DOMAIN_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "representation/BitVector.h"
#include "representation/Node.h"

// The kind of a domain, stored as an 8-bit code.
typedef uint8_t DomainType;
enum : DomainType {
  DOMAIN_NOMINAL = 0,
  DOMAIN_LINEAR = 1,
  DOMAIN_STRUCTURED = 2,
  DOMAIN_DISCRETIZED_CONTINUOUS = 3,
  DOMAIN_CONTINUOUS = 4,
  DOMAIN_INTEGER = 5
};

class Domain {
 public:
  // A nominal domain without name or values.
  Domain();
  // A domain of the given kind and name, no values, bounds at minus and plus
  // the largest double, points mode.
  Domain(unsigned char type, const std::string& name);
  // A discretized continuous domain over the cut points (sorted ascending
  // here); `points` is 1 for points mode, 0 for ranges mode. There must be at
  // least one cut point. Its bounds are the first and last cut point.
  Domain(const std::string& name, std::vector<double> cuts, unsigned char points);
  Domain(const Domain&) = default;
  Domain& operator=(const Domain&) = default;
  virtual ~Domain() = default;

  unsigned char getType() const { return domain_type_; }
  const std::string& getName() const { return name_; }
  double getMax() const { return max_; }
  double getMin() const { return min_; }
  // Cut points of a discretized domain, ascending.
  const std::vector<double>& getCutPoints() const { return discretized_values_; }
  // 1 in points mode, 0 in ranges mode.
  unsigned char getPointsMode() const { return discretized_points_; }
  // Value names in index order (empty for a domain given by a size).
  const std::vector<std::string>& getValueNames() const { return values_; }

  // Number of values of a discrete domain: the size when one was given (for
  // a discretized domain: the number of intervals), else the number of value
  // names. Must not be asked of a continuous or integer domain.
  unsigned getSize() const;
  // Gives the domain a bare size; false when it has a value name.
  bool setSize(unsigned n);
  // Upper / lower bound. A discretized domain with cut points refuses (false)
  // a maximum below its last cut point and a minimum above its first.
  bool setMax(double v);
  bool setMin(double v);

  // Appends a value name (no duplicate check) and, for a structured domain,
  // its hierarchy node. False when the domain is given by a size. Must not
  // be called on a discretized, continuous or integer domain.
  bool addValue(const std::string& name);
  // The same with the "%f" / "%i" text of the number.
  bool addValue(double v);
  bool addValue(int v);

  // Index of the first value named exactly `name`, -1 when none. Must not be
  // called on a discretized, continuous or integer domain.
  int getValueIndex(const std::string& name) const;
  // Discretized: the interval index of v. Given by size: v when it is a
  // value, else -1. Named: the index of the name "%i" of v, else -1.
  int getValueIndex(int v) const;
  // Discretized: the interval index of x. Given by size: -1. Otherwise the
  // index of the name "%f" of x, else -1.
  int getValueIndex(double x) const;
  // The text of value i: "?" for the unknown index; for a discretized domain
  // the "%f" text of the interval's representative value; for a domain given
  // by size the "%i" text of i; else the value's name.
  std::string getValueName(unsigned i) const;
  // The stored name getValueName gives for value i, or null when it makes
  // the text (a discretized domain, one given by size, an index past the
  // names).
  const std::string* findStoredName(unsigned i) const {
    if (domain_type_ == DOMAIN_DISCRETIZED_CONTINUOUS || domain_size_ != 0) return nullptr;
    return i < values_.size() ? &values_[i] : nullptr;
  }

  // Discretized domains: the index of the value holding x; -1 without cut
  // points. Below the minimum: 0; above the maximum: the last value. Points
  // mode: the nearest cut point (a midpoint goes up). Ranges mode: the
  // interval [c(i), c(i+1)) holding x, the last interval for a value at or
  // above the last cut point.
  int getIntervalIndex(double x) const;
  // The representative value of interval i (the cut point in points mode,
  // the middle of the interval in ranges mode); the largest double beyond
  // the last interval.
  double getIntervalValue(unsigned i) const;
  // Bounds of interval i; the high bound lies 0.0001 below the next
  // interval's low bound. The largest double beyond the last cut point.
  double getIntervalLow(unsigned i) const;
  double getIntervalHigh(unsigned i) const;
  // The texts of the two ends of interval i as a condition writes them:
  // each reads back into interval i. The "%f" text of the bound where it
  // does, else the fixed text with the fewest decimals, from 6 up, that
  // does (rounded to nearest, then the other way); where the high bound
  // lies outside the interval (cut points closer than 0.0001) the
  // interval's value stands for it. An index past the intervals gives the
  // "%f" texts.
  std::string getIntervalLowName(unsigned i) const;
  std::string getIntervalHighName(unsigned i) const;
  // Adds a cut point, re-sorts, recomputes the size and both bounds, and
  // returns the interval index of x.
  int addCutPoint(double x);
  // Sets points (1) or ranges (0) mode and recomputes a discretized
  // domain's size from its cut points. Returns true.
  bool setRanges(unsigned char points);

  // Structured domains. addEdge makes a the parent of b (aIsParent true) or
  // b the parent of a (false). False, changing nothing, when a name is not a
  // value or the edge would close a cycle (a self-edge included).
  bool addEdge(const std::string& a, const std::string& b, bool aIsParent);
  // Value `value` is bit offset + value of `bits`.
  void markAncestors(unsigned value, BitVector& bits, unsigned offset) const;
  void clearAncestors(unsigned value, BitVector& bits, unsigned offset) const;
  void markCompleteParents(unsigned value, BitVector& bits, unsigned offset) const;
  void markDescendants(unsigned value, BitVector& bits, unsigned offset) const;
  void clearDescendants(unsigned value, BitVector& bits, unsigned offset) const;
  // True when the value has no children.
  bool isLeaf(unsigned value) const;
  const std::vector<Node>& getNodes() const { return nodes_; }

  // Writes the domain in the input language's syntax, no line end. Numeric
  // bounds and cut points take the fewest digits, from the stream's
  // precision up, that read back as themselves: they place events in
  // intervals and set the widths of flexible matching. An integer domain's
  // bounds are written in whole digits.
  void print(std::ostream& out) const;

 private:
  // The fixed text, with the fewest decimals from 6 up, of x or of a number
  // next to it, that reads back into interval i; the "%f" text of x when
  // none does (an interval of no width, or i past the intervals).
  std::string intervalText(double x, unsigned i) const;
  // Index of the first value named `name`, -1 when none; no kind check.
  int findValueName(const std::string& name) const;
  // Recomputes the size and bounds of a discretized domain from its cut
  // points, sorting them first when they are out of order.
  void updateFromCutPoints();
  // The same for cut points known to be sorted (constant time).
  void updateFromSortedCutPoints();
  // True when `ancestor` is `value` or lies above it in the hierarchy.
  bool isAncestorOrSelf(unsigned ancestor, unsigned value) const;

  std::string name_;
  uint8_t domain_type_;
  uint32_t domain_size_;
  std::vector<std::string> values_;
  std::vector<Node> nodes_;
  double max_;
  double min_;
  std::vector<double> discretized_values_;
  uint8_t discretized_points_;
};

std::ostream& operator<<(std::ostream& out, const Domain& domain);

// The module's revision-id text.
const char* domainRevisionId();

#endif  // KYRN_REPRESENTATION_DOMAIN_H_
