// The event row, the merge key and the meta-values flag.
#include "representation/Event.h"
#include "representation/Format.h"
#include "representation/SelectorBlock.h"

bool Event::printValue(std::ostream& out, const Attribute* attr) const {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  const SelectorPosition& p = pos->second;
  if (isUnknownAt(pos)) {
    out << "?";
  } else if (isNotApplicableAt(pos)) {
    out << "N/A";
  } else if (isIrrelevantAt(pos)) {
    out << "*";
  } else if (p.isContinuous) {
    out.precision(4);
    out << ranges_[p.rangeIndex].getLower();
  } else {
    const int index = firstSetIndex(bits_, p);
    if (index >= 0) out << pos->first->getDomain()->getValueName(static_cast<unsigned>(index));
  }
  return true;
}

void Event::print(std::ostream& out, const std::string& separator) const {
  if (selector_positions_ == nullptr) return;
  const std::string& sep = separator.empty() ? std::string(", ") : separator;
  bool first = true;
  for (const auto& entry : *selector_positions_) {
    if (!first) out << sep;
    first = false;
    printValue(out, entry.first);
  }
  out << sep << "    " << weight_;
  out << sep << significance_;
  out << sep << number_;
  if (episode_given_) out << sep << episode_;
  if (!key_.empty()) out << sep << key_;
  if (meta_values_) out << " # meta-values are present" << std::endl;
}

void Event::appendKeyValue(std::string& key, SelectorPositions::const_iterator pos) const {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    const Range& range = ranges_[p.rangeIndex];
    if (range.isUnknown()) {
      key += '?';
    } else if (range.isNotApplicable()) {
      key += "N/A";
    } else if (range.isIrrelevant()) {
      key += '*';
    } else {
      appendKeyNumber(range.getLower(), key);
    }
    return;
  }
  // With the unknown bit clear, no set bit in the block is "N/A".
  if (bits_.getBit(p.lastBit)) {
    key += '?';
    return;
  }
  const int index = firstSetIndex(bits_, p);
  if (index < 0) {
    key += "N/A";
  } else if (allValueBits(bits_, p)) {
    key += '*';
  } else {
    pos->first->getDomain()->appendValueName(static_cast<unsigned>(index), key);
  }
}

std::string Event::toString(bool withEpisode, bool withSignificance) const {
  if (selector_positions_ == nullptr) return std::string();
  std::string key;
  // Room for most keys: ten-character numbers and short names.
  key.reserve(12 * selector_positions_->size() + 32);
  if (episode_given_ && withEpisode) {
    key += formatInteger(episode_);
    key += ',';
  }
  bool first = true;
  for (auto pos = selector_positions_->begin(); pos != selector_positions_->end(); ++pos) {
    if (!first) key += ',';
    first = false;
    appendKeyValue(key, pos);
  }
  if (withSignificance) {
    key += ',';
    appendFixed(significance_, key);
  }
  return key;
}

bool Event::updateHasMetaValues() {
  meta_values_ = false;
  if (selector_positions_ == nullptr) return false;
  for (auto pos = selector_positions_->begin(); pos != selector_positions_->end(); ++pos) {
    if (isUnknownAt(pos) || isNotApplicableAt(pos) || isIrrelevantAt(pos)) {
      meta_values_ = true;
      break;
    }
  }
  return meta_values_;
}
