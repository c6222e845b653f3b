// The rule quality Q(w) and the LEF criteria.
//
// A criterion ranks rules by one statistic in a fixed direction (larger or
// smaller is better). It evaluates a star (fills the statistic of every
// rule), trims a star to the rules within its relative tolerance of the best
// value, sorts a star ascending by the value whatever the direction, gathers
// the rules within tolerance at the front of a range, and finds the best
// rule. Each criterion object is also the strict weak ordering (operator())
// used to sort by its value.
//
// Evaluation arguments, shared by every evaluation operation here and in the
// LEF, in this order: the star or rule, the run's positive and negative
// events, the run (P, N, w, seed, complexity weights, value tables), the
// still uncovered positives (may be null), and the flags keepPositives
// (record covered positives and new positives in the rule), keepNegatives
// (record covered negatives), estimate (take counts from the value tables)
// and force (count again even when known).
#ifndef KYRN_LEARNER_LEFCRITERION_H_
#define KYRN_LEARNER_LEFCRITERION_H_

#include <array>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "representation/EventSet.h"
#include "representation/RuleSet.h"
#include "representation/ValueDistribution.h"

class KyRun;

// Q(w) of a rule covering positive weight p and negative weight n out of the
// totals P and N: -1 when p = 0; otherwise, with cov = p / P and
// cons = (p / (p + n) - P / (P + N)) * (P + N) / N, cons when w <= 0,
// cov * cons when w is exactly 0.5, -1 when cons <= 0, else
// cov^w * cons^(1 - w). A run without positive weight takes cov = 1 and one
// without negative weight cons = 1 (no rule can lose consistency there), so
// the result is always a number.
double computeQ(unsigned P, unsigned N, unsigned p, unsigned n, double w);

// The fifteen criteria, in the order in which LEF::addCriterion matches
// their names.
enum LEFCriterionKind : uint8_t {
  CRITERION_MIN_NUM_SELECTORS = 0,
  CRITERION_MAX_NUM_SELECTORS,
  CRITERION_MAX_NEW_POSITIVES,
  CRITERION_MAX_POSITIVES,
  CRITERION_MIN_NEGATIVES,
  CRITERION_MAX_ESTIMATED_POSITIVES,
  CRITERION_MAX_ESTIMATED_NEW_POSITIVES,
  CRITERION_MIN_ESTIMATED_NEGATIVES,
  CRITERION_MAX_Q,
  CRITERION_MAX_ESTIMATED_NEW_POSITIVES_Q,
  CRITERION_MAX_NEW_POSITIVES_Q,
  CRITERION_MAX_ESTIMATED_Q,
  CRITERION_MIN_COST,
  CRITERION_MIN_COMPLEXITY,
  CRITERION_MAX_SIGNIFICANCE,
  CRITERION_KIND_COUNT
};

class LEFCriterion {
 public:
  virtual ~LEFCriterion() = default;

  // The keyword, e.g. "MaxQ".
  std::string getName() const { return name_; }
  const char* getNameText() const { return name_; }
  double getTolerance() const { return tolerance_; }
  LEFCriterionKind getKind() const { return kind_; }
  // One of MaxQ, MaxNewPositivesQ, MaxEstimatedNewPositivesQ, MaxEstimatedQ.
  bool isQCriterion() const;

  // Removes every rule outside the tolerance band of the best value; true.
  // The removed rules are moved, in order, to the end of `removed` when it
  // is given (for their storage to be reused), else destroyed.
  virtual bool trim(RuleSet& star, RuleSet* removed) const = 0;
  bool trim(RuleSet& star) const { return trim(star, nullptr); }
  // evaluateRule for every rule of the star, in order; true whatever the
  // single results.
  virtual bool evaluateStar(RuleSet& star, const EventSet& positives, const EventSet& negatives,
                            KyRun& run, const EventSetPtr* uncoveredPositives,
                            bool keepPositives, bool keepNegatives, bool estimate, bool force);
  // The same, through the virtual table.
  virtual bool evaluate(RuleSet& star, const EventSet& positives, const EventSet& negatives,
                        KyRun& run, const EventSetPtr* uncoveredPositives, bool keepPositives,
                        bool keepNegatives, bool estimate, bool force);
  // Computes the rule's value where the criterion stores one; true when
  // something was computed.
  virtual bool evaluateRule(Rule& rule, const EventSet& positives, const EventSet& negatives,
                            KyRun& run, const EventSetPtr* uncoveredPositives,
                            bool keepPositives, bool keepNegatives, bool estimate,
                            bool force) = 0;
  // Stable sort by ascending value (relinks the list, copies no rule).
  virtual void sortStar(RuleSet& star) const = 0;
  // Moves the rules within tolerance of the range's best value to the front
  // of [first, last) by exchanging rule contents, and returns the end of
  // that group. The order inside both groups is not kept.
  virtual RuleSet::iterator partition(RuleSet::iterator first,
                                      RuleSet::iterator last) const = 0;
  // The first rule with the best value; the star's end when it is empty.
  virtual RuleSet::iterator best(RuleSet& star) const = 0;
  // a's value is strictly better than b's.
  virtual bool better(const Rule& a, const Rule& b) const = 0;

