// Learning a whole run group: merging, the group's attribute construction,
// attribute selection for all classes and per class, every run learnt on its
// own split of the events (covered concurrently, see LearningDriver.h), and
// the learnt rules brought back to the events' layout.
#include "learner/LearningDriver.h"

#include <deque>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/LearningThreads.h"
#include "learner/RunClock.h"
#include "learner/kyfunction.h"
#include "preparation/AttributeDiscrPower.h"
#include "preparation/AttributeDiscrPowerGainRatio.h"
#include "preparation/AttributeDiscrPowerPromise.h"
#include "representation/Assert.h"
#include "representation/Random.h"
#include "representation/RuleIds.h"

namespace {

// The quality measure of attribute selection `method`: gain ratio for
// gain_ratio, promise for promise and for any other code.
std::unique_ptr<AttributeDiscrPower> createMeasure(AttributeSelectionMethod method) {
  if (method == ATTRIBUTE_SELECTION_GAIN_RATIO) {
    return std::unique_ptr<AttributeDiscrPower>(new AttributeDiscrPowerGainRatio());
  }
  return std::unique_ptr<AttributeDiscrPower>(new AttributeDiscrPowerPromise());
}

// The cut below which an attribute is dropped: `threshold` itself when the
// tolerance is exactly 1.0, else the point `tolerance` of the way from the
// lowest to the highest power seen.
double selectionCut(double threshold, double tolerance, double highest, double lowest) {
  return tolerance == 1.0 ? threshold : (highest - lowest) * tolerance + lowest;
}

// One selection pass over the layout's attributes that are in neither set:
// rate each (rate(attr, measure) with a fresh measure of `method`), store
// the power in the attribute and print it; `highest` and `lowest` follow
// the powers seen from 0.0 and 1.0.
template <typename Rate>
void rateAttributes(const SelectorPositions& layout, const AttributeSet& ignored,
                    const AttributeSet& outputs, AttributeSelectionMethod method, Rate rate,
                    double& highest, double& lowest) {
  highest = 0.0;
  lowest = 1.0;
  for (const auto& entry : layout) {
    Attribute* attr = entry.first;
    if (ignored.count(attr) != 0 || outputs.count(attr) != 0) continue;
    const std::unique_ptr<AttributeDiscrPower> measure = createMeasure(method);
    const double q = rate(attr, *measure);
    attr->setDiscrPower(q);
    if (q > highest) highest = q;
    if (q < lowest) lowest = q;
    // Six significant digits, whatever precision earlier output left set.
    std::ostringstream power;
    power << q;
    std::cout << "# attribute selection: " << attr->getName() << " : " << power.str() << '\n';
  }
}

// Adds every attribute of the layout in neither set whose power lies below
// the cut to `ignored`, printing each.
void dropWeakAttributes(const SelectorPositions& layout, AttributeSet& ignored,
                        const AttributeSet& outputs, double cut) {
  for (const auto& entry : layout) {
    Attribute* attr = entry.first;
    if (ignored.count(attr) != 0 || outputs.count(attr) != 0) continue;
    if (!(attr->getDiscrPower() < cut)) continue;
    ignored.insert(attr);
    std::cout << "# ignoring attribute: " << *attr << '\n';
  }
}

// The rule's storage has the size of `layout`: it was laid out on it and
// not widened since.
bool storedOn(const Rule& rule, const SelectorPositions& layout) {
  const BasicComplex& complex = rule.getComplex();
  return complex.getBits().getSize() == layout.getBitCount() &&
         complex.getRanges().size() == layout.getRangeCount();
}

// Widens the rules still on `ruleLayout` to `fullLayout`
// (restoreRuleSetAttributes, in their places); a rule widened before, by an
// earlier pass or an earlier call on the same group, is only attached to
// `fullLayout`, so that no attribute is inserted twice.
void widenRules(RuleSet& rules, KyRun& run, SelectorPositions* ruleLayout,
                SelectorPositions* fullLayout) {
  for (auto rule = rules.begin(); rule != rules.end();) {
    const auto next = std::next(rule);
    if (storedOn(*rule, *ruleLayout)) {
      RuleSet single;
      single.splice(single.end(), rules, rule);
      restoreRuleSetAttributes(single, run, ruleLayout, fullLayout);
      rules.splice(next, single);
    } else {
      rule->getComplex().setSelectorPositions(fullLayout);
      if (rule->hasException()) rule->getException().setSelectorPositions(fullLayout);
    }
    rule = next;
  }
}

// restoreRunAttributes with widenRules on each rule set: nothing when the
// run has neither a cover nor input hypotheses.
void widenRunRules(KyRun& run, SelectorPositions* ruleLayout, SelectorPositions* fullLayout) {
  if (ruleLayout == nullptr || fullLayout == nullptr) return;
  if (run.cover_.empty() && run.input_hypotheses_.empty()) return;
  widenRules(run.cover_, run, ruleLayout, fullLayout);
  widenRules(run.input_hypotheses_, run, ruleLayout, fullLayout);
  widenRules(run.removed_rules_, run, ruleLayout, fullLayout);
  widenRules(run.ignore_events_, run, ruleLayout, fullLayout);
  for (RuleSet& alternative : run.alternative_covers_) {
    widenRules(alternative, run, ruleLayout, fullLayout);
  }
  run.consequent_.setSelectorPositions(fullLayout);
}

// Numbers the rules the calling thread makes in `part` for as long as it
// lives, when `inPart`.
class RuleIdsInPart {
 public:
  RuleIdsInPart(bool inPart, RuleIdPart part) : in_part_(inPart) {
    if (in_part_) enterRuleIdPart(part);
  }
  ~RuleIdsInPart() {
    if (in_part_) leaveRuleIdPart();
  }
  RuleIdsInPart(const RuleIdsInPart&) = delete;
  RuleIdsInPart& operator=(const RuleIdsInPart&) = delete;

