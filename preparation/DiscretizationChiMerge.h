// ChiMerge discretization of one continuous attribute: one interval per
// distinct value, then the two neighbouring intervals whose class
// distributions differ least (smallest chi-square statistic) are merged,
// again and again, until no more intervals remain than were requested.
//
//   DiscretizationChiMerge chi(attr, events, runs, 4);
//   const std::vector<double>& cuts = chi.getCutPoints();
//   if (cuts.size() >= 2) {
//     Domain d(name, cuts, 0);  // ranges mode: cuts.size() - 1 intervals
//   }
//
// The classes are the runs of the run group whose consequent is not empty,
// in run-name order. Every computation happens in the constructor, which
// changes nothing and prints nothing.
#ifndef KYRN_PREPARATION_DISCRETIZATIONCHIMERGE_H_
#define KYRN_PREPARATION_DISCRETIZATIONCHIMERGE_H_

#include <cstdint>
#include <vector>

#include "preparation/Discretization.h"
#include "representation/Attribute.h"
#include "representation/EventSet.h"

class KyRuns;

class DiscretizationChiMerge : public Discretization {
 public:
  // Computes the cut points of `attr` over `events` (the training events)
  // with the classes of `runs`, keeping at most `maxIntervals` (at least 1)
  // intervals. Events whose value of `attr` is "?", "N/A" or "*" take no
  // part. An event of value v counts in class j, with its weight, when j's
  // consequent, its condition on `attr` removed, covers it; the weights of
  // a class are summed in 64 bits. With n distinct values, the cut points
  // (see getCutPoints) are:
  //   - none when `attr` is not continuous (integer attributes included) or
  //     n is 0;
  //   - the value itself when n is 1;
  //   - otherwise the lowest value, the midpoint (halfwayBetween) between
  //     every two neighbouring intervals and the highest value, with one
  //     interval per value when n <= maxIntervals, else the maxIntervals
  //     intervals left by merging: maxIntervals + 1 points.
  // As the cut points of a ranges-mode domain they give interval i the
  // values from point i up to (not including) point i + 1, and the last
  // interval its highest point too.
  DiscretizationChiMerge(const Attribute* attr, const EventSet& events, const KyRuns& runs,
                         int maxIntervals);

  // The chi-square statistic of every pair of neighbouring rows of
  // `classWeights` (one row of class weights per interval, in class order),
  // left to right: k - 1 values for k rows. For a pair with row sums R1, R2,
  // column sums Cj and N = R1 + R2 it is the sum over the classes of
  // (A - E)^2 / E for the left cell and then the right one, with expected
  // weight E = R * Cj / N; a cell with E = 0 adds nothing, and a pair with
  // N = 0 (or no class) has statistic 0.
  // Every row must hold one weight per class of this discretizer.
  // The weights are 64-bit: heavy events add up beyond an int.
  std::vector<double> chiSquares(const std::vector<std::vector<int64_t>>& classWeights) const;

 private:
  // The statistic of one pair of rows.
  double pairStatistic(const std::vector<int64_t>& left,
                       const std::vector<int64_t>& right) const;

  int num_classes_;  // runs whose consequent is not empty
};

#endif  // KYRN_PREPARATION_DISCRETIZATIONCHIMERGE_H_
