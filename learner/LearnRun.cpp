// Learning one run: the preparation of its events, the covering loop with
// its stop rule on stalled improvement, and the post-processing of the
// cover.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/RunClock.h"
#include "learner/kyfunction.h"
#include "preparation/UnknownValues.h"
#include "representation/Assert.h"
#include "representation/PreparedRules.h"
#include "representation/Random.h"

namespace {

// Shuffles the positives and stores both counts in the run; false when
// either set is empty.
bool shuffleAndCount(EventSet& positives, EventSet& negatives, KyRun& run) {
  randomShuffle(positives.begin(), positives.end());
  run.num_positives_ = static_cast<int32_t>(positives.size());
  run.num_negatives_ = static_cast<int32_t>(negatives.size());
  return run.num_positives_ != 0 && run.num_negatives_ != 0;
}

// `value` truncated toward zero, held within int's range (0 for not a
// number), so that a percentage from the input cannot overflow the
// conversion.
int truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

// The positives not yet covered, in the order the covering loop visits them,
// with each event's entry found in constant time. The list itself is what
// star generation and the criteria read; the index only answers where an
// event stands in it, which is what a search from the front would find, as
// an event is listed at most once.
class UncoveredPositives {
 public:
  explicit UncoveredPositives(const EventSet& positives)
      : positives_(positives), entries_(positives.size(), list_.end()) {
    for (const Event& e : positives) append(&e);
  }

  EventSetPtr& list() { return list_; }
  bool empty() const { return list_.empty(); }

  // The event's entry, or the list's end when it is not listed.
  EventSetPtr::iterator find(const Event* event) {
    const size_t i = indexOf(event);
    return listed(i) ? entries_[i] : list_.end();
  }
  void erase(EventSetPtr::iterator entry) {
    entries_[indexOf(*entry)] = list_.end();
    list_.erase(entry);
  }
  // Lists the event at the end; it must not be listed already.
  void append(const Event* event) {
    const size_t i = indexOf(event);
    KY_ASSERT(!listed(i));
    entries_[i] = list_.insert(list_.end(), event);
  }

 private:
  size_t indexOf(const Event* event) const {
    KY_ASSERT(event >= positives_.data() && event < positives_.data() + positives_.size());
    return static_cast<size_t>(event - positives_.data());
  }
  // "Not listed" is held as the list's end, which stays valid while the
  // list changes.
  bool listed(size_t i) const { return entries_[i] != list_.end(); }

  const EventSet& positives_;
  EventSetPtr list_;
  std::vector<EventSetPtr::iterator> entries_;  // per positive: its entry, or the end
};

// Lends the tables to the run for as long as it lives.
class TablesInUse {
 public:
  TablesInUse(KyRun& run, CountingTables& tables) : run_(run) {
    run_.counting_tables_.set(&tables);
  }
  ~TablesInUse() { run_.counting_tables_.set(nullptr); }
  TablesInUse(const TablesInUse&) = delete;
  TablesInUse& operator=(const TablesInUse&) = delete;

 private:
  KyRun& run_;
};

// Takes the discriminatory powers of the attributes of the events' layout
// into the run: star generation weighs the attributes by these, whatever
// another run's attribute selection stores in the attributes while this
// run is covered.
void takeAttributePowers(const EventSet& events, KyRun& run) {
  run.attribute_powers_.clear();
  const SelectorPositions* layout = events.front().getSelectorPositions();
  if (layout == nullptr) return;
  for (const auto& entry : *layout) {
    run.attribute_powers_.emplace(entry.first, entry.first->getDiscrPower());
  }
}

// Leaves the powers taken to the run until the covering ends, however it
// ends.
class AttributePowersInUse {
 public:
  explicit AttributePowersInUse(KyRun& run) : run_(run) {}
  ~AttributePowersInUse() { run_.attribute_powers_.clear(); }
  AttributePowersInUse(const AttributePowersInUse&) = delete;
  AttributePowersInUse& operator=(const AttributePowersInUse&) = delete;

