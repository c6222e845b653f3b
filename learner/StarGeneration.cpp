// Star generation: the attribute roulette, the nearest negative, the star of
// one seed built by extension and specialisation against the negatives, and
// the choice of the most promising seed in the multi-seed mode.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/kyfunction.h"
#include "representation/Assert.h"
#include "representation/PackedEvents.h"
#include "representation/PreparedCoverage.h"
#include "representation/Random.h"

namespace {

struct WeightedAttribute {
  Attribute* attr;
  double weight;
  size_t index;  // in the table
};

typedef std::vector<WeightedAttribute> WeightTable;

WeightTable flatten(const KyLearner::AttributeWeights& weights) {
  WeightTable table;
  table.reserve(weights.size());
  for (const auto& entry : weights) table.push_back({entry.first, entry.second, table.size()});
  return table;
}

// The roulette of chooseAttributes over a table: each draw walks the
// entries left in table order, adding their weights, and takes the first
// whose running sum reaches the draw times the weight left.
class AttributeRoulette {
 public:
  explicit AttributeRoulette(const WeightTable& table) : table_(table) {
    // When every weight is the same positive number, the running sum after
    // m entries is the same whichever entries they are (and grows with m):
    // a draw's entry is then found by a binary search over those sums, and
    // its place among the entries left by a tree of counts. A short table
    // is walked faster.
    equal_ = table.size() > kShortTable && table.front().weight > 0.0;
    for (const WeightedAttribute& entry : table) {
      equal_ = equal_ && entry.weight == table.front().weight;
    }
    if (!equal_) return;
    sums_.resize(table.size() + 1);
    sums_[0] = 0.0;
    for (size_t m = 1; m <= table.size(); ++m) sums_[m] = sums_[m - 1] + table.front().weight;
  }

  // One order of the table's attributes into `chosen`; neither this nor
  // `chosen` allocates once grown to the table's size.
  void draw(std::vector<Attribute*>& chosen) {
    chosen.clear();
    drawIndices([&](size_t index) { chosen.push_back(table_[index].attr); });
  }
  // The same order as the attributes' entries: `entries` holds those of
  // the table's attributes.
  void draw(const std::vector<SelectorPositions::const_iterator>& entries,
            std::vector<SelectorPositions::const_iterator>& chosen) {
    chosen.clear();
    drawIndices([&](size_t index) { chosen.push_back(entries[index]); });
  }

 private:
  // Calls take(index) with the table index of each attribute drawn, in
  // order.
  template <typename Take>
  void drawIndices(Take take) {
    if (equal_) {
      drawEqual(take);
      return;
    }
    pool_ = table_;
    double total = 0.0;
    for (const WeightedAttribute& entry : pool_) total += entry.weight;
    const size_t draws = pool_.size();
    for (size_t i = 0; i < draws; ++i) {
      const double r = static_cast<double>(randomUnit()) * total;
      double running = 0.0;
      for (size_t j = 0; j < pool_.size(); ++j) {
        running += pool_[j].weight;
        if (running >= r) {
          take(pool_[j].index);
          total -= pool_[j].weight;
          pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(j));
          break;
        }
      }
    }
  }

  template <typename Take>
  void drawEqual(Take take) {
    const size_t n = table_.size();
    // A tree of counts over the table's entries, each still left.
    left_.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) left_[i] = static_cast<unsigned>(i & (~i + 1));
    size_t remaining = n;
    double total = sums_[n];
    const double weight = table_.front().weight;
    for (size_t i = 0; i < n; ++i) {
      const double r = static_cast<double>(randomUnit()) * total;
      // The first m with sums_[m] >= r among the entries left.
      const auto at = std::lower_bound(sums_.begin() + 1, sums_.begin() + 1 + remaining, r);
      if (at == sums_.begin() + 1 + remaining) continue;
      take(takeLeft(static_cast<size_t>(at - sums_.begin())));
      total -= weight;
      --remaining;
    }
  }

  // Takes the k-th entry still left (from 1) out of the tree and returns
  // its index in the table.
  size_t takeLeft(size_t k) {
    size_t position = 0;
    size_t step = 1;
    while (step * 2 < left_.size()) step *= 2;
    for (; step > 0; step /= 2) {
      if (position + step < left_.size() && left_[position + step] < k) {
        position += step;
        k -= left_[position];
      }
    }
    // position + 1 is the entry, counted from 1.
    for (size_t i = position + 1; i < left_.size(); i += i & (~i + 1)) --left_[i];
    return position;
  }

  static constexpr size_t kShortTable = 64;
  const WeightTable& table_;
  bool equal_ = false;
  std::vector<double> sums_;     // the running sum after m entries, with equal weights
  std::vector<unsigned> left_;   // the tree of counts, with equal weights
  WeightTable pool_;             // the entries left, otherwise
};