 private:
  const bool in_part_;
};

// Leaves the part of the rule ids the calling thread works on, if any, when
// it goes, when `leave`.
class LeavesRuleIdPart {
 public:
  explicit LeavesRuleIdPart(bool leave) : leave_(leave) {}
  ~LeavesRuleIdPart() {
    if (leave_ && inRuleIdPart()) leaveRuleIdPart();
  }
  LeavesRuleIdPart(const LeavesRuleIdPart&) = delete;
  LeavesRuleIdPart& operator=(const LeavesRuleIdPart&) = delete;

 private:
  const bool leave_;
};

// Gives every rule of the run its final id.
void renumberRules(RuleSet& rules) {
  for (Rule& rule : rules) rule.renumber();
}
void renumberRules(KyRun& run) {
  renumberRules(run.cover_);
  renumberRules(run.removed_rules_);
  renumberRules(run.input_hypotheses_);
  renumberRules(run.ignore_events_);
  for (RuleSet& alternative : run.alternative_covers_) renumberRules(alternative);
}

// Gives up the run's value tables.
void releaseValueTables(KyRun& run) {
  ValueDistribution().swap(run.value_distribution_);
  giveBackNumericTables(run.numeric_value_distribution_);
  ValueDistribution().swap(run.uncovered_value_distribution_);
  giveBackNumericTables(run.uncovered_numeric_value_distribution_);
}

// A run is learnt unless it only tests or has no consequent.
bool isLearnt(const KyRun& run) { return run.mode_ != MODE_TEST && !run.consequent_.isEmpty(); }

// Whether every run that is learnt may be split and have its events
// treated on a worker, ahead of the runs before it: no run selects its own
// attributes (which prints, and stores the powers that the preparation of
// the runs before takes) or constructs attributes, and every run's
// treatment keeps to the run (KyLearner::treatsEventsApart).
bool treatedApart(const KyRuns& runs) {
  for (const auto& entry : runs) {
    const KyRun& run = entry.second;
    if (run.attribute_selection_method_ != ATTRIBUTE_SELECTION_NONE) return false;
    if (!isLearnt(run)) continue;
    if (!run.ci_.empty() || !KyLearner::treatsEventsApart(run)) return false;
  }
  return true;
}

}  // namespace

