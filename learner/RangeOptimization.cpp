// Tuning the selectors of a star or cover against the run's value tables:
// numeric bounds moved entry by entry, discrete values added and removed,
// one-selector rules proposed, selectors dropped where the rule does not
// lose quality.
#include <cfloat>
#include <iterator>
#include <map>
#include <vector>

#include "learner/KyRun.h"
#include "learner/LEFCriterion.h"
#include "learner/kyfunction.h"
#include "representation/CompactComplex.h"
#include "representation/PackedEvents.h"

namespace {

// A selector whose own quality reaches this is left as it is.
const double kGoodSelectorQuality = 1.0;
// New numeric bounds lie this far beside a table value.
const double kBoundOffset = Range::kSeparation;

typedef std::map<double, WeightPair> NumericTable;

// The weights a selector admits and their quality. Counts are signed so
// that taking weight away can never wrap.
struct SelectorCounts {
  long long p;
  long long n;
  double q;
};

class Proposals;

// One call's fixed data: the chosen tables, the totals, w and the probe,
// the criterion that evaluates rules, and the proposals that collect the
// new one-selector rules in the snapshot.
struct Tuning {
  const ValueDistribution& discrete;
  const NumericValueDistribution& numeric;
  const NumericValueSums* sums;  // of `numeric`, when the run has them
  unsigned P;
  unsigned N;
  double w;
  int probe;
  bool onNewPositives;
  LEFCriterion& criterion;
  const EventSet& positives;
  const EventSet& negatives;
  KyRun& run;
  const EventSetPtr* uncoveredPositives;
  Proposals& proposals;
  // The negatives, and the positives the criterion counts (the uncovered
  // ones for npq, all for q), packed for counting.
  const PackedEvents& packedNegatives;
  const PackedEvents& packedPositives;

  double quality(long long p, long long n) const {
    return computeQ(P, N, p < 0 ? 0u : static_cast<unsigned>(p),
                    n < 0 ? 0u : static_cast<unsigned>(n), w);
  }
  // The rule quality the call works with: q, or npq on new positives.
  double& ruleQuality(Rule& rule) const { return onNewPositives ? rule.npq : rule.q; }
  void evaluate(Rule& rule, bool estimate) const {
    criterion.evaluateRule(rule, positives, negatives, run, uncoveredPositives, false, false,
                           estimate, false);
  }
  // evaluate(rule, false) for a rule whose statistics were just reset,
  // counted over the packed events: n, then np and npq (new positives, when
  // there is an uncovered list) or p, s and q, with the covered-event lists
  // emptied, as the criterion counts them. A rule with an exception part
  // goes to the criterion itself.
  void evaluateCounted(Rule& rule) const {
    if (rule.hasException()) {
      evaluate(rule, false);
      return;
    }
    // The run's working complex while it has tables.
    PreparedCoverage local;
    PreparedCoverage& coverage = workingCoverage(run.counting_tables_.get(), local);
    rule.prepareCoverage(coverage);
    rule.n = static_cast<int>(packedNegatives.coveredWeight(coverage, true, true));
    rule.coveredNegatives.clear();
    if (onNewPositives) {
      if (uncoveredPositives != nullptr) {
        rule.np = static_cast<int>(packedPositives.coveredWeight(coverage, false, false));
        rule.coveredNewPositives.clear();
      }
      rule.npq = quality(rule.np, rule.n);
    } else {
      int p = 0;
      double s = 0.0;
      packedPositives.forEachCovered(coverage, false, false,
                                     [&p, &s](const PackedEvents::Row& row) {
                                       p += row.weight;
                                       s += row.significance * row.weight;
                                     });
      rule.p = p;
      rule.s = s;
      rule.coveredPositives.clear();
      rule.q = quality(rule.p, rule.n);
    }
  }
};

// A complex unconstrained except for the attribute at `pos`, which keeps
// the bits or the range it has in `source`.
Complex selectorAlone(const Complex& source, SelectorPositions::const_iterator pos) {
  Complex single(source.getSelectorPositions());
  single.copySelectorAt(source, pos);
  return single;
}

// The one-selector rules the tuning proposes, appended to the snapshot. On
// a wide layout they are kept compact, each made in a complex that stays
// unconstrained but for the selector being made.
class Proposals {
 public:
  explicit Proposals(RuleSet& snapshot) : snapshot_(snapshot) {}

