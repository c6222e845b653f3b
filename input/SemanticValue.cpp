/*
 * Backs SemanticValue's texts with two stores. A pool interns names and the rare number texts that
 * numberKeepsText selects, and it hands out stable indices. A four-slot ring keeps every number's
 * text briefly under a serial number. numberText looks in the pool first, then in the ring, and
 * otherwise prints the value's shortest text. Both stores are function-local statics, shared by
 * every record.
 */
#include "input/SemanticValue.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include "input/InputError.h"
#include "representation/Assert.h"
#include "representation/EchoedText.h"

namespace {

// Interned token texts: the map owns the strings (its nodes never move), the
// vector finds them by index.
struct TokenTextPool {
  // Keys of unordered_map nodes keep their addresses across rehashing, so the pointers in texts
  // stay valid until clear.
  std::unordered_map<std::string, uint32_t> indexByText;
  std::vector<const std::string*> texts;
  std::string probe;  // reused for look-ups, so that known names allocate nothing

  TokenTextPool() { clear(); }

  void clear() {
    texts.clear();
    indexByText.clear();
    // Re-interning "" after every clear keeps index 0 as the empty text, the default textIndex of
    // a SemanticValue.
    intern("", 0);
  }

  // An equal text returns its existing index, so a repeated name adds nothing; a new text gets the
  // next index, texts.size().
  uint32_t intern(const char* text, std::size_t length) {
    probe.assign(text, length);
    auto found = indexByText.find(probe);
    if (found != indexByText.end()) return found->second;
    KY_ASSERT(texts.size() < UINT32_MAX);
    const uint32_t index = static_cast<uint32_t>(texts.size());
    auto inserted = indexByText.emplace(probe, index);
    texts.push_back(&inserted.first->first);
    return index;
  }
};

TokenTextPool& pool() {
  static TokenTextPool instance;
  return instance;
}

// The texts of the last number tokens scanned, each under its serial
// number (noteNumberText), in a ring of fixed slots: keeping one costs a
// short copy and never allocates.
struct RecentNumbers {
  // A slot is reused every kSlots numbers: serial 6 and serial 2 share slot 2, so a text is lost
  // once four later numbers have been noted.
  static constexpr std::size_t kSlots = 4;
  static constexpr std::size_t kRoom = 64;
  struct Slot {
    uint32_t serial = 0;
    std::size_t length = 0;  // 0: the text was too long to keep
    char text[kRoom];
  };
  Slot slots[kSlots];
  uint32_t last = 0;
};

RecentNumbers& recentNumbers() {
  static RecentNumbers instance;
  return instance;
}

}  // namespace

const std::string& SemanticValue::text() const { return tokenText(textIndex); }

int32_t SemanticValue::integer() const {
  if (wideInteger) yyerror(echoedText(text()) + " is out of the integer range");
  return intValue;
}

int32_t SemanticValue::wholeInteger() const {
  if (!wholeText) yyerror(numberText() + " is not a whole number");
  // The range is checked before the cast, which would be undefined outside it; "3.0e9" is
  // 3000000000 > 2147483647 and is refused.
  if (doubleValue < std::numeric_limits<int32_t>::min() ||
      doubleValue > std::numeric_limits<int32_t>::max()) {
    yyerror(numberText() + " is out of the integer range");
  }
  return static_cast<int32_t>(doubleValue);
}

std::string SemanticValue::numberText() const {
  if (textIndex != 0) return echoedText(text());
  const RecentNumbers::Slot& slot =
      recentNumbers().slots[numberSerial % RecentNumbers::kSlots];
  // A slot serial equal to numberSerial means no later number has overwritten it; serial 0 matches
  // no noted number.
  if (numberSerial != 0 && slot.serial == numberSerial && slot.length != 0) {
    return echoedText(std::string(slot.text, slot.length));
  }
  char shortest[32];
  const std::to_chars_result written =
      std::to_chars(shortest, shortest + sizeof shortest, doubleValue);
  return std::string(shortest, written.ptr);
}

bool numberKeepsText(double value, bool integerForm, std::size_t length) {
  // The negated test also keeps values at or beyond 2^31, such as 3e9, whose fabs is not below
  // 2147483648.
  return integerForm || !(std::fabs(value) < 2147483648.0) ||
         value == std::numeric_limits<double>::max() || length > RecentNumbers::kRoom;
}

uint32_t noteNumberText(const char* text, std::size_t length) {
  RecentNumbers& recent = recentNumbers();
  // Wrapping from UINT32_MAX skips 0, so 0 always means that no text was noted.
  if (++recent.last == 0) recent.last = 1;
  RecentNumbers::Slot& slot = recent.slots[recent.last % RecentNumbers::kSlots];
  slot.serial = recent.last;
  slot.length = length <= RecentNumbers::kRoom ? length : 0;
  if (slot.length != 0) std::memcpy(slot.text, text, length);
  return recent.last;
}

uint32_t internTokenText(const char* text, std::size_t length) {
  return pool().intern(text, length);
}

const std::string& tokenText(uint32_t index) {
  KY_ASSERT(index < pool().texts.size());
  return *pool().texts[index];
}

void clearTokenTexts() { pool().clear(); }