size_t learntRunCount(const KyRuns& runs) {
  size_t count = 0;
  for (const auto& entry : runs) {
    if (isLearnt(entry.second)) ++count;
  }
  return count;
}

// One run to learn: its events, split and prepared, and the random state
// its preparation left, handed to the workers for covering; the covering's
// result and final state.
struct GroupLearning::Covering {
  Covering(KyRun& learnt, const EventSet& groupEvents, ValueTables keeps)
      : run(learnt),
        events(groupEvents),
        tables(keeps),
        treatment([this] { treat(); }),
        job([this] { cover(); }) {}

  // Splits the group's events for the run, merged at once when the group
  // has their order for the run's output attribute.
  void splitEvents() {
    split = mergeOrder != nullptr
                ? splitMergedEventsForRun(events, *mergeOrder, positives, negatives, run)
                : splitEventsForRun(events, positives, negatives, run);
  }

  // The split and the first treatment of the events, when the run's
  // treatment keeps to the run (treatedApart): on a worker, ahead of the
  // seeding and of the runs before.
  void treat() {
    splitEvents();
    if (split) {
      const RunClock::Part part(clock);
      const RandomState before = randomState();
      treated = KyLearner().treatRunEvents(positives, negatives, run, true);
      KY_ASSERT(randomState() == before);
    }
    // The events of a run that is not covered go on this thread.
    if (!treated) releaseEvents();
  }

  void cover() {
    const RuleIdsInPart ids(concurrent, idPart);
    setRandomState(start);
    learnt = KyLearner().coverRun(positives, negatives, run, clock, valueTotals);
    end = randomState();
    // Covering never shuffles, so the preparing thread's shuffle generator
    // went on from where this run's would have left it.
    KY_ASSERT(end.shuffle == start.shuffle);
    // Nothing points into the events any more.
    releaseEvents();
    releaseTables();
  }

  void releaseEvents() {
    EventSet().swap(positives);
    EventSet().swap(negatives);
  }

  // The run's value tables go when the group learns so, once the run is
  // covered or its preparation ended it.
  void releaseTables() {
    if (tables == ValueTables::Released) releaseValueTables(run);
  }

  KyRun& run;
  const EventSet& events;
  const SplitMergeOrder* mergeOrder = nullptr;  // the group's, or null
  const GroupValueTotals* valueTotals = nullptr;  // the group's, or null
  const ValueTables tables;
  EventSet positives;
  EventSet negatives;
  bool split = false;
  bool treated = false;
  RunClock clock;
  RandomState start{};
  RandomState end{};
  bool learnt = false;
  // On a worker thread, the covering numbers its rules in its own part.
  bool concurrent = false;
  RuleIdPart idPart = 0;
  RunWorkers::Job treatment;
  RunWorkers::Job job;
};

GroupLearning::GroupLearning(Nesting nesting) : nested_(nesting == Nesting::Nested) {}

GroupLearning::~GroupLearning() {
  if (workers_ == nullptr) return;
  for (const auto& covering : treating_) workers_->waitQuietly(covering->treatment);
  for (const auto& covering : coverings_) workers_->waitQuietly(covering->job);
}

bool GroupLearning::covered() const {
  for (const auto& covering : coverings_) {
    if (!workers_->finished(covering->job)) return false;
  }
  return true;
}

void GroupLearning::waitCovered() {
  for (const auto& covering : coverings_) workers_->wait(covering->job);
}

void GroupLearning::leaveRandomState() const {
  if (last_state_ != nullptr) setRandomState(last_state_->end);
}