 private:
  KyRun& run_;
};

// Whether the run's events stay as split until the covering: no attribute
// construction, no ignored attribute, unknown values left alone.
bool keptAsSplit(const KyRun& run, bool applyRunCI) {
  return (!applyRunCI || run.ci_.empty()) && run.ignore_attributes_.empty() &&
         run.ignore_names_.empty() &&
         (run.handling_unknown_values_ == UNKNOWN_PROGRAM_SELECTED ||
          run.handling_unknown_values_ == UNKNOWN_INSIDE_KY);
}

// Empties the covered-event lists of every rule, and restores the rules
// kept compact: the rules leave the covering whole, to be read by any
// thread.
void releaseRules(RuleSet& rules) {
  for (Rule& rule : rules) {
    rule.coveredNewPositives.clear();
    rule.coveredPositives.clear();
    rule.coveredNegatives.clear();
    rule.expand();
  }
}

// Orders the cover by LEF_sort_, best rule first (evaluated with `force`).
void sortCover(RuleSet& cover, const EventSet& positives, const EventSet& negatives, KyRun& run,
               bool force) {
  run.LEF_sort_.evaluate(cover, positives, negatives, run, nullptr, false, false, false, force);
  run.LEF_sort_.sortStar(cover);
  cover.reverse();
}

// The weight of the positives that no rule of `cover` covers (each rule's
// exception part taken out).
uint32_t uncoveredWeight(const RuleSet& cover, const EventSet& positives) {
  PreparedRules prepared;
  prepared.assign(cover);
  uint32_t weight = 0;
  for (const Event& e : positives) {
    if (!prepared.coversAny(e, false, false)) weight += static_cast<uint32_t>(e.getWeight());
  }
  return weight;
}

// Which positives seed the stars of the covering loop, which decides what
// a star is tuned on.
enum class StarSeeds {
  // Positives not covered yet: a star is tuned on the run's tables of the
  // uncovered positives, for the new positives it covers.
  Uncovered,
  // Once every positive is covered, the additional_stars_ stars, each
  // seeded by a covered positive: the tables of the uncovered positives
  // hold none, and tuned on them every change would tie until the rules
  // lost their conditions, so such a star is tuned on all events, as the
  // final cover is.
  Additional
};

// Tunes the rules of a star just made, by optimizeContinuousRanges, as
// `seeds` says; `uncovered` is the list of the uncovered positives. Only
// with optimize_ruleset_ outside MODE_TF; otherwise the star stays as made.
void tuneStar(RuleSet& star, const EventSet& positives, const EventSet& negatives, KyRun& run,
              const EventSetPtr& uncovered, StarSeeds seeds) {
  if (!run.optimize_ruleset_ || run.mode_ == MODE_TF) return;
  if (seeds == StarSeeds::Additional) {
    optimizeContinuousRanges(star, positives, negatives, run, nullptr, false);
  } else {
    optimizeContinuousRanges(star, positives, negatives, run, &uncovered,
                             run.optimize_ranges_on_new_positives_);
  }
}

// The removal step when a star joins the cover: the positives that the
// star's rules newly cover (the union of their coveredNewPositives, which
// are emptied), in positive-set order, leave the uncovered list, the run's
// value tables of the uncovered positives and the sums of its numeric
// table in `tables`; one no longer listed is passed over. True when
// `seed`, an entry of the list, is among them (the entry is then gone).
// `newlyCovered` is working space, its storage kept from star to star.
bool removeNewlyCovered(RuleSet& star, UncoveredPositives& uncovered, EventSetPtr::iterator seed,
                        KyRun& run, CountingTables& tables,
                        std::vector<const Event*>& newlyCovered) {
  newlyCovered.clear();
  for (Rule& rule : star) {
    newlyCovered.insert(newlyCovered.end(), rule.coveredNewPositives.begin(),
                        rule.coveredNewPositives.end());
    rule.coveredNewPositives.clear();
  }
  std::sort(newlyCovered.begin(), newlyCovered.end());
  newlyCovered.erase(std::unique(newlyCovered.begin(), newlyCovered.end()), newlyCovered.end());
  // Those still listed are kept in place, in order.
  bool seedCovered = false;
  size_t removed = 0;
  for (const Event* event : newlyCovered) {
    const EventSetPtr::iterator entry = uncovered.find(event);
    if (entry == uncovered.list().end()) continue;
    if (entry == seed) seedCovered = true;
    uncovered.erase(entry);
    newlyCovered[removed++] = event;
  }
  newlyCovered.resize(removed);
  removeCoveredPositives(newlyCovered, run.uncovered_value_distribution_,
                         run.uncovered_numeric_value_distribution_);
  tables.uncoveredNumericSums.update(newlyCovered);
  return seedCovered;
}

}  // namespace

bool KyLearner::learnRun(EventSet& positives, EventSet& negatives, KyRun& run,
                         bool applyRunCI) {
  RunClock clock;
  return prepareRun(positives, negatives, run, applyRunCI, clock) &&
         coverRun(positives, negatives, run, clock);
}

