// Moving events and rules between the problem's layout and a run's own,
// narrower layout.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "learner/KyRun.h"
#include "learner/SplitMergeOrder.h"
#include "learner/kyfunction.h"
#include "representation/PreparedCoverage.h"

namespace {

// Places in the storage of events or complexes: layout entries, or storage
// that no entry holds.
typedef std::vector<SelectorPosition> RemovalList;

// Range places first, by index, then bit blocks, by first bit: the order
// in which the places lie in storage.
bool inStorageOrder(const SelectorPosition& a, const SelectorPosition& b) {
  if (a.isContinuous != b.isContinuous) return a.isContinuous;
  return a.isContinuous ? a.rangeIndex < b.rangeIndex : a.firstBit < b.firstBit;
}

bool samePlace(const SelectorPosition& a, const SelectorPosition& b) {
  return a.isContinuous == b.isContinuous && a.rangeIndex == b.rangeIndex &&
         a.firstBit == b.firstBit && a.lastBit == b.lastBit;
}

// The storage the layout counts but no entry of it holds (an attribute
// taken out of the layout without renumbering, as discretization does):
// every such range index, and every run of such bits as one block, in
// storage order.
RemovalList unusedStorage(const SelectorPositions& layout) {
  std::vector<bool> rangeUsed(layout.getRangeCount(), false);
  std::vector<bool> bitUsed(layout.getBitCount(), false);
  for (const auto& entry : layout) {
    const SelectorPosition& p = entry.second;
    if (p.isContinuous) {
      if (p.rangeIndex < rangeUsed.size()) rangeUsed[p.rangeIndex] = true;
    } else {
      for (unsigned b = p.firstBit; b <= p.lastBit && b < bitUsed.size(); ++b) bitUsed[b] = true;
    }
  }
  RemovalList unused;
  for (unsigned i = 0; i < rangeUsed.size(); ++i) {
    if (!rangeUsed[i]) unused.push_back(SelectorPosition(i));
  }
  for (unsigned b = 0; b < bitUsed.size();) {
    if (bitUsed[b]) {
      ++b;
      continue;
    }
    unsigned end = b;
    while (end + 1 < bitUsed.size() && !bitUsed[end + 1]) ++end;
    unused.push_back(SelectorPosition(b, end));
    b = end + 1;
  }
  return unused;
}

// Takes the entries out of the event, last first, so that the earlier
// blocks and range indices still hold when their turn comes.
void removeEntries(Event& event, const RemovalList& removal) {
  BitVector& bits = event.getBits();
  Ranges& ranges = event.getRanges();
  for (auto p = removal.rbegin(); p != removal.rend(); ++p) {
    if (p->isContinuous) {
      if (p->rangeIndex < ranges.size()) {
        ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(p->rangeIndex));
      }
    } else if (p->lastBit < bits.getSize()) {
      bits.removeBits(p->firstBit, p->lastBit);
    }
  }
}

// Whether an event has a specific value (no "?", "N/A" or "*") on every
// output attribute. The attributes' entries are looked up once in `layout`
// for the events laid out on it; other events look them up themselves.
class OutputValues {
 public:
  OutputValues(const AttributeSet& outputs, const SelectorPositions* layout)
      : outputs_(outputs), layout_(layout) {
    if (layout_ == nullptr) return;
    for (const Attribute* attr : outputs_) {
      const auto pos = attr == nullptr ? layout_->end() : layout_->find(attr);
      if (pos == layout_->end()) {
        missing_ = true;
        return;
      }
      positions_.push_back(pos);
    }
  }

  bool heldBy(const Event& event) const {
    if (layout_ == nullptr || event.getSelectorPositions() != layout_) {
      for (const Attribute* attr : outputs_) {
        if (!event.hasSelector(attr)) return false;
      }
      return true;
    }
    if (missing_) return false;
    for (const auto& pos : positions_) {
      if (!event.hasSelectorAt(pos)) return false;
    }
    return true;
  }

 private:
  const AttributeSet& outputs_;
  const SelectorPositions* layout_;
  bool missing_ = false;
  std::vector<SelectorPositions::const_iterator> positions_;
};

