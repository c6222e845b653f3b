// Moving events and rules between the problem's layout and a run's own,
// narrower layout.
#include <algorithm>
#include <vector>

#include "learner/KyRun.h"
#include "learner/kyfunction.h"

namespace {

// The layout entries to take out of events, in layout order.
typedef std::vector<SelectorPosition> RemovalList;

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

// The event has a specific value (no "?", "N/A" or "*") on every output
// attribute.
bool hasOutputValues(const Event& event, const AttributeSet& outputs) {
  for (const Attribute* attr : outputs) {
    if (!event.hasSelector(attr)) return false;
  }
  return true;
}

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

bool splitEventsForRun(const EventSet& events, EventSet& positives, EventSet& negatives,
                       KyRun& run) {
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

  RemovalList removal;
  for (const auto& entry : entryLayout) {
    if (run.output_attributes_.count(entry.first) != 0) {
      removal.push_back(entry.second);
    } else {
      run.selector_positions_.add(entry.first);
    }
  }

  const bool modelRestricts = run.model_.getNumSelectors() != 0;
  for (const Event& event : events) {
    if (!hasOutputValues(event, run.output_attributes_)) continue;
    if (event.isCoveredByAnyRule(run.ignore_events_, false, true)) continue;
    if (modelRestricts && !event.isCoveredBy(run.model_, false, true)) continue;
    const bool positive = event.isCoveredBy(run.consequent_, true, true);
    EventSet& target = positive ? positives : negatives;
    target.push_back(event);
    removeEntries(target.back(), removal);
    target.back().setSelectorPositions(&run.selector_positions_);
  }
  return !positives.empty() && !negatives.empty();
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
  for (const auto& f : missing) {
    for (Rule& rule : rules) {
      insertUnconstrained(rule.getComplex(), f->second);
      if (rule.hasException()) insertUnconstrained(rule.getException(), f->second);
    }
    if (run.output_attributes_.count(f->first) == 0) run.ignore_attributes_.insert(f->first);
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
