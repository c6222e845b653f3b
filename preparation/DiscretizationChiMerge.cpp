#include "preparation/DiscretizationChiMerge.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

#include "learner/KyRun.h"
#include "preparation/ClassMembership.h"
#include "representation/Assert.h"
#include "representation/Halfway.h"

namespace {

// Intervals of distinct values, each with its class weights, linked to
// their neighbours. An interval is named by the index of its lowest value,
// which stays its name through every merge, so names grow left to right.
struct Intervals {
  std::vector<double> low;
  std::vector<double> high;
  std::vector<std::vector<int64_t>> weights;  // 64 bits: heavy events add up
  std::vector<int> prev;  // -1 for the first interval
  std::vector<int> next;  // -1 for the last interval
};

// The lowest value, the midpoint between every two neighbouring intervals
// (finite next to the largest doubles too) and the highest value, walking
// the intervals from `first`.
std::vector<double> cutPointsOf(const Intervals& intervals, int first) {
  std::vector<double> cuts{intervals.low[first]};
  int i = first;
  for (int j = intervals.next[i]; j >= 0; i = j, j = intervals.next[j]) {
    cuts.push_back(halfwayBetween(intervals.high[i], intervals.low[j]));
  }
  cuts.push_back(intervals.high[i]);
  return cuts;
}

}  // namespace

DiscretizationChiMerge::DiscretizationChiMerge(const Attribute* attr, const EventSet& events,
                                               const KyRuns& runs, int maxIntervals) {
  KY_ASSERT(maxIntervals >= 1);
  std::vector<const Complex*> classes;
  for (const auto& entry : runs) {
    if (!entry.second.consequent_.isEmpty()) classes.push_back(&entry.second.consequent_);
  }
  num_classes_ = static_cast<int>(classes.size());
  if (attr->getDomain()->getType() != DOMAIN_CONTINUOUS) return;

  // The known values in event order, then the distinct ones ascending; of
  // values that compare equal (0 and -0) the first met is kept.
  std::vector<size_t> taking;  // indices of the events that take part
  std::vector<double> distinct;
  for (size_t e = 0; e < events.size(); ++e) {
    const Event& event = events[e];
    if (event.isNotApplicable(attr) || event.isUnknown(attr) || event.isIrrelevant(attr)) continue;
    double value;
    if (!event.getValue(attr, value)) continue;
    taking.push_back(e);
    distinct.push_back(value);
  }
  std::vector<double> values = distinct;  // per taking event
  std::stable_sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  const size_t n = distinct.size();
  if (n == 0) return;

  Intervals intervals;
  intervals.low = distinct;
  intervals.high = distinct;
  intervals.prev.resize(n);
  intervals.next.resize(n);
  for (size_t i = 0; i < n; ++i) {
    intervals.prev[i] = static_cast<int>(i) - 1;
    intervals.next[i] = i + 1 < n ? static_cast<int>(i + 1) : -1;
  }
  if (n <= static_cast<size_t>(maxIntervals)) {
    // One interval per value; a single value is its own only cut point.
    cut_points_ = n == 1 ? distinct : cutPointsOf(intervals, 0);
    return;
  }

  // The class weights of every single value, in one pass over the events.
  intervals.weights.assign(n, std::vector<int64_t>(classes.size(), 0));
  const ClassMembership membership(classes, events, attr);
  for (size_t t = 0; t < taking.size(); ++t) {
    const size_t row = static_cast<size_t>(
        std::lower_bound(distinct.begin(), distinct.end(), values[t]) - distinct.begin());
    const int weight = events[taking[t]].getWeight();
    for (size_t c = 0; c < classes.size(); ++c) {
      if (membership.contains(taking[t], c)) intervals.weights[row][c] += weight;
    }
  }

  // The pairs by statistic, then by the name of their left interval, so the
  // first is the leftmost pair of the smallest statistic. A pair's
  // statistic depends only on its two rows, so a merge changes only those
  // of the pairs that touch the merged interval.
  std::set<std::pair<double, int>> pairs;
  std::vector<double> statistic = chiSquares(intervals.weights);  // by left interval
  for (size_t i = 0; i + 1 < n; ++i) pairs.emplace(statistic[i], static_cast<int>(i));
  auto dropPair = [&](int left) {
    if (left >= 0 && intervals.next[left] >= 0) pairs.erase({statistic[left], left});
  };
  auto addPair = [&](int left) {
    if (left < 0 || intervals.next[left] < 0) return;
    statistic[left] = pairStatistic(intervals.weights[left], intervals.weights[intervals.next[left]]);
    pairs.emplace(statistic[left], left);
  };
  for (size_t k = n; k > static_cast<size_t>(maxIntervals); --k) {
    const int left = pairs.begin()->second;
    const int right = intervals.next[left];
    dropPair(intervals.prev[left]);
    dropPair(left);
    dropPair(right);
    intervals.high[left] = intervals.high[right];
    for (size_t c = 0; c < classes.size(); ++c) {
      intervals.weights[left][c] += intervals.weights[right][c];
    }
    intervals.next[left] = intervals.next[right];
    if (intervals.next[right] >= 0) intervals.prev[intervals.next[right]] = left;
    addPair(intervals.prev[left]);
    addPair(left);
  }
  cut_points_ = cutPointsOf(intervals, 0);
}

std::vector<double> DiscretizationChiMerge::chiSquares(
    const std::vector<std::vector<int64_t>>& classWeights) const {
  std::vector<double> statistics;
  for (size_t i = 0; i + 1 < classWeights.size(); ++i) {
    statistics.push_back(pairStatistic(classWeights[i], classWeights[i + 1]));
  }
  return statistics;
}

double DiscretizationChiMerge::pairStatistic(const std::vector<int64_t>& left,
                                             const std::vector<int64_t>& right) const {
  const size_t classes = static_cast<size_t>(num_classes_);
  KY_ASSERT(left.size() == classes && right.size() == classes);
  double leftSum = 0.0;
  double rightSum = 0.0;
  for (size_t j = 0; j < classes; ++j) {
    leftSum += static_cast<double>(left[j]);
    rightSum += static_cast<double>(right[j]);
  }
  const double total = leftSum + rightSum;
  double chi = 0.0;
  if (total == 0.0) return chi;
  for (size_t j = 0; j < classes; ++j) {
    const double column = static_cast<double>(left[j]) + static_cast<double>(right[j]);
    const double expectedLeft = leftSum * column / total;
    const double expectedRight = rightSum * column / total;
    if (expectedLeft != 0.0) {
      const double d = static_cast<double>(left[j]) - expectedLeft;
      chi += d * d / expectedLeft;
    }
    if (expectedRight != 0.0) {
      const double d = static_cast<double>(right[j]) - expectedRight;
      chi += d * d / expectedRight;
    }
  }
  return chi;
}