  // Counting. Each returns true when it computed and false, changing
  // nothing, otherwise.
  //
  // Positives (p, s, the exception's positive count, coveredPositives):
  // computes when p < 0, or keepPositives with coveredPositives empty, or
  // `significance` with s < 0, or force. With `estimate` (and no
  // significance) p and n come from the estimates. Positives are tested
  // strictly: "?" and "*" on a constrained attribute are not covered.
  bool countPositives(Rule& rule, const EventSet& positives, const EventSet& negatives,
                      KyRun& run, const EventSetPtr* uncoveredPositives, bool keepPositives,
                      bool keepNegatives, bool estimate, bool force, bool significance) const;
  // New positives (np, coveredNewPositives) over the uncovered list:
  // computes when np < 0, keepPositives or force; with `estimate` np and n
  // come from the estimates; false without the list.
  bool countNewPositives(Rule& rule, const EventSet& positives, const EventSet& negatives,
                         KyRun& run, const EventSetPtr* uncoveredPositives, bool keepPositives,
                         bool keepNegatives, bool estimate, bool force) const;
  // Negatives (n, the exception's negative count, coveredNegatives):
  // computes when n < 0, keepNegatives with coveredNegatives empty, or
  // force. Negatives are tested leniently: "?" and "*" count as covered.
  bool countNegatives(Rule& rule, const EventSet& positives, const EventSet& negatives,
                      KyRun& run, const EventSetPtr* uncoveredPositives, bool keepPositives,
                      bool keepNegatives, bool estimate, bool force) const;

  // Estimates from the run's value tables, each made only while the target
  // is below 1: (ep, en) from the full tables, (enp, en) from the uncovered
  // tables, (ep, en) again for the negatives. Each returns true.
  bool estimatePositives(Rule& rule, KyRun& run) const;
  bool estimateNewPositives(Rule& rule, KyRun& run) const;
  bool estimateNegatives(Rule& rule, KyRun& run) const;
  // The rule's estimated (positive, negative) coverage from the tables;
  // the run's running sums of the numeric table serve when they are its.
  std::pair<unsigned, unsigned> estimateCoverage(Rule& rule,
                                                 const ValueDistribution& discreteDistribution,
                                                 const NumericValueDistribution& numericDistribution,
                                                 unsigned P, unsigned N,
                                                 const KyRun& run) const;

 protected:
  LEFCriterion(LEFCriterionKind kind, const char* name, double tolerance)
      : name_(name), tolerance_(tolerance), kind_(kind) {}
  LEFCriterion(const LEFCriterion&) = default;
  LEFCriterion& operator=(const LEFCriterion&) = default;

  // Q(w) of a (positives, negatives) pair of statistics under the run's P,
  // N and w; a count not yet computed (negative) counts as 0.
  static double qualityOf(const KyRun& run, int positives, int negatives);

 private:
  const char* name_;  // a static keyword text
  double tolerance_;
  LEFCriterionKind kind_;
};

// The name; then, when 0.0 <= tolerance <= 1.0, ", " and the tolerance in
// the stream's current number format.
std::ostream& operator<<(std::ostream& out, const LEFCriterion& criterion);

// The trimming, sorting and searching shared by every criterion, on the value
// that Derived::orderValue gives (sorting, best, better) and the value that
// Derived::cutValue gives (trim, partition). The tolerance band around the
// best value b is [b - |b * tolerance|, ...) for a larger-is-better
// criterion and (..., b + |b * tolerance|] for a smaller-is-better one, so
// the best rule always stays whatever the signs of b and the tolerance.
template <typename Derived, bool kLargerIsBetter>
class LEFCriterionRanked : public LEFCriterion {
 public:
  // a's value is less than b's, whatever the direction.
  bool operator()(const Rule& a, const Rule& b) const {
    return self().orderValue(a) < self().orderValue(b);
  }