void GroupLearning::start(EventSet& events, KyRuns& runs, bool applyCI, RunWorkers& workers,
                          ValueTables tables) {
  events_ = &events;
  runs_ = &runs;
  workers_ = &workers;
  tables_ = tables;
  // Nested, the calling thread goes on in the part it works on last.
  const LeavesRuleIdPart leaves(workers.concurrent() && !nested_);
  if (events.empty()) return;
  none_ = false;
  mergeIdenticalEvents(events);
  setRandomSeed(static_cast<unsigned>(runs.random_seed_));
  const SelectorPositions* firstLayout = events.front().getSelectorPositions();
  SelectorPositions entryLayout = firstLayout != nullptr ? *firstLayout : SelectorPositions();

  if (applyCI && !runs.ci_.empty()) {
    randomShuffle(events.begin(), events.end());
    runs.ci_.createAttributes(events.front().getSelectorPositions(), runs, events);
    runs.ci_.apply(events);
  }
  // From here on the events' layout holds the constructed attributes too.
  SelectorPositions* layout = events.front().getSelectorPositions();
  layout_ = layout;
  const SelectorPositions noAttributes;
  const SelectorPositions& attributes = layout != nullptr ? *layout : noAttributes;

  if (runs.attribute_selection_method_ != ATTRIBUTE_SELECTION_NONE) {
    std::cout << "# attribute selection for all classes ..." << '\n';
    double highest;
    double lowest;
    rateAttributes(attributes, runs.ignore_attributes_, runs.output_attributes_,
                   runs.attribute_selection_method_,
                   [&](Attribute* attr, AttributeDiscrPower& measure) {
                     return measure.evaluate(attr, events, runs);
                   },
                   highest, lowest);
    const double tolerance = runs.attribute_selection_tolerance_;
    const double threshold = runs.attribute_selection_threshold_;
    if (threshold > 0.0 || tolerance != 1.0) {
      dropWeakAttributes(attributes, runs.ignore_attributes_, runs.output_attributes_,
                         selectionCut(threshold, tolerance, highest, lowest));
    }
  }

  // With concurrent workers, runs whose treatment keeps to the run are all
  // set up first (which prints nothing for them), then split and treated
  // on the workers ahead and prepared in order (prepareTreated).
  const bool ahead = workers.concurrent() && treatedApart(runs);
  std::deque<std::unique_ptr<Covering>> waiting;
  for (auto& entry : runs) {
    std::unique_ptr<Covering> covering = setUpRun(entry.second, attributes, entryLayout);
    if (covering == nullptr) continue;
    covering->mergeOrder = mergeOrderFor(covering->run);
    covering->valueTotals = valueTotalsFor(covering->run);
    if (ahead) {
      waiting.push_back(std::move(covering));
      continue;
    }
    covering->splitEvents();
    prepareInOrder(std::move(covering), false);
  }
  if (ahead) prepareTreated(waiting);
  KY_ASSERT(last_state_ == nullptr || randomState() == handed_over_state_);
}

const SplitMergeOrder* GroupLearning::mergeOrderFor(const KyRun& run) {
  if (!handleAmbiguitiesMerges(run)) return nullptr;
  const Attribute* output = singleOutputAttribute(run);
  if (output == nullptr) return nullptr;
  std::unique_ptr<SplitMergeOrder>& order = merge_orders_[output];
  if (order == nullptr) {
    order = std::make_unique<SplitMergeOrder>();
    order->build(*events_, output);
  }
  return order->size() != 0 ? order.get() : nullptr;
}

const GroupValueTotals* GroupLearning::valueTotalsFor(const KyRun& run) {
  if (runs_->size() < 2 || !KyLearner::sharesGroupTotals(run)) return nullptr;
  const Attribute* output = singleOutputAttribute(run);
  if (output == nullptr) return nullptr;
  std::unique_ptr<GroupValueTotals>& totals = value_totals_[output];
  if (totals == nullptr) {
    totals = std::make_unique<GroupValueTotals>();
    totals->build(*events_, output);  // totals that cannot serve are not read
  }
  return totals.get();
}

