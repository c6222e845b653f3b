#include "representation/NumericValueSums.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "representation/Event.h"

void NumericValueSums::make() const {
  made_ = true;
  // The columns of the attributes the table has keep their storage.
  for (auto& column : columns_) column.second.present = false;
  for (const auto& entry : *source_) {
    Column& column = columns_[entry.first];
    column.present = true;
    const size_t count = entry.second.size();
    column.values.resize(count);
    column.before.resize(count + 1);
    double* values = column.values.data();
    WeightPair* before = column.before.data();
    bool usable = true;
    WeightPair running(0, 0);
    before[0] = running;
    size_t k = 0;
    for (const auto& value : entry.second) {
      // A value that is not a number has no place in an ascending order.
      if (std::isnan(value.first)) usable = false;
      values[k] = value.first;
      running.first += value.second.first;
      running.second += value.second.second;
      before[++k] = running;
    }
    column.usable = usable;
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
  const auto first = std::lower_bound(begin, column.values.end(), range.getLower());
  // The walk stops at the first value above the upper bound.
  const auto last = std::upper_bound(first, column.values.end(), range.getUpper());
  const WeightPair& low = column.before[first - begin];
  const WeightPair& high = column.before[last - begin];
  weight = WeightPair(high.first - low.first, high.second - low.second);
  return true;
}

void NumericValueSums::update(const std::vector<const Event*>& events) {
  if (!made_ || source_ == nullptr) return;
  for (auto& entry : columns_) {
    Column& column = entry.second;
    if (!column.present || !column.usable) continue;
    const auto table = source_->find(const_cast<Attribute*>(entry.first));
    if (table == source_->end()) continue;
    for (const Event* event : events) {
      const SelectorPositions* layout = event->getSelectorPositions();
      if (layout == nullptr) continue;
      const auto pos = layout->find(const_cast<Attribute*>(entry.first));
      if (pos == layout->end() || !pos->second.isContinuous) continue;
      const Range& range = event->getRanges()[pos->second.rangeIndex];
      if (range.isUnknown() || range.isNotApplicable() || range.isIrrelevant()) continue;
      const auto value = table->second.find(range.getLower());
      if (value == table->second.end()) continue;
      const auto at = std::lower_bound(column.values.begin(), column.values.end(), value->first);
      const size_t k = static_cast<size_t>(at - column.values.begin());
      if (at == column.values.end() || *at != value->first) continue;
      // The change of this value's weight, in the sums' unsigned arithmetic.
      const WeightPair was(column.before[k + 1].first - column.before[k].first,
                           column.before[k + 1].second - column.before[k].second);
      const WeightPair change(value->second.first - was.first, value->second.second - was.second);
      if (change.first == 0 && change.second == 0) continue;
      for (size_t j = k + 1; j < column.before.size(); ++j) {
        column.before[j].first += change.first;
        column.before[j].second += change.second;
      }
    }
  }
}
