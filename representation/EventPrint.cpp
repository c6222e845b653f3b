// The event row, the merge key and the meta-values flag.
#include <algorithm>
#include <cstring>

#include "representation/Event.h"
#include "representation/Format.h"
#include "representation/NumberText.h"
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
    // An integer attribute's value is whole: written in whole digits, the
    // value itself, not rounded to 4 digits.
    const double value = ranges_[p.rangeIndex].getLower();
    if (pos->first->getDomain()->getType() == DOMAIN_INTEGER) {
      out << wholeNumberText(value);
    } else {
      out << value;
    }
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

namespace {

// A text written into a buffer on the stack, moved to the heap only when it
// outgrows it, so that the pieces are copied without a check of their own
// and the string is made once.
class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Room for n more characters at the end of the text.
  char* room(size_t n) {
    if (length_ + n > capacity_) grow(length_ + n);
    return data_ + length_;
  }
  // Counts n characters written to room(n).
  void advance(size_t n) { length_ += n; }
  void put(char c) {
    *room(1) = c;
    ++length_;
  }
  void put(const char* text, size_t size) {
    std::memcpy(room(size), text, size);
    length_ += size;
  }
  void put(const std::string& text) { put(text.data(), text.size()); }
  void put(const char* text) { put(text, std::strlen(text)); }

  std::string text() const { return std::string(data_, length_); }

 private:
  void grow(size_t needed) {
    std::string larger(std::max(2 * capacity_, needed), '\0');
    std::memcpy(&larger[0], data_, length_);
    heap_.swap(larger);
    data_ = &heap_[0];
    capacity_ = heap_.size();
  }

  char local_[512];
  std::string heap_;
  char* data_ = local_;
  size_t capacity_ = sizeof local_;
  size_t length_ = 0;
};

// Writes the value of `event` at `pos` as the merge key has it.
void writeKeyValue(const Event& event, SelectorPositions::const_iterator pos, TextWriter& key) {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) {
    const Range& range = event.getRanges()[p.rangeIndex];
    if (range.isUnknown()) {
      key.put('?');
    } else if (range.isNotApplicable()) {
      key.put("N/A");
    } else if (range.isIrrelevant()) {
      key.put('*');
    } else {
      const size_t length = writeKeyNumber(range.getLower(), key.room(kFixedRoom));
      if (length != 0) {
        key.advance(length);
      } else {
        key.put(formatKeyNumber(range.getLower()));
      }
    }
    return;
  }
  // With the unknown bit clear, no set bit in the block is "N/A".
  const BitVector& bits = event.getBits();
  if (bits.getBit(p.lastBit)) {
    key.put('?');
    return;
  }
  // The first set value bit, and whether every one is set.
  const unsigned size = p.lastBit - p.firstBit;
  int index = -1;
  unsigned set = 0;
  for (unsigned k = 0; k < size; ++k) {
    if (!bits.getBit(p.firstBit + k)) continue;
    if (index < 0) index = static_cast<int>(k);
    ++set;
  }
  if (index < 0) {
    key.put("N/A");
  } else if (set == size) {
    key.put('*');
  } else {
    const Domain& domain = *pos->first->getDomain();
    const std::string* name = domain.findStoredName(static_cast<unsigned>(index));
    if (name != nullptr) {
      key.put(*name);
    } else {
      key.put(domain.getValueName(static_cast<unsigned>(index)));
    }
  }
}

}  // namespace

std::string Event::toString(bool withEpisode, bool withSignificance) const {
  if (selector_positions_ == nullptr) return std::string();
  TextWriter key;
  if (episode_given_ && withEpisode) {
    key.put(formatInteger(episode_));
    key.put(',');
  }
  bool first = true;
  for (auto pos = selector_positions_->begin(); pos != selector_positions_->end(); ++pos) {
    if (!first) key.put(',');
    first = false;
    writeKeyValue(*this, pos, key);
  }
  if (withSignificance) {
    key.put(',');
    const size_t length = writeFixed(significance_, key.room(kFixedRoom));
    if (length != 0) {
      key.advance(length);
    } else {
      key.put(formatFixed(significance_));
    }
  }
  return key.text();
}

std::string Event::keyValueText(SelectorPositions::const_iterator pos) const {
  TextWriter text;
  writeKeyValue(*this, pos, text);
  return text.text();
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