// Inserts an unconstrained selector at the place `p` gives in the full
// layout: a full range, or a block of set bits. Positions past the end (a
// rule layout that is not part of the full layout) append instead.
void insertUnconstrained(BasicComplex& c, const SelectorPosition& p) {
  if (p.isContinuous) {
    Ranges& ranges = c.getRanges();
    const size_t at = std::min<size_t>(p.rangeIndex, ranges.size());
    ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(at), Range());
  } else {
    BitVector& bits = c.getBits();
    bits.insertBits(std::min(p.firstBit, bits.getSize()), p.lastBit - p.firstBit + 1, true);
  }
}

// Where an event goes in a run's split.
enum EventSide : char { SIDE_LEFT_OUT, SIDE_POSITIVE, SIDE_NEGATIVE };

// A run's split of its events, chosen before any event is copied: the
// side of each event, how many go to each side, and the places in storage
// that their copies lose.
struct SplitPlan {
  std::vector<EventSide> sides;
  size_t positives = 0;
  size_t negatives = 0;
  RemovalList removal;
};

// Makes the run's layout for copies of events laid out on `entryLayout`:
// the output attributes, when none are given, are those the consequent
// constrains; the layout is the entry layout without them. Returns the
// places the copies lose, in storage order: the output attributes' and the
// storage no attribute holds.
RemovalList layOutRun(const SelectorPositions& entryLayout, KyRun& run) {
  run.selector_positions_.clear();
  const SelectorPositions* classLayout = run.consequent_.getSelectorPositions();
  if (run.output_attributes_.empty() && classLayout != nullptr) {
    for (auto pos = classLayout->begin(); pos != classLayout->end(); ++pos) {
      if (run.consequent_.hasSelectorAt(pos)) run.output_attributes_.insert(pos->first);
    }
  }
  RemovalList removal = unusedStorage(entryLayout);
  for (const auto& entry : entryLayout) {
    if (run.output_attributes_.count(entry.first) != 0) {
      removal.push_back(entry.second);
    } else {
      run.selector_positions_.add(entry.first);
    }
  }
  std::sort(removal.begin(), removal.end(), inStorageOrder);
  return removal;
}

// Lays the run out for splitting `events` (not empty) and chooses each
// event's side: left out when it lacks a specific value of an output
// attribute, an ignore-events rule covers it or it lies outside the model
// (when the model has selectors); else positive when the consequent
// covers it, negative otherwise.
SplitPlan planSplit(const EventSet& events, KyRun& run) {
  // Read the entry layout before the run's layout is cleared, in case the
  // events are laid out on it.
  const SelectorPositions* eventLayout = events.front().getSelectorPositions();
  const SelectorPositions entryLayout =
      eventLayout == nullptr ? SelectorPositions() : *eventLayout;
  SplitPlan plan;
  plan.removal = layOutRun(entryLayout, run);

  // Events laid out on the run's own layout, rebuilt above, look the output
  // attributes up in it themselves.
  const bool modelRestricts = run.model_.getNumSelectors() != 0;
  const OutputValues outputValues(
      run.output_attributes_, eventLayout == &run.selector_positions_ ? nullptr : eventLayout);
  PreparedCoverage consequent;
  consequent.prepare(run.consequent_);
  plan.sides.assign(events.size(), SIDE_LEFT_OUT);
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& event = events[i];
    if (!outputValues.heldBy(event)) continue;
    if (event.isCoveredByAnyRule(run.ignore_events_, false, true)) continue;
    if (modelRestricts && !event.isCoveredBy(run.model_, false, true)) continue;
    if (consequent.covers(event, true, true)) {
      plan.sides[i] = SIDE_POSITIVE;
      ++plan.positives;
    } else {
      plan.sides[i] = SIDE_NEGATIVE;
      ++plan.negatives;
    }
  }
  return plan;
}

// Appends to `target` a copy of `event` without the places of `removal`,
// laid out on `layout`.
void appendCopy(const Event& event, const RemovalList& removal, SelectorPositions* layout,
                EventSet& target) {
  target.push_back(event);
  removeEntries(target.back(), removal);
  target.back().setSelectorPositions(layout);
}