  using LEFCriterion::trim;
  bool trim(RuleSet& star, RuleSet* removed) const override {
    if (star.empty()) return true;
    // Each rule's value is taken once: some walk the rule's whole complex.
    std::vector<double> values;
    values.reserve(star.size());
    for (const Rule& rule : star) values.push_back(self().orderValue(rule));
    size_t found = 0;
    for (size_t k = 1; k < values.size(); ++k) {
      if (kLargerIsBetter ? values[found] < values[k] : values[k] < values[found]) found = k;
    }
    if (!kCutByOrder) {
      values.clear();
      for (const Rule& rule : star) values.push_back(self().cutValue(rule));
    }
    const double t = threshold(values[found]);
    size_t k = 0;
    for (auto rule = star.begin(); rule != star.end(); ++k) {
      const auto next = std::next(rule);
      if (!withinBand(values[k], t)) {
        if (removed != nullptr) {
          removed->splice(removed->end(), star, rule);
        } else {
          star.erase(rule);
        }
      }
      rule = next;
    }
    return true;
  }

  void sortStar(RuleSet& star) const override {
    star.sort([this](const Rule& a, const Rule& b) { return (*this)(a, b); });
  }

  RuleSet::iterator partition(RuleSet::iterator first, RuleSet::iterator last) const override {
    if (first == last) return first;
    const double t = threshold(self().cutValue(*bestIn(first, last)));
    RuleSet::iterator cur = first;
    RuleSet::iterator back = last;
    while (cur != back) {
      if (withinBand(self().cutValue(*cur), t)) {
        ++cur;
        continue;
      }
      --back;
      if (back == cur) break;  // the last undecided rule fails: nothing to exchange
      Rule held(*back);
      *back = *cur;
      *cur = held;
    }
    return cur;
  }

  RuleSet::iterator best(RuleSet& star) const override { return bestIn(star.begin(), star.end()); }

  bool better(const Rule& a, const Rule& b) const override {
    return kLargerIsBetter ? self().orderValue(a) > self().orderValue(b)
                           : self().orderValue(a) < self().orderValue(b);
  }

  // The value the criterion cuts by; the ordering value unless a criterion
  // stores it apart.
  double cutValue(const Rule& r) const { return self().orderValue(r); }

 protected:
  LEFCriterionRanked(LEFCriterionKind kind, const char* name, double tolerance)
      : LEFCriterion(kind, name, tolerance) {}

 private:
  const Derived& self() const { return static_cast<const Derived&>(*this); }

  // The criterion cuts by its ordering value (it does not store one apart).
  static constexpr bool kCutByOrder =
      std::is_same_v<decltype(&Derived::cutValue), decltype(&LEFCriterionRanked::cutValue)>;

  double threshold(double b) const {
    const double margin = b * getTolerance();
    const double band = margin < 0 ? -margin : margin;
    return kLargerIsBetter ? b - band : b + band;
  }

  static bool withinBand(double value, double t) { return kLargerIsBetter ? value >= t : value <= t; }

  // The first rule with the best ordering value in [first, last).
  RuleSet::iterator bestIn(RuleSet::iterator first, RuleSet::iterator last) const {
    if (first == last) return last;
    RuleSet::iterator found = first;
    double value = self().orderValue(*found);
    for (RuleSet::iterator it = std::next(first); it != last; ++it) {
      const double candidate = self().orderValue(*it);
      if (kLargerIsBetter ? value < candidate : candidate < value) {
        found = it;
        value = candidate;
      }
    }
    return found;
  }
};

// The common parameter list of evaluateRule in the concrete criteria.
#define KYRN_LEF_EVALUATE_RULE                                                                  \
  bool evaluateRule(Rule& rule, const EventSet& positives, const EventSet& negatives,         \
                    KyRun& run, const EventSetPtr* uncoveredPositives, bool keepPositives,    \
                    bool keepNegatives, bool estimate, bool force) override

// Number of selectors of the complex, smaller is better (nothing stored).
class LEFCriterionMinNumSelectors
    : public LEFCriterionRanked<LEFCriterionMinNumSelectors, false> {
 public:
  explicit LEFCriterionMinNumSelectors(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.conditionSelectors(); }
};