// Moves the first negative with the highest match degree against the seed
// to the front of the set; the degrees come from the negatives' table when
// the run has one (its rows in the set's order), which follows the move.
void moveNearestToFront(const Event& seed, EventSet& negatives, CountingTables* tables) {
  // The run's storage for the degrees when it has tables, else our own.
  std::vector<double> localDegrees;
  std::vector<double>& degrees = tables != nullptr ? tables->degrees : localDegrees;
  const PackedEvents* packed = tables != nullptr ? tables->forNegatives(negatives) : nullptr;
  if (packed != nullptr) {
    packed->matchDegrees(seed, degrees);
  } else {
    degrees.resize(negatives.size());
    for (size_t i = 0; i < negatives.size(); ++i) {
      degrees[i] = seed.matchDegree(negatives[i], false, true);
    }
  }
  size_t nearest = 0;
  double best = degrees[0];
  for (size_t i = 1; i < negatives.size(); ++i) {
    if (best < degrees[i]) {
      nearest = i;
      best = degrees[i];
    }
  }
  if (nearest == 0) return;
  if (tables != nullptr) {
    tables->exchangeNegatives(negatives, 0, nearest);
  } else {
    std::swap(negatives[0], negatives[nearest]);
  }
}

// The covering of the negatives by the rules of a star while the star stays
// the same: each rule's complex is prepared once (forget() when the star
// changes); the next few negatives are tested one by one, as one of them is
// often covered, and the rest, when the run has the negatives' table (its
// rows in the set's order), in one search of the table.
class StarScan {
 public:
  // With `preparations` (in a scope), the rules' complexes are those kept
  // there.
  StarScan(const PackedEvents* table, RulePreparations* preparations)
      : table_(table), preparations_(preparations) {}

  void forget() {
    prepared_ = false;
    searching_ = false;
  }

  // The first place from `from` on whose negative a rule of the star
  // covers (unknown and irrelevant values covered), or the set's size.
  size_t next(const EventSet& negatives, size_t from, const RuleSet& star) {
    prepare(star);
    covering_ = kNone;
    const size_t few =
        table_ != nullptr ? std::min(negatives.size(), from + kFew) : negatives.size();
    for (size_t i = from; i < few; ++i) {
      for (size_t k = 0; k < star.size(); ++k) {
        if (coverages_[k]->covers(negatives[i], true, true)) {
          covering_ = k;
          return i;
        }
      }
    }
    if (few == negatives.size()) return few;
    if (!searching_) {
      searching_ = true;
      searches_.resize(star.size());
      for (size_t k = 0; k < star.size(); ++k) {
        table_->prepareSearch(*coverages_[k], true, true, searches_[k]);
      }
    }
    return table_->firstCovered(searches_, few, negatives.size());
  }

  // Marks the rules of the star as markCoveringRules does; after next(),
  // with the negative it found. When it tested the negative one rule at a
  // time, the rules before the first covering one are known not to cover it.
  void mark(const Event& negative, RuleSet& star) const {
    size_t k = 0;
    for (Rule& rule : star) {
      const bool covers = covering_ != kNone && k <= covering_
                              ? k == covering_
                              : coverages_[k]->covers(negative, true, true);
      rule.setMarked(covers);
      ++k;
    }
  }

 private:
  void prepare(const RuleSet& star) {
    if (prepared_) return;
    prepared_ = true;
    coverages_.clear();
    if (preparations_ != nullptr) {
      for (const Rule& rule : star) coverages_.push_back(&preparations_->of(rule));
      return;
    }
    while (own_.size() < star.size()) own_.push_back(std::make_unique<PreparedCoverage>());
    size_t k = 0;
    for (const Rule& rule : star) {
      rule.prepareCoverage(*own_[k]);
      coverages_.push_back(own_[k++].get());
    }
  }