// Copies the events the plan keeps to their sides, in set order.
void copyInSetOrder(const EventSet& events, const SplitPlan& plan, KyRun& run,
                    EventSet& positives, EventSet& negatives) {
  positives.reserve(plan.positives);
  negatives.reserve(plan.negatives);
  for (size_t i = 0; i < events.size(); ++i) {
    const EventSide side = plan.sides[i];
    if (side == SIDE_LEFT_OUT) continue;
    appendCopy(events[i], plan.removal, &run.selector_positions_,
               side == SIDE_POSITIVE ? positives : negatives);
  }
}

// Copies the events the plan keeps to their sides in the key order of
// `order`, ranked from `events` without the run's one output attribute:
// an event whose key equals that of the copy last made on its side adds
// its weight to that copy instead, as mergeIdenticalEvents merges them.
void copyInKeyOrder(const EventSet& events, const SplitMergeOrder& order, const SplitPlan& plan,
                    KyRun& run, EventSet& positives, EventSet& negatives) {
  positives.reserve(plan.positives);
  negatives.reserve(plan.negatives);
  const size_t count = order.size();
  const EventSide* sides = plan.sides.data();
  uint32_t lastPositiveKey = 0;
  uint32_t lastNegativeKey = 0;
  for (size_t k = 0; k < count; ++k) {
    const size_t i = order.event(k);
    const EventSide side = sides[i];
    if (side == SIDE_LEFT_OUT) continue;
    EventSet& target = side == SIDE_POSITIVE ? positives : negatives;
    uint32_t& lastKey = side == SIDE_POSITIVE ? lastPositiveKey : lastNegativeKey;
    if (!target.empty() && lastKey == order.key(k)) {
      target.back().getWeightRef() += events[i].getWeight();
      continue;
    }
    lastKey = order.key(k);
    appendCopy(events[i], plan.removal, &run.selector_positions_, target);
  }
}

// Whether `order` ranks `events` for the run: built from as many events,
// leaving out the run's one output attribute.
bool ranksForRun(const SplitMergeOrder& order, const EventSet& events, const KyRun& run) {
  return order.size() == events.size() && run.output_attributes_.size() == 1 &&
         *run.output_attributes_.begin() == order.output();
}

}  // namespace

bool splitEventsForRun(const EventSet& events, EventSet& positives, EventSet& negatives,
                       KyRun& run) {
  if (events.empty()) return false;
  positives.clear();
  negatives.clear();
  const SplitPlan plan = planSplit(events, run);
  copyInSetOrder(events, plan, run, positives, negatives);
  return !positives.empty() && !negatives.empty();
}

bool splitMergedEventsForRun(const EventSet& events, const SplitMergeOrder& order,
                             EventSet& positives, EventSet& negatives, KyRun& run) {
  run.events_merged_ = false;
  if (events.empty()) return false;
  positives.clear();
  negatives.clear();
  const SplitPlan plan = planSplit(events, run);
  // Nothing is copied for a run that cannot learn.
  if (plan.positives == 0 || plan.negatives == 0) return false;
  if (ranksForRun(order, events, run)) {
    copyInKeyOrder(events, order, plan, run, positives, negatives);
    run.events_merged_ = true;
  } else {
    copyInSetOrder(events, plan, run, positives, negatives);
  }
  // Each side holds at least one copy.
  return true;
}

const Attribute* singleOutputAttribute(const KyRun& run) {
  if (!run.output_attributes_.empty()) {
    return run.output_attributes_.size() == 1 ? *run.output_attributes_.begin() : nullptr;
  }
  const SelectorPositions* classLayout = run.consequent_.getSelectorPositions();
  if (classLayout == nullptr) return nullptr;
  const Attribute* output = nullptr;
  for (auto pos = classLayout->begin(); pos != classLayout->end(); ++pos) {
    if (!run.consequent_.hasSelectorAt(pos)) continue;
    if (output != nullptr) return nullptr;
    output = pos->first;
  }
  return output;
}

