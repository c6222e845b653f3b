// Discretizers: turn the values of one continuous attribute into ascending
// cut points, from which a discretized domain is built.
#ifndef KYRN_PREPARATION_DISCRETIZATION_H_
#define KYRN_PREPARATION_DISCRETIZATION_H_

#include <vector>

// The base of the discretizers: holds the cut points a subclass computes.
class Discretization {
 public:
  Discretization(const Discretization&) = default;
  Discretization& operator=(const Discretization&) = default;

  // The cut points, ascending; empty when there was nothing to discretize.
  const std::vector<double>& getCutPoints() const { return cut_points_; }

 protected:
  Discretization() = default;
  // Not virtual: discretizers are not deleted through this base.
  ~Discretization() = default;

  std::vector<double> cut_points_;
};

#endif  // KYRN_PREPARATION_DISCRETIZATION_H_