  // Proposes the selector of `source` at `pos` alone, its bits changed by
  // edit(bits).
  template <typename Edit>
  void add(const Complex& source, SelectorPositions::const_iterator pos, Edit edit) {
    SelectorPositions* layout = source.getSelectorPositions();
    if (layout == nullptr || !CompactComplex::worthKeeping(*layout) ||
        !CompactComplex::fits(source)) {
      Complex single = selectorAlone(source, pos);
      edit(single.getBits());
      snapshot_.push_back(Rule(single));
      return;
    }
    if (single_.getSelectorPositions() != layout) single_ = Complex(layout);
    single_.copySelectorAt(source, pos);
    edit(single_.getBits());
    content_.assignSelector(single_, pos);
    single_.setSelectorAny(pos->first);
    Rule proposal(content_);
    snapshot_.push_back(proposal);
  }
  void add(const Complex& source, SelectorPositions::const_iterator pos) {
    add(source, pos, [](BitVector&) {});
  }

 private:
  RuleSet& snapshot_;
  Complex single_;
  CompactComplex content_;
};

// Adds and removes the values of a discrete selector, greedily in index
// order, while its own quality does not fall.
void tuneDiscreteSelector(const Tuning& t, Complex& complex,
                          SelectorPositions::const_iterator pos, SelectorCounts& c) {
  Attribute* attr = pos->first;
  const auto entry = t.discrete.find(attr);
  if (entry == t.discrete.end() || entry->second.empty()) return;
  const std::vector<WeightPair>& table = entry->second;
  const long long starWeight = table.back().first;
  const SelectorPosition& p = pos->second;
  const Domain& domain = *attr->getDomain();
  const bool structured = domain.getType() == DOMAIN_STRUCTURED;
  const unsigned nodes = static_cast<unsigned>(domain.getNodes().size());
  BitVector& bits = complex.getBits();
  const unsigned size = p.lastBit - p.firstBit;
  for (unsigned v = 0; v < size && v < table.size(); ++v) {
    if (structured && v < nodes && !domain.isLeaf(v)) continue;
    const long long pv = table[v].first;
    const long long nv = table[v].second;
    const unsigned bit = p.firstBit + v;
    if (bits.getBit(bit)) {
      const long long p2 = c.p - pv;
      const long long n2 = c.n - nv;
      if (p2 == starWeight) continue;
      if (p2 > 0 && n2 == 0) {
        // Without v the selector alone would be consistent: propose it as
        // a rule of its own, and keep this rule's selector.
        t.proposals.add(complex, pos, [&](BitVector& single) {
          single.clearBit(bit);
          if (structured && v < nodes) domain.clearAncestors(v, single, p.firstBit);
        });
        continue;
      }
      if (pv == 0 && nv == 0) continue;
      const double q2 = t.quality(p2, n2);
      if (q2 >= c.q) {
        bits.clearBit(bit);
        if (structured && v < nodes) domain.clearAncestors(v, bits, p.firstBit);
        c = SelectorCounts{p2, n2, q2};
      }
    } else {
      const long long p2 = c.p + pv;
      const long long n2 = c.n + nv;
      if (p2 == t.P && n2 == t.N) continue;
      const double q2 = t.quality(p2, n2);
      if (q2 >= c.q) {
        bits.setBit(bit);
        if (structured && v < nodes) domain.markCompleteParents(v, bits, p.firstBit);
        c = SelectorCounts{p2, n2, q2};
      }
    }
  }
}

// The best move of one bound in one direction: its quality, the weight it
// takes in or gives up, and the new bound.
struct BoundMove {
  double q;
  long long p = 0;
  long long n = 0;
  double bound = 0.0;
};

// Moves the lower bound at entry `at` (the first entry at or above it).
void tuneLowerBound(const Tuning& t, const Domain& domain, const NumericTable& table,
                    NumericTable::const_iterator at, double hi, Range& range,
                    SelectorCounts& c) {
  // Widen downward over the entries below `at`, nearest first.
  BoundMove widen{c.q};
  long long ap = 0;
  long long an = 0;
  NumericTable::const_iterator it = at;
  for (int k = 0; k < t.probe && it != table.begin(); ++k) {
    --it;
    ap += it->second.first;
    an += it->second.second;
    const double q = t.quality(c.p + ap, c.n + an);
    if (q >= widen.q) {
      widen = BoundMove{q, ap, an,
                        it == table.begin() ? domain.getMin()
                                            : std::prev(it)->first + kBoundOffset};
    }
  }
  // Narrow upward from `at`, never giving up an entry at or above hi.
  BoundMove narrow{c.q};
  long long rp = 0;
  long long rn = 0;
  it = at;
  for (int k = 0; k < t.probe && it != table.end() && it->first < hi; ++k, ++it) {
    rp += it->second.first;
    rn += it->second.second;
    const double q = t.quality(c.p - rp, c.n - rn);
    if (q >= narrow.q) {
      narrow = BoundMove{q, rp, rn,
                         std::next(it) == table.end() ? domain.getMax()
                                                      : it->first + kBoundOffset};
    }
  }
  // Between equal qualities the lower bound widens.
  if (narrow.q > widen.q && narrow.q > c.q) {
    range.setLower(narrow.bound);
    c = SelectorCounts{c.p - narrow.p, c.n - narrow.n, narrow.q};
  } else if (widen.q >= narrow.q && widen.q > c.q) {
    range.setLower(widen.bound);
    c = SelectorCounts{c.p + widen.p, c.n + widen.n, widen.q};
  }
}

// Moves the upper bound at entry `at`: the first entry strictly above it,
// or the table's end.
void tuneUpperBound(const Tuning& t, const Domain& domain, const NumericTable& table,
                    NumericTable::const_iterator at, long long floorWeight, Range& range,
                    SelectorCounts& c) {
  const double lo = range.getLower();
  const double hi = range.getUpper();
  // Narrow downward over the entries below `at`, keeping those at or below lo.
  BoundMove narrow{c.q};
  long long rp = 0;
  long long rn = 0;
  NumericTable::const_iterator it = at;
  for (int k = 0; k < t.probe && it != table.begin(); ++k) {
    --it;
    if (it->first <= lo) break;
    rp += it->second.first;
    rn += it->second.second;
    const double q = t.quality(c.p - rp, c.n - rn);
    if (q >= narrow.q) narrow = BoundMove{q, rp, rn, it->first - kBoundOffset};
  }
  // Widen upward from `at`; an open upper bound cannot widen.
  BoundMove widen{c.q};
  long long ap = 0;
  long long an = 0;
  it = at;
  for (int k = 0; k < t.probe && it != table.end() && hi != Range::kMax; ++k, ++it) {
    ap += it->second.first;
    an += it->second.second;
    const double q = t.quality(c.p + ap, c.n + an);
    if (q >= widen.q) {
      widen = BoundMove{q, ap, an,
                        std::next(it) == table.end() ? domain.getMax()
                                                     : std::next(it)->first - kBoundOffset};
    }
  }
  // Between equal qualities the upper bound narrows.
  if (widen.q > narrow.q && widen.q > c.q) {
    range.setUpper(widen.bound);
    c = SelectorCounts{c.p + widen.p, c.n + widen.n, widen.q};
  } else if (narrow.q >= widen.q && narrow.q > c.q && c.p - narrow.p != floorWeight) {
    range.setUpper(narrow.bound);
    c = SelectorCounts{c.p - narrow.p, c.n - narrow.n, narrow.q};
  }
}

// Moves the bounds of a numeric interval, lower bound first.
void tuneNumericSelector(const Tuning& t, Complex& complex,
                         SelectorPositions::const_iterator pos, SelectorCounts& c) {
  Attribute* attr = pos->first;
  const auto entry = t.numeric.find(attr);
  if (entry == t.numeric.end() || entry->second.empty()) return;
  const NumericTable& table = entry->second;
  const Domain& domain = *attr->getDomain();
  Range& range = complex.getRanges()[pos->second.rangeIndex];
  const double lo = range.getLower();
  const double hi = range.getUpper();
  const long long floorWeight =
      table.begin()->first == -DBL_MAX ? static_cast<long long>(table.begin()->second.first) : 0;

  const NumericTable::const_iterator lower =
      lo == -Range::kMax ? table.begin() : table.lower_bound(lo);
  if (lower == table.end()) return;  // every value lies below the interval
  tuneLowerBound(t, domain, table, lower, hi, range, c);

  // The walk meets the upper bound only at an entry after the lower one.
  const bool reached =
      std::next(lower) != table.end() && (hi == Range::kMax || std::prev(table.end())->first >= hi);
  if (!reached) return;
  const NumericTable::const_iterator upper =
      hi == Range::kMax ? table.end() : table.upper_bound(hi);
  tuneUpperBound(t, domain, table, upper, floorWeight, range, c);
}

// Tunes the selector of the attribute at `pos` in `complex`, then records
// its counts in the rule's `records` or drops it, and proposes it as a
// one-selector rule when it is consistent or better than the rule it came
// from.
void tuneSelector(const Tuning& t, Complex& complex, SelectorEvaluations& records,
                  double ruleQuality, SelectorPositions::const_iterator pos) {
  Attribute* attr = pos->first;
  SelectorEvaluation& record = records[attr];
  SelectorCounts c{record.positives_ < 0 ? 0 : record.positives_,
                   record.negatives_ < 0 ? 0 : record.negatives_, 0.0};
  c.q = t.quality(c.p, c.n);
  if (c.q < kGoodSelectorQuality) {
    if (pos->second.isContinuous) {
      tuneNumericSelector(t, complex, pos, c);
    } else {
      tuneDiscreteSelector(t, complex, pos, c);
    }
  }
  if (!complex.hasSelectorAt(pos)) {
    complex.setSelectorAny(attr);
    record.positives_ = static_cast<int>(t.P);
    record.negatives_ = static_cast<int>(t.N);
    return;
  }
  record.positives_ = static_cast<int>(c.p);
  record.negatives_ = static_cast<int>(c.n);
  if ((c.p > 0 && c.n == 0) || ruleQuality < c.q) {
    t.proposals.add(complex, pos);
  }
}

// Drops selectors, in layout order while the rule has at least two, when
// the rule without one is at least as good. Both sides are counted over the
// events. `scratch` is reused storage.
void dropSelectors(const Tuning& t, Rule& rule, Rule& scratch,
                   std::vector<SelectorPositions::const_iterator>& positions) {
  const SelectorPositions* layout = rule.conditionLayout();
  // Dropping one selector leaves the others in place.
  rule.conditionPositions(positions);
  unsigned k = static_cast<unsigned>(positions.size());
  if (layout == nullptr || k < 2) return;
  scratch = rule;
  scratch.resetStatistics();
  t.evaluateCounted(scratch);
  double current = t.ruleQuality(scratch);
  for (auto at = positions.begin(); at != positions.end() && k >= 2; ++at) {
    const SelectorPositions::const_iterator pos = *at;
    scratch = rule;
    scratch.setConditionAny(pos);
    scratch.resetStatistics();
    t.evaluateCounted(scratch);
    const double shortened = t.ruleQuality(scratch);
    if (shortened >= current) {
      rule = scratch;
      current = shortened;
      --k;
    }
  }
}

// The steps for one rule; false when the rule must go: it covers no
// positive, or its tuning took away every condition it had.
bool tuneRule(const Tuning& t, Rule& rule, Rule& scratch, Complex& selectorScratch,
              std::vector<SelectorPositions::const_iterator>& positions) {
  if (t.ruleQuality(rule) < -1.0) {
    t.evaluate(rule, true);
    // The estimate recomputes the selector records from whichever tables
    // it reads; the tuning needs them from the chosen ones.
    rule.coverage(t.discrete, t.numeric, t.P, t.N, t.sums);
  }
  const double ruleQuality = t.ruleQuality(rule);
  // Tuning a selector changes no other; a compact rule's selectors are
  // tuned one by one in an unconstrained complex.
  rule.conditionPositions(positions);
  SelectorPositions* layout = rule.conditionLayout();
  if (rule.isCompact() && selectorScratch.getSelectorPositions() != layout) {
    selectorScratch = Complex(layout);
  }
  SelectorEvaluations& records = rule.conditionEvaluations();
  rule.editSelectors(positions, selectorScratch,
                     [&](Complex& complex, SelectorPositions::const_iterator pos) {
                       tuneSelector(t, complex, records, ruleQuality, pos);
                     });
  // Ties are accepted, so a selector whose quality cannot fall (as q = -1,
  // the least there is) may widen until it admits every value and is gone.
  // A rule left without any condition would cover every event: it goes,
  // and the rule as it was stays from the snapshot.
  if (!positions.empty() && rule.numSelectors() == 0) return false;
  t.evaluate(rule, true);
  dropSelectors(t, rule, scratch, positions);
  if (rule.p == 0) return false;
  rule.resetStatistics();
  return true;
}

}  // namespace

