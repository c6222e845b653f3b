// Moving events and rules between the problem's layout and a run's own,
// narrower layout.
#include <algorithm>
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

}  // namespace

namespace {

// splitEventsForRun, the copies made in the order of `merged` and merged as
// handleAmbiguities merges them when `merged` is given and ranks the keys
// without the run's one output attribute; `mergedCopies` tells whether
// they were. With `merged` given, sets of which one would be empty are
// left empty.
bool split(const EventSet& events, const SplitMergeOrder* merged, EventSet& positives,
           EventSet& negatives, KyRun& run, bool& mergedCopies) {
  mergedCopies = false;
  const bool leavesOneSidedEmpty = merged != nullptr;
  if (events.empty()) return false;
  positives.clear();
  negatives.clear();
  // Read the entry layout before the run's layout is cleared, in case the
  // events are laid out on it.
  const SelectorPositions* eventLayout = events.front().getSelectorPositions();
  const SelectorPositions entryLayout =
      eventLayout == nullptr ? SelectorPositions() : *eventLayout;
  run.selector_positions_.clear();

  const SelectorPositions* classLayout = run.consequent_.getSelectorPositions();
  if (run.output_attributes_.empty() && classLayout != nullptr) {
    for (auto pos = classLayout->begin(); pos != classLayout->end(); ++pos) {
      if (run.consequent_.hasSelectorAt(pos)) run.output_attributes_.insert(pos->first);
    }
  }
  if (merged != nullptr && (merged->size() != events.size() ||
                            run.output_attributes_.size() != 1 ||
                            *run.output_attributes_.begin() != merged->output())) {
    merged = nullptr;
  }

  // The copies lose the output attributes and the storage no attribute
  // holds, so that they fit the run's layout.
  RemovalList removal = unusedStorage(entryLayout);
  for (const auto& entry : entryLayout) {
    if (run.output_attributes_.count(entry.first) != 0) {
      removal.push_back(entry.second);
    } else {
      run.selector_positions_.add(entry.first);
    }
  }
  std::sort(removal.begin(), removal.end(), inStorageOrder);

  // Which events go where (1 positive, 2 negative), then the copies into
  // sets of that size. Events laid out on the run's own layout, rebuilt
  // above, look the output attributes up in it themselves.
  const bool modelRestricts = run.model_.getNumSelectors() != 0;
  const OutputValues outputValues(
      run.output_attributes_, eventLayout == &run.selector_positions_ ? nullptr : eventLayout);
  std::vector<char> side(events.size(), 0);
  size_t positiveCount = 0;
  PreparedCoverage consequent;
  consequent.prepare(run.consequent_);
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& event = events[i];
    if (!outputValues.heldBy(event)) continue;
    if (event.isCoveredByAnyRule(run.ignore_events_, false, true)) continue;
    if (modelRestricts && !event.isCoveredBy(run.model_, false, true)) continue;
    const bool positive = consequent.covers(event, true, true);
    side[i] = positive ? 1 : 2;
    if (positive) ++positiveCount;
  }
  const size_t kept = events.size() - static_cast<size_t>(std::count(side.begin(), side.end(), 0));
  // The group's split copies nothing for a run it cannot learn.
  if (leavesOneSidedEmpty && (positiveCount == 0 || positiveCount == kept)) return false;
  positives.reserve(positiveCount);
  negatives.reserve(kept - positiveCount);
  auto copy = [&](size_t i) {
    EventSet& target = side[i] == 1 ? positives : negatives;
    target.push_back(events[i]);
    removeEntries(target.back(), removal);
    target.back().setSelectorPositions(&run.selector_positions_);
  };
  if (merged == nullptr) {
    for (size_t i = 0; i < events.size(); ++i) {
      if (side[i] != 0) copy(i);
    }
  } else {
    // In key order; an event whose key equals that of the copy last made
    // on its side adds its weight to that copy.
    uint32_t lastKey[3] = {0, 0, 0};
    for (size_t k = 0; k < events.size(); ++k) {
      const size_t i = merged->event(k);
      const char to = side[i];
      if (to == 0) continue;
      EventSet& target = to == 1 ? positives : negatives;
      if (!target.empty() && lastKey[static_cast<size_t>(to)] == merged->key(k)) {
        target.back().getWeightRef() += events[i].getWeight();
        continue;
      }
      lastKey[static_cast<size_t>(to)] = merged->key(k);
      copy(i);
    }
    mergedCopies = true;
  }
  return !positives.empty() && !negatives.empty();
}

}  // namespace

bool splitEventsForRun(const EventSet& events, EventSet& positives, EventSet& negatives,
                       KyRun& run) {
  bool merged;
  return split(events, nullptr, positives, negatives, run, merged);
}

bool splitMergedEventsForRun(const EventSet& events, const SplitMergeOrder& order,
                             EventSet& positives, EventSet& negatives, KyRun& run) {
  bool merged;
  const bool result = split(events, &order, positives, negatives, run, merged);
  run.events_merged_ = result && merged;
  return result;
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
