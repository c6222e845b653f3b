// Q(w) and the evaluation operations shared by every criterion: counting a
// rule's positives, new positives and negatives over events, and estimating
// them from the run's value tables.
#include "learner/LEFCriterion.h"

#include <cmath>

#include "learner/KyRun.h"
#include "representation/NumberText.h"
#include "representation/PreparedCoverage.h"

// cons measures how far the rule's positive share exceeds the base rate P / (P + N), scaled so
// that a rule covering no negatives scores 1. For example, P = 10, N = 10, p = 5, n = 0 gives cov
// = 0.5 and cons = 1; w = 0.5 returns 0.5, and w = 0.25 returns 0.5^0.25 ≈ 0.84.
double computeQ(unsigned P, unsigned N, unsigned p, unsigned n, double w) {
  // Returning here before any division keeps dp / (dp + dn) from becoming 0 / 0.
  if (p == 0) return -1.0;
  const double dP = P;
  const double dN = N;
  const double dp = p;
  const double dn = n;
  // With no positive weight every rule covers "all" of it; with no negative
  // weight no rule can be inconsistent. Both keep the result a number.
  const double cov = P == 0 ? 1.0 : dp / dP;
  // A rule whose positive share equals the base rate gets cons = 0, and one below it gets a
  // negative cons.
  const double cons = N == 0 ? 1.0 : (dp / (dp + dn) - dP / (dP + dN)) * ((dP + dN) / dN);
  // The negated test also sends a NaN w to this branch.
  if (!(w > 0.0)) return cons;
  // w exactly 0.5 avoids pow, and a negative cons passes through here as a negative product rather
  // than as -1.
  if (w == 0.5) return cov * cons;
  // pow of a negative base with a fractional exponent gives NaN, so a non-positive cons maps to -1
  // instead.
  if (!(cons > 0.0)) return -1.0;
  return std::pow(cov, w) * std::pow(cons, 1.0 - w);
}

namespace {

// The run's packed table of its positives, when it has one for `positives`.
const PackedEvents* packedTable(const KyRun& run, const EventSet& positives) {
  // Without counting tables, or when forPositives has none for this set, the caller falls back to
  // walking the events.
  const CountingTables* tables = run.counting_tables_.get();
  return tables != nullptr ? tables->forPositives(positives) : nullptr;
}

// The rule's complex prepared for a count: the tables' preparation of it
// while a star is generated, else the working complex (see
// workingCoverage) prepared with it.
const PreparedCoverage& countingCoverage(KyRun& run, const Rule& rule, PreparedCoverage& local) {
  CountingTables* tables = run.counting_tables_.get();
  // While preparations are active, the complex prepared for the star is returned from the tables'
  // cache. Otherwise `local`, or the tables' working buffer, is filled. The returned reference
  // therefore lives only as long as `local` or the tables.
  if (tables != nullptr && tables->preparations.active()) return tables->preparations.of(rule);
  PreparedCoverage& complex = workingCoverage(tables, local);
  rule.prepareCoverage(complex);
  return complex;
}

}  // namespace

bool LEFCriterion::isQCriterion() const {
  return kind_ == CRITERION_MAX_Q || kind_ == CRITERION_MAX_ESTIMATED_NEW_POSITIVES_Q ||
         kind_ == CRITERION_MAX_NEW_POSITIVES_Q || kind_ == CRITERION_MAX_ESTIMATED_Q;
}

bool LEFCriterion::evaluateStar(RuleSet& star, const EventSet& positives,
                                const EventSet& negatives, KyRun& run,
                                const EventSetPtr* uncoveredPositives, bool keepPositives,
                                bool keepNegatives, bool estimate, bool force) {
  // Each rule's own result is ignored. A star whose rules were all already evaluated still yields
  // true.
  for (Rule& rule : star) {
    evaluateRule(rule, positives, negatives, run, uncoveredPositives, keepPositives,
                 keepNegatives, estimate, force);
  }
  return true;
}

bool LEFCriterion::evaluate(RuleSet& star, const EventSet& positives, const EventSet& negatives,
                            KyRun& run, const EventSetPtr* uncoveredPositives,
                            bool keepPositives, bool keepNegatives, bool estimate, bool force) {
  // The call goes through the virtual evaluateStar, so an override of either function takes
  // effect.
  return evaluateStar(star, positives, negatives, run, uncoveredPositives, keepPositives,
                      keepNegatives, estimate, force);
}