  // Negatives tested one by one before the table is searched.
  static constexpr size_t kFew = 16;
  static constexpr size_t kNone = static_cast<size_t>(-1);
  // The first rule covering the negative next() found by testing it alone,
  // or kNone.
  size_t covering_ = kNone;
  const PackedEvents* table_;
  RulePreparations* preparations_;
  std::vector<const PreparedCoverage*> coverages_;  // of the star's rules, in order
  std::vector<std::unique_ptr<PreparedCoverage>> own_;  // without preparations
  std::vector<PackedEvents::Search> searches_;                // made when first needed
  bool prepared_ = false;
  bool searching_ = false;
};

// The budget of negatives: `count` x `share` truncated toward zero. A share
// from the input may be out of any integer's reach (or not a number): the
// result is then held at the nearest long (0 for not a number) instead of
// overflowing the conversion.
long negativesBudget(size_t count, double share) {
  const double product = static_cast<double>(count) * share;
  if (std::isnan(product)) return 0;
  const double limit = static_cast<double>(std::numeric_limits<long>::max());
  if (product >= limit) return std::numeric_limits<long>::max();
  if (product <= -limit) return std::numeric_limits<long>::min();
  return static_cast<long>(product);
}

// Appends to `specialisations` the intersection of the complex of `rule`
// with that of each rule of `partial`, in order, when it admits something
// (BasicComplex::intersectInto): kept compact where both are, else made in
// `working`'s complex.
void specialise(const Rule& rule, const RuleSet& partial, Rule& working, CompactComplex& content,
                RuleSet& specialisations, RuleSet& spare) {
  if (!rule.isCompact()) {
    const Complex& parent = rule.getComplex();
    // appendNew leaves the working complex in place, with other storage.
    Complex& result = working.getComplex();
    for (const Rule& extension : partial) {
      if (parent.intersectInto(extension.getComplex(), result)) {
        specialisations.appendNew(working, spare);
      }
    }
    return;
  }
  for (const Rule& extension : partial) {
    // A fallback below restores `rule`: it is compact no more.
    if (rule.isCompact() && extension.isCompact() &&
        CompactComplex::sameStorage(rule.compactComplex(), extension.compactComplex())) {
      if (content.intersect(rule.compactComplex(), extension.compactComplex())) {
        specialisations.appendNew(content, spare);
      }
    } else if (rule.getComplex().intersectInto(extension.getComplex(), working.getComplex())) {
      specialisations.appendNew(working, spare);
    }
  }
}

// Appends a copy of every rule whose negative count is known to be 0.
void collectConsistent(const RuleSet& rules, RuleSet& consistent) {
  for (const Rule& rule : rules) {
    if (rule.n == 0) consistent.push_back(rule);
  }
}

}  // namespace

KyLearner::AttributeWeights KyLearner::computeAttributeWeights(const SelectorPositions& layout,
                                                               const AttributePowers* powers) {
  AttributeWeights weights;
  if (layout.empty()) return weights;
  const auto powerOf = [powers](const Attribute* attr) {
    if (powers != nullptr) {
      const auto taken = powers->find(attr);
      if (taken != powers->end()) return taken->second;
    }
    return attr->getDiscrPower();
  };
  const Attribute* first = layout.begin()->first;
  int costMax = first->getCost();
  int costMin = costMax;
  double powerMax = powerOf(first);
  double powerMin = powerMax;
  for (const auto& entry : layout) {
    const int cost = entry.first->getCost();
    const double power = powerOf(entry.first);
    if (cost > costMax) costMax = cost;
    if (cost < costMin) costMin = cost;
    if (power > powerMax) powerMax = power;
    if (power < powerMin) powerMin = power;
  }
  const double base = 0.5 / static_cast<double>(layout.size());
  for (const auto& entry : layout) {
    double weight = base;
    if (costMax > costMin) {
      weight += 0.5 * static_cast<double>(costMax - entry.first->getCost()) /
                static_cast<double>(costMax - costMin);
    }
    if (powerMin < powerMax) {
      weight += 0.5 * (powerOf(entry.first) - powerMin) / (powerMax - powerMin);
    }
    weights.emplace_hint(weights.end(), entry.first, weight);
  }
  return weights;
}