bool KyLearner::prepareRun(EventSet& positives, EventSet& negatives, KyRun& run,
                           bool applyRunCI, RunClock& clock, RunWorkers* workers) {
  const RunClock::Part part(clock);
  setRandomSeed(static_cast<unsigned>(run.seed_));
  return treatRunEvents(positives, negatives, run, applyRunCI, workers) &&
         finishRunPreparation(positives, negatives, run, applyRunCI);
}

bool KyLearner::treatsEventsApart(const KyRun& run) {
  return run.handling_unknown_values_ != UNKNOWN_INDUCTION && run.ambiguity_ != AMBIGUITY_DISPLAY;
}

// Preparation on the run's layout as split. When neither attribute
// construction, ignored attributes nor the handling of unknown values
// changes the events (or reads the run's value tables), the tables are
// first read after coverRun makes them again, so none are made here.
bool KyLearner::treatRunEvents(EventSet& positives, EventSet& negatives, KyRun& run,
                               bool applyRunCI, RunWorkers* workers) {
  handleAmbiguities(positives, negatives, run);
  run.events_merged_ = false;
  const bool learns = !positives.empty() && !negatives.empty() && run.mode_ != MODE_TEST;
  setDefaultLEFs(positives, negatives, run, !(keptAsSplit(run, applyRunCI) && learns));
  handleUnknownValues(run, positives, negatives, workers);
  return !positives.empty() && !negatives.empty() && run.mode_ != MODE_TEST;
}

// In that same case, treating the events again after the shuffle would
// only put the positives back as they are after the first treatment: the
// shuffle then only makes its draws, and the events stay.
bool KyLearner::finishRunPreparation(EventSet& positives, EventSet& negatives, KyRun& run,
                                     bool applyRunCI) {
  if (keptAsSplit(run, applyRunCI) && handleAmbiguitiesMerges(run)) {
    // No construction and no ignored attributes: those steps leave the
    // events alone.
    skipShuffle(positives.size());
  } else {
    if (!shuffleAndCount(positives, negatives, run)) return false;
    // The run's own attribute construction, then its ignored attributes
    // leave the events; the preparation is repeated on the final layout.
    if (applyRunCI) {
      run.ci_.createAttributes(positives.front().getSelectorPositions(), run, positives,
                               negatives);
      run.ci_.apply(positives);
      run.ci_.apply(negatives);
    }
    if (!run.ignore_attributes_.empty() || !run.ignore_names_.empty()) {
      removeIgnoredAttributes(positives, negatives, run);
    }
    handleAmbiguities(positives, negatives, run);
  }
  if (!shuffleAndCount(positives, negatives, run)) return false;
  takeAttributePowers(positives, run);
  return true;
}

bool KyLearner::sharesGroupTotals(const KyRun& run) {
  return keptAsSplit(run, true) && handleAmbiguitiesMerges(run);
}

