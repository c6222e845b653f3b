/*
 * Keeps one PreparedCoverage per rule address in an open-addressed power-of-two table. of() finds
 * the slot through slotOf, fills a new slot with storage from the thread's caches or a fresh
 * allocation, and prepares it again only when the id or the form changed.
 */
#include "learner/RulePreparations.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "learner/ThreadCaches.h"

namespace {

size_t hashOf(const Rule* rule, size_t mask) {
  const uint64_t address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(rule));
  return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

RulePreparations::Slot& RulePreparations::slotOf(const Rule* rule) {
  // Growing before probing keeps the table at most half full, so the probe always meets an empty
  // slot. An empty table has size 0 and grows to 64.
  if (2 * (used_ + 1) > slots_.size()) grow();
  const size_t mask = slots_.size() - 1;
  size_t at = hashOf(rule, mask);
  while (slots_[at].rule != nullptr && slots_[at].rule != rule) at = (at + 1) & mask;
  return slots_[at];
}

void RulePreparations::grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  // Doubling keeps the size a power of two, which the masks rely on.
  slots_.resize(old.empty() ? 64 : 2 * old.size());
  const size_t mask = slots_.size() - 1;
  for (Slot& slot : old) {
    if (slot.rule == nullptr) continue;
    size_t at = hashOf(slot.rule, mask);
    while (slots_[at].rule != nullptr) at = (at + 1) & mask;
    slots_[at] = std::move(slot);
  }
}

void RulePreparations::giveUp() noexcept {
  ThreadCaches* const caches = ThreadCaches::current();
  if (caches != nullptr) {
    for (Slot& slot : slots_) {
      if (slot.coverage != nullptr) caches->keepCoverage(slot.coverage);
    }
  }
  std::vector<Slot>().swap(slots_);
  used_ = 0;
}

const PreparedCoverage& RulePreparations::of(const Rule& rule) {
  Slot& slot = slotOf(&rule);
  if (slot.rule == nullptr) {
    ThreadCaches* const caches = ThreadCaches::current();
    if (caches != nullptr) slot.coverage = caches->takeCoverage();
    if (slot.coverage == nullptr) slot.coverage = std::make_unique<PreparedCoverage>();
    slot.rule = &rule;
    ++used_;
  } else if (slot.id == rule.getId() && slot.compact == rule.isCompact()) {
    return *slot.coverage;
  }
  // Reached for a new slot, or when the rule's id or compact form changed since it was last
  // prepared.
  slot.id = rule.getId();
  slot.compact = rule.isCompact();
  rule.prepareCoverage(*slot.coverage);
  return *slot.coverage;
}