std::vector<Attribute*> KyLearner::chooseAttributes(AttributeWeights weights) {
  const WeightTable table = flatten(weights);
  std::vector<Attribute*> chosen;
  chosen.reserve(table.size());
  AttributeRoulette(table).draw(chosen);
  return chosen;
}

bool KyLearner::markCoveringRules(const Event& event, RuleSet& star) {
  bool any = false;
  for (Rule& rule : star) {
    const bool covered = event.isCoveredBy(rule.getComplex(), true, true);
    rule.setMarked(covered);
    any = any || covered;
  }
  return any;
}

bool KyLearner::generateStar(const Event& seed, EventSetPtr& uncovered, EventSet& positives,
                             EventSet& negatives, RuleSet& star, KyRun& run) {
  if (positives.empty() || negatives.empty() || uncovered.empty()) return false;
  const EventSetPtr* uncoveredList = &uncovered;
  RuleSet partial;
  RuleSet consistent;
  // Rules no longer needed, whose storage the next rules made reuse.
  RuleSet spare;
  star.clear();

  const long initialBudget = negativesBudget(negatives.size(), run.negatives_percentage_);
  long budget = initialBudget;
  bool first = true;
  CountingTables* tables = run.counting_tables_.get();
  // The rules' preparations serve this star's counts and searches alike.
  std::optional<RulePreparations::Scope> preparing;
  if (tables != nullptr) preparing.emplace(tables->preparations);
  moveNearestToFront(seed, negatives, tables);

  const SelectorPositions* layout = positives.front().getSelectorPositions();
  const WeightTable weights =
      layout != nullptr ? flatten(computeAttributeWeights(*layout, &run.attribute_powers_))
                        : WeightTable();
  AttributeRoulette roulette(weights);
  // The attributes' entries in the seed's layout, looked up once for every
  // extension of the star.
  // (A seed without a layout makes no extension, which reads none.)
  std::vector<SelectorPositions::const_iterator> entries(weights.size());
  if (const SelectorPositions* seedLayout = seed.getSelectorPositions()) {
    for (size_t k = 0; k < weights.size(); ++k) entries[k] = seedLayout->find(weights[k].attr);
  }
  std::vector<SelectorPositions::const_iterator> chosen;
  chosen.reserve(weights.size());

  // The initial extension: against the first negative that can be told
  // apart from the seed.
  auto negative = negatives.begin();
  for (; negative != negatives.end(); ++negative) {
    roulette.draw(entries, chosen);
    if (extendAgainstNegativeLimitedAt(seed, *negative, star, chosen, run.max_extend_, &spare)) {
      break;
    }
  }
  if (negative == negatives.end()) return false;
  if (std::next(negative) == negatives.end()) {
    ++run.num_stars_;
    return true;
  }
  run.LEF_partial_star_.reduceStar(star, positives, negatives, run, uncoveredList, false, false,
                                   true, false, run.maxstar_, &spare);
  ++negative;

  const bool pd = run.mode_ == MODE_PD;
  LEFCriterion* quality = run.LEF_partial_star_.getFirstQCriterion();
  // setDefaultLEFs gives every pd-mode partial-star LEF a Q criterion.
  KY_ASSERT(!pd || quality != nullptr);
  LEFCriterionMinNegatives minNegatives(0.0);
  Rule working;
  CompactComplex content;
  RuleSet specialisations;

  // The negatives are visited in order, those no rule of the star covers
  // passed over in one search: each of them would unmark every rule.
  StarScan scan(tables != nullptr ? tables->forNegatives(negatives) : nullptr,
                tables != nullptr ? &tables->preparations : nullptr);
  const PackedEvents* uncoveredTable =
      tables != nullptr ? tables->forUncovered(uncoveredList) : nullptr;
  for (size_t from = static_cast<size_t>(negative - negatives.begin()); from < negatives.size();) {
    if (budget <= 0) break;
    const size_t hit = scan.next(negatives, from, star);
    if (hit == negatives.size()) {
      for (Rule& rule : star) rule.setMarked(false);
      break;
    }
    negative = negatives.begin() + static_cast<std::ptrdiff_t>(hit);
    from = hit + 1;
    scan.mark(*negative, star);
    // The star changes from here on.
    scan.forget();
    bool needsWork = true;
    if (first) {
      first = false;
    } else {
      run.LEF_partial_star_.reduceStar(star, positives, negatives, run, uncoveredList, false,
                                       false, false, false, run.maxstar_, &spare);
      // The rules up to the first one still covering this negative that
      // cover no negative at all are kept aside.
      needsWork = false;
      for (const Rule& rule : star) {
        if (rule.n == 0) consistent.push_back(rule);
        if (rule.isMarked()) {
          needsWork = true;
          break;
        }
      }
    }
    roulette.draw(entries, chosen);
    if (!needsWork) continue;
    if (!extendAgainstNegativeLimitedAt(seed, *negative, partial, chosen, run.max_extend_,
                                        &spare)) {
      continue;
    }
    working.getComplex().setSelectorPositions(star.front().conditionLayout());

    if (pd) {
      quality->evaluate(partial, positives, negatives, run, uncoveredList, false, false, true,
                        true);
    } else {
      minNegatives.evaluate(partial, positives, negatives, run, uncoveredList, false, false, true,
                            true);
    }
    collectConsistent(partial, consistent);

    // Visit the rules that were in the star before this negative; the
    // rules appended meanwhile are passed over. The specialisations of a
    // rule are counted over the uncovered positives among those it covers.
    const auto last = std::prev(star.end());
    for (auto rule = star.begin();;) {
      const bool atLast = rule == last;
      const auto next = std::next(rule);
      if (rule->isMarked()) {
        if (uncoveredTable != nullptr) {
          uncoveredTable->keep(tables->preparations.of(*rule), false, false);
        }
        spare.splice(spare.end(), specialisations);
        specialise(*rule, partial, working, content, specialisations, spare);
        if (!pd) {
          star.splice(star.end(), specialisations);
          spare.splice(spare.end(), star, rule);
        } else if (specialisations.empty()) {
          // Nothing to compare with: the rule stays as it is.
          --budget;
        } else {
          quality->evaluate(specialisations, positives, negatives, run, uncoveredList, false,
                            false, false, false);
          if (quality->better(*rule, *quality->best(specialisations))) {
            --budget;
          } else {
            spare.splice(spare.end(), star, rule);
            star.splice(star.end(), specialisations);
            budget = initialBudget;
          }
        }
      }
      if (atLast) break;
      rule = next;
    }
    if (pd) star.splice(star.end(), partial);
  }

  ++run.num_stars_;
  removeDuplicateRules(consistent);
  star.splice(star.begin(), consistent);
  return !star.empty();
}

