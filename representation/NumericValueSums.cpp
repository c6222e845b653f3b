#include "representation/NumericValueSums.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "representation/Event.h"

namespace {

// A change of the weight of the value at `index` of a column.
struct ValueChange {
  size_t index;
  WeightPair weight;
};

}  // namespace

void NumericValueSums::addUp(Column& column) {
  WeightPair running(0, 0);
  WeightPair* before = column.before.data();
  const WeightPair* const* weights = column.weights.data();
  const size_t count = column.weights.size();
  before[0] = running;
  for (size_t k = 0; k < count; ++k) {
    running.first += weights[k]->first;
    running.second += weights[k]->second;
    before[k + 1] = running;
  }
}

void NumericValueSums::make() const {
  made_ = true;
  // The columns of the attributes the table has keep their storage.
  for (auto& column : columns_) column.second.present = false;
  for (const auto& entry : *source_) {
    Column& column = columns_[entry.first];
    column.present = true;
    const size_t count = entry.second.size();
    column.values.resize(count);
    column.weights.resize(count);
    column.before.resize(count + 1);
    double* values = column.values.data();
    const WeightPair** weights = column.weights.data();
    bool usable = true;
    size_t k = 0;
    for (const auto& value : entry.second) {
      // A value that is not a number has no place in an ascending order.
      if (std::isnan(value.first)) usable = false;
      values[k] = value.first;
      weights[k] = &value.second;
      ++k;
    }
    column.usable = usable;
    addUp(column);
  }
  for (auto column = columns_.begin(); column != columns_.end();) {
    column = column->second.present ? std::next(column) : columns_.erase(column);
  }
}

bool NumericValueSums::sum(const Attribute* attr, const Range& range, WeightPair& weight) const {
  if (!made_) make();
  const auto entry = columns_.find(attr);
  if (entry == columns_.end()) {
    weight = WeightPair(0, 0);
    return true;
  }
  const Column& column = entry->second;
  if (!column.usable) return false;
  const auto begin = column.values.begin();
  const auto end = column.values.end();
  if (begin == end) {
    weight = WeightPair(0, 0);
    return true;
  }
  // A bound that no value passes (an open side, mostly) needs no search.
  const double lower = range.getLower();
  const double upper = range.getUpper();
  const auto first = !(*begin < lower) ? begin : std::lower_bound(begin, end, lower);
  // The walk stops at the first value above the upper bound.
  const auto last = !(end[-1] > upper) ? end : std::upper_bound(first, end, upper);
  const WeightPair& low = column.before[first - begin];
  const WeightPair& high = column.before[last - begin];
  weight = WeightPair(high.first - low.first, high.second - low.second);
  return true;
}

void NumericValueSums::update(const std::vector<const Event*>& events) {
  if (!made_ || source_ == nullptr) return;
  // The changes of one column at a time.
  std::vector<ValueChange> changes;
  for (auto& entry : columns_) {
    Column& column = entry.second;
    if (!column.usable) continue;
    // Finding each event's value costs about as much as adding up this
    // many of the column's weights: a binary search of log2 of the
    // column's size (about 20 steps for a million values), each step a
    // likely cache miss where adding up walks the column in order, plus
    // the event's share of sorting the changes. Adding the column up again
    // is one such walk, and the update below ends in a walk from the first
    // changed value on anyway; so once the events number a 32nd of the
    // values, the searches cost more than they can save.
    const size_t kAddedPerEvent = 32;
    if (events.size() * kAddedPerEvent >= column.values.size()) {
      addUp(column);
      continue;
    }
    changes.clear();
    const SelectorPositions* layout = nullptr;
    SelectorPositions::const_iterator pos;
    for (const Event* event : events) {
      if (event->getSelectorPositions() != layout) {
        layout = event->getSelectorPositions();
        if (layout != nullptr) pos = layout->find(const_cast<Attribute*>(entry.first));
      }
      if (layout == nullptr || pos == layout->end() || !pos->second.isContinuous) continue;
      const Range& range = event->getRanges()[pos->second.rangeIndex];
      if (range.isUnknown() || range.isNotApplicable() || range.isIrrelevant()) continue;
      const double value = range.getLower();
      const auto at = std::lower_bound(column.values.begin(), column.values.end(), value);
      if (at == column.values.end() || *at != value) continue;
      const size_t k = static_cast<size_t>(at - column.values.begin());
      // The change of this value's weight, in the sums' unsigned arithmetic.
      const WeightPair& now = *column.weights[k];
      const WeightPair was(column.before[k + 1].first - column.before[k].first,
                           column.before[k + 1].second - column.before[k].second);
      const WeightPair change(now.first - was.first, now.second - was.second);
      if (change.first == 0 && change.second == 0) continue;
      changes.push_back(ValueChange{k, change});
    }
    if (changes.empty()) continue;
    // Events that share a value give the same change: counted once.
    std::sort(changes.begin(), changes.end(),
              [](const ValueChange& a, const ValueChange& b) { return a.index < b.index; });
    changes.erase(std::unique(changes.begin(), changes.end(),
                              [](const ValueChange& a, const ValueChange& b) {
                                return a.index == b.index;
                              }),
                  changes.end());
    // One pass from the first changed value on: each sum moves by the
    // changes of the values before it (unsigned sums wrap alike in any
    // order).
    WeightPair shift(0, 0);
    for (size_t c = 0; c < changes.size(); ++c) {
      shift.first += changes[c].weight.first;
      shift.second += changes[c].weight.second;
      const size_t stop = c + 1 < changes.size() ? changes[c + 1].index + 1 : column.before.size();
      for (size_t j = changes[c].index + 1; j < stop; ++j) {
        column.before[j].first += shift.first;
        column.before[j].second += shift.second;
      }
    }
  }
}