bool KyLearner::coverRun(EventSet& positives, EventSet& negatives, KyRun& run,
                         RunClock& clock, const GroupValueTotals* groupTotals) {
  clock.start();
  const AttributePowersInUse powers(run);
  // The value tables of the final events; they read and change only the
  // run, so they are made on the thread that covers it.
  setDefaultLEFs(positives, negatives, run, true,
                 groupTotals != nullptr && sharesGroupTotals(run) ? groupTotals : nullptr);

  // The covering loop, counting over packed tables of the events, which
  // change no more from here on but for the order of the negatives; the
  // uncovered positives' table is made again whenever the list changes.
  UncoveredPositives uncovered(positives);
  CountingTables tables;
  tables.assign(positives, negatives, uncovered.list());
  tables.numericSums.assign(run.numeric_value_distribution_);
  tables.uncoveredNumericSums.assign(run.uncovered_numeric_value_distribution_);
  const TablesInUse inUse(run, tables);
  RuleSet star;
  run.cover_.clear();
  run.average_star_size_ = 0.0;
  run.num_stars_ = 0;
  int maxNp = 0;
  int threshold = 0;
  int stalled = 0;
  const unsigned fewerSeeds = static_cast<unsigned>(run.num_positives_ - 1);
  unsigned additionalSeeds = fewerSeeds < static_cast<unsigned>(run.additional_stars_)
                                 ? fewerSeeds
                                 : static_cast<unsigned>(run.additional_stars_);
  const bool tf = run.mode_ == MODE_TF;
  const LEFCriterionMaxNewPositives byNewPositives(0.0);
  std::vector<const Event*> newlyCovered;
  StarSeeds seeds = StarSeeds::Uncovered;

  while (!uncovered.empty() && run.rule_improvement_np_coverage_probe_ > stalled) {
    EventSetPtr& list = uncovered.list();
    bool seedCovered = false;
    bool starMade = false;
    EventSetPtr::iterator seed = list.begin();
    if (run.learn_rules_mode_ == LEARN_RULES_MULTI_SEED) {
      const EventSetPtr::iterator chosen = chooseSeedAndGenerateStar(
          run.number_of_seeds_, list, positives, negatives, star, run);
      // Without a star, the choice fell back to the first entry.
      if (chosen != list.end()) {
        seed = chosen;
        starMade = true;
      }
    } else {
      const Event seedEvent = **seed;
      starMade = generateStar(seedEvent, list, positives, negatives, star, run);
    }

    if (starMade) {
      tuneStar(star, positives, negatives, run, list, seeds);
      run.LEF_star_.reduceStar(star, positives, negatives, run, &list, true, false, false, false,
                               run.maxrule_);
      if (!tf) {
        const RuleSet::iterator best = byNewPositives.best(star);
        if (best != star.end()) {
          if (best->np > maxNp) {
            maxNp = best->np;
            threshold = truncateToInt(maxNp * run.rule_improvement_np_coverage_percentage_);
          }
          stalled = best->np < threshold ? stalled + 1 : 0;
        }
      }
      run.average_star_size_ += static_cast<double>(star.size());
      seedCovered = removeNewlyCovered(star, uncovered, seed, run, tables, newlyCovered);
      // The cover holds its rules' complexes whole (range tuning may add
      // compact ones later; releaseRules restores those).
      for (const Rule& rule : star) {
        run.cover_.push_back(rule);
        run.cover_.back().expand();
      }
    }

    // The seed leaves the list whether or not its star covered it.
    if (!seedCovered) uncovered.erase(seed);
    if (uncovered.empty() && additionalSeeds > 0) {
      --additionalSeeds;
      seeds = StarSeeds::Additional;
      uncovered.append(&positives[randomBelow(static_cast<unsigned>(run.num_positives_))]);
    }
    tables.packedUncovered.assign(uncovered.list());
  }
  if (run.num_stars_ > 0) run.average_star_size_ /= run.num_stars_;
  if (run.cover_.empty()) return false;

  // Post-processing of the cover.
  RuleSet& cover = run.cover_;
  if (run.optimize_ruleset_ && !tf) {
    optimizeContinuousRanges(cover, positives, negatives, run, nullptr, false);
  }
  moveSubsumedRules(cover, run.removed_rules_, positives, negatives, run);
  trimRules(cover, positives, negatives, run.trim_, tables.forPositives(positives));
  if (!run.LEF_sort_.empty()) sortCover(cover, positives, negatives, run, false);
  optimizeRuleSet(cover, positives, negatives, run);
  if (tf && run.truncate_) truncateRuleSet(cover, positives, negatives, run);
  // Trimming can make rules equal, and the rule-set optimisation keeps them
  // all when they cover no positive: the cover keeps one of each.
  removeDuplicateRules(cover);
  if (run.display_selectors_coverage_) {
    // Counted over the tables: the sums do not depend on the negatives'
    // order.
    const PackedEvents* packedPositives = tables.forPositives(positives);
    const PackedEvents* packedNegatives = tables.forNegatives(negatives);
    if (packedPositives != nullptr && packedNegatives != nullptr) {
      cover.selectorCoverage(*packedPositives, *packedNegatives);
    } else {
      cover.selectorCoverage(positives, negatives);
    }
  }
  if (!run.LEF_sort_.empty()) sortCover(cover, positives, negatives, run, true);

  clock.stop();
  run.cpu_seconds_ = clock.cpuSeconds();
  run.elapsed_seconds_ = clock.elapsedSeconds();

  // The lists point into the caller's event sets, which do not outlive the
  // call.
  releaseRules(cover);
  // What the final cover leaves uncovered: the rule-set optimisation counts
  // it only for a cover of two rules or more, and truncation may uncover
  // more.
  run.uncovered_positive_weight_ = uncoveredWeight(cover, positives);
  releaseRules(run.removed_rules_);
  for (RuleSet& alternative : run.alternative_covers_) releaseRules(alternative);
  return !cover.empty();
}