bool LEFCriterion::countPositives(Rule& rule, const EventSet& positives, const EventSet&,
                                  KyRun& run, const EventSetPtr*, bool keepPositives, bool,
                                  bool estimate, bool force, bool significance) const {
  if (!(rule.p < 0 || (keepPositives && rule.coveredPositives.empty()) ||
        (significance && rule.s < 0.0) || force)) {
    return false;
  }
  // On the estimate path, coveredPositives, s and the exception's count are left as they were.
  if (estimate && !significance) {
    estimatePositives(rule, run);
    rule.p = rule.ep;
    rule.n = rule.en;
    return true;
  }
  const bool withException = rule.hasException();
  ComplexException& exception = rule.getException();
  // Counts are reset before the tally. The exception's positive count is zeroed only when the rule
  // has an exception.
  rule.p = 0;
  rule.coveredPositives.clear();
  rule.s = 0.0;
  if (withException) exception.setP(0);
  PreparedCoverage local;
  const PreparedCoverage& complex = countingCoverage(run, rule, local);
  auto tally = [&](const Event& e) {
    // Positives caught by the exception add to its count and not to p, s or the kept list. The
    // test is strict (false, false).
    if (withException && e.isCoveredBy(exception, false, false)) {
      exception.getPRef() += e.getWeight();
      return;
    }
    rule.p += e.getWeight();
    if (keepPositives) rule.coveredPositives.push_back(&e);
    rule.s += e.getSignificance() * e.getWeight();
  };
  // Both paths call tally once per covered positive; the packed path lets the table do the
  // coverage test.
  if (const PackedEvents* packed = packedTable(run, positives)) {
    packed->forEachCovered(complex, false, false,
                           [&tally](const PackedEvents::Row& row) { tally(*row.event); });
    return true;
  }
  for (const Event& e : positives) {
    if (complex.covers(e, false, false)) tally(e);
  }
  return true;
}

bool LEFCriterion::countNewPositives(Rule& rule, const EventSet&, const EventSet&, KyRun& run,
                                     const EventSetPtr* uncoveredPositives, bool keepPositives,
                                     bool, bool estimate, bool force) const {
  // keepPositives alone forces a recount every time, unlike countPositives, which needs its list
  // to be empty.
  if (!(rule.np < 0 || keepPositives || force)) return false;
  if (estimate) {
    estimateNewPositives(rule, run);
    rule.np = rule.enp;
    rule.n = rule.en;
    return true;
  }
  // The check comes before the reset, so a null list leaves np and coveredNewPositives untouched.
  if (uncoveredPositives == nullptr) return false;
  const bool withException = rule.hasException();
  const ComplexException& exception = rule.getException();
  PreparedCoverage local;
  const PreparedCoverage& complex = countingCoverage(run, rule, local);
  rule.np = 0;
  rule.coveredNewPositives.clear();
  auto tally = [&](const Event* e) {
    if (withException && e->isCoveredBy(exception, false, false)) return;
    rule.np += e->getWeight();
    if (keepPositives) rule.coveredNewPositives.push_back(e);
  };
  const CountingTables* tables = run.counting_tables_.get();
  if (const PackedEvents* packed = tables ? tables->forUncovered(uncoveredPositives) : nullptr) {
    // Only the weight is wanted: the table sums it without visiting events.
    if (!withException && !keepPositives) {
      // The table's summed weight is cast to int. No exception count is kept for new positives on
      // any path.
      rule.np = static_cast<int>(packed->coveredWeight(complex, false, false));
      return true;
    }
    packed->forEachCovered(complex, false, false,
                           [&tally](const PackedEvents::Row& row) { tally(row.event); });
    return true;
  }
  for (const Event* e : *uncoveredPositives) {
    if (complex.covers(*e, false, false)) tally(e);
  }
  return true;
}