std::unique_ptr<GroupLearning::Covering> GroupLearning::setUpRun(
    KyRun& run, const SelectorPositions& attributes, SelectorPositions& entryLayout) {
  const KyRuns& runs = *runs_;
  SelectorPositions* layout = layout_;
  // A run given no consequent has no layout and is not learnt. A
  // consequent that has one is brought to the current layout before it is
  // printed or tested.
  const bool hasConsequent = !run.consequent_.isEmpty();
  if (hasConsequent) run.consequent_.setSelectorPositions(layout);

  if (run.attribute_selection_method_ != ATTRIBUTE_SELECTION_NONE) {
    std::cout << "# attribute selection for class " << run.consequent_ << '\n';
    double highest;
    double lowest;
    rateAttributes(attributes, run.ignore_attributes_, run.output_attributes_,
                   run.attribute_selection_method_,
                   [&](Attribute* attr, AttributeDiscrPower& measure) {
                     return measure.evaluateForRun(attr, *events_, run);
                   },
                   highest, lowest);
    if (run.attribute_selection_threshold_ > 0.0) {
      dropWeakAttributes(attributes, run.ignore_attributes_, run.output_attributes_,
                         selectionCut(run.attribute_selection_threshold_,
                                      run.attribute_selection_tolerance_, highest, lowest));
    }
  }

  // Widening the given rules to the current layout records the
  // constructed attributes as ignored; the run does not keep that.
  const AttributeSet saved = run.ignore_attributes_;
  if (layout != nullptr) {
    widenRules(run.ignore_events_, run, &entryLayout, layout);
    widenRules(run.input_hypotheses_, run, &entryLayout, layout);
  }
  run.consequent_.setSelectorPositions(layout);
  // The model too: it was read on the layout before construction, and
  // events are tested against it (and it is printed) on the current one.
  if (!run.model_.isEmpty()) run.model_.setSelectorPositions(layout);
  run.ignore_attributes_ = saved;
  own_ignored_[&run] = run.ignore_attributes_;

  if (!isLearnt(run)) return nullptr;
  run.ignore_names_.insert(runs.ignore_names_.begin(), runs.ignore_names_.end());
  if (!runs.output_attributes_.empty()) run.output_attributes_ = runs.output_attributes_;
  run.ignore_attributes_.insert(runs.ignore_attributes_.begin(), runs.ignore_attributes_.end());
  run.seed_ = runs.random_seed_;
  return std::unique_ptr<Covering>(new Covering(run, *events_, tables_));
}

void GroupLearning::prepareTreated(std::deque<std::unique_ptr<Covering>>& waiting) {
  while (!waiting.empty() || !treating_.empty()) {
    // The runs holding their events, treated or handed over and not yet
    // covered, stay as many as the sequential preparation lets be: twice
    // as many as there are threads (the jobs the workers run and those
    // queued), and one more.
    while (!waiting.empty() &&
           (treating_.empty() || treating_.size() + uncoveredCount() < 2 * workers_->threads())) {
      treating_.push_back(std::move(waiting.front()));
      waiting.pop_front();
      workers_->submit(treating_.back()->treatment);
    }
    workers_->wait(treating_.front()->treatment);
    std::unique_ptr<Covering> covering = std::move(treating_.front());
    treating_.pop_front();
    prepareInOrder(std::move(covering), true);
  }
}

void GroupLearning::prepareInOrder(std::unique_ptr<Covering> covering, bool treatedAhead) {
  result_ = false;
  result_from_ = nullptr;
  if (!covering->split) return;
  // Nothing drew from this thread's generators since the last covering
  // was handed over; a sequential program would have drawn it after that
  // covering.
  KY_ASSERT(last_state_ == nullptr || randomState() == handed_over_state_);
  last_state_ = nullptr;
  Covering& c = *covering;
  KyLearner learner;
  bool prepared;
  if (treatedAhead) {
    // As prepareRun after the treatment: the treatment drew nothing, so the
    // seeding may come after it.
    const RunClock::Part part(c.clock);
    setRandomSeed(static_cast<unsigned>(c.run.seed_));
    prepared = c.treated && learner.finishRunPreparation(c.positives, c.negatives, c.run, true);
  } else {
    // Learning nested in the preparation shares the workers.
    prepared = learner.prepareRun(c.positives, c.negatives, c.run, true, c.clock, workers_);
  }
  if (!prepared) {
    c.releaseTables();
    return;
  }
  handOver(std::move(covering));
}

