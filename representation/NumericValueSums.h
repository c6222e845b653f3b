// Running sums of the weights of a numeric value table, so that the weight
// of an attribute's values within a range is found with two binary
// searches instead of a walk over the values.
//
//   NumericValueSums sums;
//   sums.assign(run.numeric_value_distribution_);  // the table must not change after
//   WeightPair weight;
//   if (sums.sum(attr, range, weight)) ...          // as the walk would add them
//
// The sums are made on the first sum() after assign(), and are those of the
// table only as long as that table stays unchanged from then on, but for
// weights changed in place that update() is told of.
#ifndef KYRN_REPRESENTATION_NUMERICVALUESUMS_H_
#define KYRN_REPRESENTATION_NUMERICVALUESUMS_H_

#include <map>
#include <vector>

#include "representation/Range.h"
#include "representation/ValueDistribution.h"

class Event;

class NumericValueSums {
 public:
  NumericValueSums() = default;

  // Takes `distribution` as the table to sum, made into sums when first
  // needed.
  void assign(const NumericValueDistribution& distribution) {
    source_ = &distribution;
    made_ = false;
  }
  // Whether these were made from `distribution`.
  bool of(const NumericValueDistribution& distribution) const { return source_ == &distribution; }

  // The weights of the attribute's values from the first at or above the
  // range's lower bound up to the one before the first above its upper
  // bound, summed as unsigned numbers (as Complex::computeSelectorEvaluations
  // walks the table); (0, 0) for an attribute the table lacks. False when
  // the attribute's values cannot be summed so (one is not a number).
  bool sum(const Attribute* attr, const Range& range, WeightPair& weight) const;
  // Brings made sums up to the table after the weights of the values that
  // `events` hold (their ordinary numbers) changed in place, the table's
  // values staying the same: each such value's weight is read again, and
  // the sums from the first changed value on move by the changes before
  // them in one pass; with so many events that finding their values costs
  // more, the column's sums are added up again from the table's weights.
  void update(const std::vector<const Event*>& events);

 private:
  struct Column {
    std::vector<double> values;     // ascending
    std::vector<WeightPair> before; // before[k]: the weights of the first k values
    std::vector<const WeightPair*> weights;  // weights[k]: the table's weight of value k
    bool usable = true;
    bool present = true;            // the table has the attribute
  };
  // Makes the sums of the table.
  void make() const;
  // Sets the column's sums from the weights its entries point to.
  static void addUp(Column& column);

  const NumericValueDistribution* source_ = nullptr;
  mutable bool made_ = false;
  mutable std::map<const Attribute*, Column> columns_;
};

#endif  // KYRN_REPRESENTATION_NUMERICVALUESUMS_H_