// Number of selectors of the complex, larger is better (nothing stored).
class LEFCriterionMaxNumSelectors
    : public LEFCriterionRanked<LEFCriterionMaxNumSelectors, true> {
 public:
  explicit LEFCriterionMaxNumSelectors(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.conditionSelectors(); }
};

// Mean attribute cost, smaller is better: ordered by the complex's cost,
// cut by the stored c.
class LEFCriterionMinCost : public LEFCriterionRanked<LEFCriterionMinCost, false> {
 public:
  explicit LEFCriterionMinCost(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.conditionAverageCost(); }
  double cutValue(const Rule& r) const { return r.c; }
};

// Covered positive weight p, larger is better.
class LEFCriterionMaxPositives : public LEFCriterionRanked<LEFCriterionMaxPositives, true> {
 public:
  explicit LEFCriterionMaxPositives(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.p; }
};

// Covered negative weight n, smaller is better.
class LEFCriterionMinNegatives : public LEFCriterionRanked<LEFCriterionMinNegatives, false> {
 public:
  explicit LEFCriterionMinNegatives(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.n; }
};

// Covered weight of the still uncovered positives np, larger is better.
class LEFCriterionMaxNewPositives
    : public LEFCriterionRanked<LEFCriterionMaxNewPositives, true> {
 public:
  explicit LEFCriterionMaxNewPositives(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.np; }
};

// q = Q(w) from p and n, larger is better.
class LEFCriterionMaxQ : public LEFCriterionRanked<LEFCriterionMaxQ, true> {
 public:
  explicit LEFCriterionMaxQ(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.q; }
};

// npq = Q(w) from np and n, larger is better.
class LEFCriterionMaxNewPositivesQ
    : public LEFCriterionRanked<LEFCriterionMaxNewPositivesQ, true> {
 public:
  explicit LEFCriterionMaxNewPositivesQ(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.npq; }
};

// Estimated positives ep, larger is better.
class LEFCriterionMaxEstimatedPositives
    : public LEFCriterionRanked<LEFCriterionMaxEstimatedPositives, true> {
 public:
  explicit LEFCriterionMaxEstimatedPositives(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.ep; }
};

// Estimated new positives enp, larger is better.
class LEFCriterionMaxEstimatedNewPositives
    : public LEFCriterionRanked<LEFCriterionMaxEstimatedNewPositives, true> {
 public:
  explicit LEFCriterionMaxEstimatedNewPositives(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.enp; }
};

// Estimated negatives en, smaller is better.
class LEFCriterionMinEstimatedNegatives
    : public LEFCriterionRanked<LEFCriterionMinEstimatedNegatives, false> {
 public:
  explicit LEFCriterionMinEstimatedNegatives(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.en; }
};

// enpq = Q(w) from enp and en, larger is better.
class LEFCriterionMaxEstimatedNewPositivesQ
    : public LEFCriterionRanked<LEFCriterionMaxEstimatedNewPositivesQ, true> {
 public:
  explicit LEFCriterionMaxEstimatedNewPositivesQ(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.enpq; }
};

// eq = Q(w) from ep and en, larger is better.
class LEFCriterionMaxEstimatedQ : public LEFCriterionRanked<LEFCriterionMaxEstimatedQ, true> {
 public:
  explicit LEFCriterionMaxEstimatedQ(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.eq; }
};

// Complexity, smaller is better: ordered by the complex's complexity under
// the criterion's weights, cut by the stored cx (which counts the exception
// twice). evaluateRule takes the run's weights.
class LEFCriterionMinComplexity
    : public LEFCriterionRanked<LEFCriterionMinComplexity, false> {
 public:
  explicit LEFCriterionMinComplexity(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.conditionComplexity(weights_.data()); }
  double cutValue(const Rule& r) const { return r.cx; }

 private:
  std::array<int, 7> weights_;  // 4, 10, 2, 2, 1, 1, 2 until evaluated
};

// s, the sum of weight x significance over the covered positives, larger is
// better.
class LEFCriterionMaxSignificance
    : public LEFCriterionRanked<LEFCriterionMaxSignificance, true> {
 public:
  explicit LEFCriterionMaxSignificance(const double& tolerance);
  KYRN_LEF_EVALUATE_RULE;
  double orderValue(const Rule& r) const { return r.s; }
};

#undef KYRN_LEF_EVALUATE_RULE

// The module's revision-id text.
std::string lefCriterionRevisionId();

#endif  // KYRN_LEARNER_LEFCRITERION_H_