size_t GroupLearning::uncoveredCount() {
  while (first_uncovered_ < coverings_.size() &&
         workers_->finished(coverings_[first_uncovered_]->job)) {
    ++first_uncovered_;
  }
  return coverings_.size() - first_uncovered_;
}

void GroupLearning::handOver(std::unique_ptr<Covering> covering) {
  covering->start = randomState();
  result_from_ = last_state_ = covering.get();
  if (workers_->concurrent()) {
    // The covering's rules come next in the sequential order, then what
    // this thread does up to the next hand-over.
    if (inRuleIdPart()) leaveRuleIdPart();
    covering->concurrent = true;
    covering->idPart = openRuleIdPart();
    enterRuleIdPart(openRuleIdPart());
  }
  coverings_.push_back(std::move(covering));
  workers_->submit(coverings_.back()->job);
  handed_over_state_ = randomState();
}

bool GroupLearning::finish() {
  if (none_) return false;
  waitCovered();
  if (workers_->concurrent() && !nested_) {
    for (auto& entry : *runs_) renumberRules(entry.second);
  }
  for (auto& entry : *runs_) entry.second.ci_.apply(*events_);
  for (auto& entry : *runs_) {
    KyRun& run = entry.second;
    widenRunRules(run, &run.selector_positions_, layout_);
    run.ignore_attributes_ = own_ignored_[&run];
  }
  return result_from_ != nullptr ? result_from_->learnt : result_;
}

bool learnGroup(EventSet& events, KyRuns& runs, bool applyCI, RunWorkers& workers,
                ValueTables tables) {
  GroupLearning learning;
  learning.start(events, runs, applyCI, workers, tables);
  const bool result = learning.finish();
  learning.leaveRandomState();
  return result;
}

void learnNestedGroups(EventSet& events, std::deque<KyRuns>& groups, bool applyCI,
                       ValueTables tables, RunWorkers* workers,
                       const std::function<void(size_t)>& learnt) {
  if (workers == nullptr || !workers->concurrent()) {
    for (size_t k = 0; k < groups.size(); ++k) {
      KyLearner().learn(events, groups[k], applyCI, tables);
      learnt(k);
    }
    return;
  }
  // Each start reseeds the seeded generator, and the shuffle generator goes
  // on only on this thread: between one group's last hand-over and the next
  // start, learning one group after another draws nothing the next one
  // reads, and finishing draws nothing. So the state the last group leaves
  // is the sequential one.
  std::deque<std::unique_ptr<GroupLearning>> learning;  // started, not finished
  size_t finished = 0;
  auto finishCovered = [&](bool all) {
    while (!learning.empty() && (all || learning.front()->covered())) {
      learning.front()->finish();
      if (finished + 1 == groups.size()) learning.front()->leaveRandomState();
      learning.pop_front();
      learnt(finished++);
    }
  };
  for (KyRuns& runs : groups) {
    learning.push_back(std::make_unique<GroupLearning>(GroupLearning::Nesting::Nested));
    learning.back()->start(events, runs, applyCI, *workers, tables);
    finishCovered(false);
  }
  finishCovered(true);
}

bool KyLearner::learn(EventSet& events, KyRuns& runs, bool applyCI, ValueTables tables) {
  // A single run gains nothing from another thread.
  RunWorkers workers(learntRunCount(runs) > 1 ? learningThreads() : 1);
  return learnGroup(events, runs, applyCI, workers, tables);
}