bool LEFCriterion::countNegatives(Rule& rule, const EventSet&, const EventSet& negatives,
                                  KyRun& run, const EventSetPtr*, bool, bool keepNegatives,
                                  bool estimate, bool force) const {
  // keepNegatives triggers a recount only while coveredNegatives is empty, so a kept list is
  // reused.
  if (!(rule.n < 0 || (keepNegatives && rule.coveredNegatives.empty()) || force)) return false;
  if (estimate) {
    estimateNegatives(rule, run);
    // p is overwritten from ep here too, so a later positive count only replaces it when its own
    // guard passes.
    rule.p = rule.ep;
    rule.n = rule.en;
    return true;
  }
  const bool withException = rule.hasException();
  ComplexException& exception = rule.getException();
  rule.n = 0;
  rule.coveredNegatives.clear();
  if (withException) exception.setN(0);
  PreparedCoverage local;
  const PreparedCoverage& complex = countingCoverage(run, rule, local);
  auto tally = [&](const Event& e) {
    // The exception is tested leniently (true, true), matching the test used for the negatives
    // themselves.
    if (withException && e.isCoveredBy(exception, true, true)) {
      exception.getNRef() += e.getWeight();
      return;
    }
    rule.n += e.getWeight();
    if (keepNegatives) rule.coveredNegatives.push_back(&e);
  };
  // The negatives' table may be in another order than the set: it serves
  // only when no list of covered negatives is kept.
  const CountingTables* tables = run.counting_tables_.get();
  // Without keepNegatives no list order matters, so the table may serve.
  if (const PackedEvents* packed =
          tables != nullptr && !keepNegatives ? tables->forNegatives(negatives) : nullptr) {
    // With no exception, only the summed weight is needed and no event is visited.
    if (!withException) {
      rule.n = static_cast<int>(packed->coveredWeight(complex, true, true));
      return true;
    }
    packed->forEachCovered(complex, true, true,
                           [&tally](const PackedEvents::Row& row) { tally(*row.event); });
    return true;
  }
  for (const Event& e : negatives) {
    if (complex.covers(e, true, true)) tally(e);
  }
  return true;
}

namespace {

void assignPair(int& first, int& second, const std::pair<unsigned, unsigned>& estimate) {
  // Writes both halves at once, so every estimate sets a positive count together with en.
  first = static_cast<int>(estimate.first);
  second = static_cast<int>(estimate.second);
}

}  // namespace

bool LEFCriterion::estimatePositives(Rule& rule, KyRun& run) const {
  // Both a not-yet-computed (negative) ep and an estimate of 0 pass this test.
  if (rule.ep < 1) {
    assignPair(rule.ep, rule.en,
               estimateCoverage(rule, run.value_distribution_, run.numeric_value_distribution_,
                                run.total_positive_weight_, run.total_negative_weight_, run));
  }
  return true;
}

bool LEFCriterion::estimateNewPositives(Rule& rule, KyRun& run) const {
  if (rule.enp < 1) {
    assignPair(rule.enp, rule.en,
               estimateCoverage(rule, run.uncovered_value_distribution_,
                                run.uncovered_numeric_value_distribution_,
                                run.total_positive_weight_, run.total_negative_weight_, run));
  }
  return true;
}

bool LEFCriterion::estimateNegatives(Rule& rule, KyRun& run) const {
  // The same tables and targets as estimatePositives; only the guard, on en, differs.
  if (rule.en < 1) {
    assignPair(rule.ep, rule.en,
               estimateCoverage(rule, run.value_distribution_, run.numeric_value_distribution_,
                                run.total_positive_weight_, run.total_negative_weight_, run));
  }
  return true;
}

std::pair<unsigned, unsigned> LEFCriterion::estimateCoverage(
    Rule& rule, const ValueDistribution& discreteDistribution,
    const NumericValueDistribution& numericDistribution, unsigned P, unsigned N,
    const KyRun& run) const {
  const CountingTables* tables = run.counting_tables_.get();
  // Running sums are offered only when tables exist; sumsOf is given the numeric table so that it
  // can match the table against the sums it holds.
  return rule.coverage(discreteDistribution, numericDistribution, P, N,
                       tables != nullptr ? tables->sumsOf(numericDistribution) : nullptr);
}

double LEFCriterion::qualityOf(const KyRun& run, int positives, int negatives) {
  // Negative (uncomputed) counts become 0. For example, p = -1 with n = 3 becomes computeQ(..., 0,
  // 3, w), which returns -1.
  return computeQ(run.total_positive_weight_, run.total_negative_weight_,
                  positives < 0 ? 0u : static_cast<unsigned>(positives),
                  negatives < 0 ? 0u : static_cast<unsigned>(negatives), run.w_);
}

std::ostream& operator<<(std::ostream& out, const LEFCriterion& criterion) {
  out << criterion.getNameText();
  const double tolerance = criterion.getTolerance();
  // A tolerance outside [0, 1], such as a negative one, prints only the name.
  if (tolerance >= 0.0 && tolerance <= 1.0) out << ", " << selfReadingText(out, tolerance);
  return out;
}

std::string lefCriterionRevisionId() {
  return "$Id: LEFCriterion.cpp,v 1.17 2026/12/15 11:04:52 kyrn Exp $";
}