EventSetPtr::iterator KyLearner::chooseSeedAndGenerateStar(unsigned numberOfSeeds,
                                                           EventSetPtr& uncovered,
                                                           EventSet& positives,
                                                           EventSet& negatives, RuleSet& star,
                                                           KyRun& run) {
  if (uncovered.empty()) return uncovered.end();
  LEFCriterionMaxEstimatedNewPositivesQ criterion(0.0);
  const size_t candidates =
      numberOfSeeds < uncovered.size() ? numberOfSeeds : uncovered.size();
  double bestQuality = -1000.0;
  auto chosen = uncovered.begin();
  if (!negatives.empty()) {
    RuleSet extension;
    auto candidate = uncovered.begin();
    for (size_t i = 0; i < candidates; ++i, ++candidate) {
      if (!extendAgainstNegative(**candidate, negatives.front(), extension)) continue;
      criterion.evaluate(extension, positives, negatives, run, &uncovered, false, false, true,
                         false);
      const double quality = criterion.best(extension)->enpq;
      if (quality > bestQuality) {
        bestQuality = quality;
        chosen = candidate;
      }
    }
  }
  const Event seed = **chosen;
  return generateStar(seed, uncovered, positives, negatives, star, run) ? chosen
                                                                        : uncovered.end();
}