bool optimizeContinuousRanges(RuleSet& rules, const EventSet& positives,
                              const EventSet& negatives, KyRun& run,
                              const EventSetPtr* uncoveredPositives, bool onNewPositives) {
  if (rules.empty() || run.mode_ == MODE_TF) return false;
  const ValueDistribution& discrete =
      onNewPositives ? run.uncovered_value_distribution_ : run.value_distribution_;
  const NumericValueDistribution& numeric =
      onNewPositives ? run.uncovered_numeric_value_distribution_ : run.numeric_value_distribution_;
  if (discrete.empty() && numeric.empty()) return false;
  const unsigned P = run.total_positive_weight_;
  const unsigned N = run.total_negative_weight_;

  const CountingTables* tables = run.counting_tables_.get();
  const NumericValueSums* sums = tables != nullptr ? tables->sumsOf(numeric) : nullptr;
  rules.coverage(discrete, numeric, P, N, sums);
  RuleSet snapshot(rules);
  LEFCriterionMaxQ maxQ(0.0);
  LEFCriterionMaxNewPositivesQ maxNewPositivesQ(0.0);
  LEFCriterion& criterion =
      onNewPositives ? static_cast<LEFCriterion&>(maxNewPositivesQ) : maxQ;
  // The run's tables of the events when it has them, else tables of our own.
  PackedEvents ownNegatives;
  const PackedEvents* packedNegatives = tables ? tables->forNegatives(negatives) : nullptr;
  if (packedNegatives == nullptr) {
    ownNegatives.assign(negatives);
    packedNegatives = &ownNegatives;
  }
  PackedEvents ownPositives;
  const PackedEvents* packedPositives = nullptr;
  if (!onNewPositives) {
    packedPositives = tables ? tables->forPositives(positives) : nullptr;
    if (packedPositives == nullptr) ownPositives.assign(positives);
  } else {
    packedPositives = tables ? tables->forUncovered(uncoveredPositives) : nullptr;
    if (packedPositives == nullptr && uncoveredPositives != nullptr) {
      ownPositives.assign(*uncoveredPositives);
    }
  }
  if (packedPositives == nullptr) packedPositives = &ownPositives;
  Proposals proposals(snapshot);
  const Tuning t{discrete,       numeric,         sums,      P,
                 N,              run.w_,          run.continuous_optimization_probe_,
                 onNewPositives, criterion,       positives, negatives,
                 run,            uncoveredPositives, proposals, *packedNegatives,
                 *packedPositives};
  Rule scratch;
  Complex selectorScratch;
  std::vector<SelectorPositions::const_iterator> positions;
  for (auto rule = rules.begin(); rule != rules.end();) {
    rule = tuneRule(t, *rule, scratch, selectorScratch, positions) ? std::next(rule)
                                                                   : rules.erase(rule);
  }
  // The rules as they were, then the proposed ones, in front of the tuned
  // ones; of equal rules the later stays.
  rules.splice(rules.begin(), snapshot);
  removeDuplicateRules(rules);
  return true;
}