bool removeIgnoredAttributes(EventSet& positives, EventSet& negatives, KyRun& run) {
  if (positives.empty() || negatives.empty()) return false;
  if (run.output_attributes_.empty() && run.ignore_names_.empty() &&
      run.ignore_attributes_.empty()) {
    return false;
  }
  const SelectorPositions* eventLayout = positives.front().getSelectorPositions();
  const SelectorPositions layout = eventLayout == nullptr ? SelectorPositions() : *eventLayout;
  run.selector_positions_.clear();
  RemovalList removal;
  for (const auto& entry : layout) {
    Attribute* attr = entry.first;
    if (run.output_attributes_.count(attr) != 0 ||
        run.ignore_names_.count(attr->getName()) != 0 ||
        run.ignore_attributes_.count(attr) != 0) {
      removal.push_back(entry.second);
    } else {
      run.selector_positions_.add(attr);
    }
  }
  for (EventSet* events : {&positives, &negatives}) {
    for (Event& event : *events) {
      removeEntries(event, removal);
      event.setSelectorPositions(&run.selector_positions_);
    }
  }
  return true;
}

bool restoreRuleSetAttributes(RuleSet& rules, KyRun& run, SelectorPositions* ruleLayout,
                              SelectorPositions* fullLayout) {
  if (ruleLayout == nullptr || fullLayout == nullptr || rules.empty()) return false;
  // The attributes of the full layout that the rule layout lacks, in layout
  // order. Meeting an attribute that has the name of the rule layout's
  // current one but is another object means the layouts do not belong
  // together: refuse before anything changes.
  std::vector<SelectorPositions::const_iterator> missing;
  auto r = ruleLayout->cbegin();
  for (auto f = fullLayout->cbegin(); f != fullLayout->cend(); ++f) {
    if (r != ruleLayout->cend() && f->first == r->first) {
      ++r;
    } else if (r != ruleLayout->cend() && f->first->getName() == r->first->getName()) {
      return false;
    } else {
      missing.push_back(f);
    }
  }
  // The places to insert, in storage order: those of the missing
  // attributes, and the storage the full layout keeps for no attribute
  // unless the rule layout keeps the same.
  RemovalList insertion;
  const RemovalList ruleUnused = unusedStorage(*ruleLayout);
  for (const SelectorPosition& p : unusedStorage(*fullLayout)) {
    const auto same = [&p](const SelectorPosition& q) { return samePlace(p, q); };
    if (std::none_of(ruleUnused.begin(), ruleUnused.end(), same)) insertion.push_back(p);
  }
  for (const auto& f : missing) {
    insertion.push_back(f->second);
    if (run.output_attributes_.count(f->first) == 0) run.ignore_attributes_.insert(f->first);
  }
  std::sort(insertion.begin(), insertion.end(), inStorageOrder);
  for (const SelectorPosition& p : insertion) {
    for (Rule& rule : rules) {
      insertUnconstrained(rule.getComplex(), p);
      if (rule.hasException()) insertUnconstrained(rule.getException(), p);
    }
  }
  for (Rule& rule : rules) {
    rule.getComplex().setSelectorPositions(fullLayout);
    if (rule.hasException()) rule.getException().setSelectorPositions(fullLayout);
  }
  return true;
}

bool restoreRunAttributes(KyRun& run, SelectorPositions* ruleLayout,
                          SelectorPositions* fullLayout) {
  if (ruleLayout == nullptr || fullLayout == nullptr) return false;
  if (run.cover_.empty() && run.input_hypotheses_.empty()) return false;
  restoreRuleSetAttributes(run.cover_, run, ruleLayout, fullLayout);
  restoreRuleSetAttributes(run.input_hypotheses_, run, ruleLayout, fullLayout);
  restoreRuleSetAttributes(run.removed_rules_, run, ruleLayout, fullLayout);
  restoreRuleSetAttributes(run.ignore_events_, run, ruleLayout, fullLayout);
  for (RuleSet& alternative : run.alternative_covers_) {
    restoreRuleSetAttributes(alternative, run, ruleLayout, fullLayout);
  }
  run.consequent_.setSelectorPositions(fullLayout);
  return true;
}
