#include "learner/RulePreparations.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Preparations given up on this thread, whose storage the next ones take
// instead of allocating their own (a covering makes thousands, and nested
// runs make many coverings); at most kSpare are kept.
constexpr size_t kSpare = 4096;
thread_local std::vector<std::unique_ptr<PreparedCoverage>> spare;

size_t hashOf(const Rule* rule, size_t mask) {
  const uint64_t address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(rule));
  return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

RulePreparations::Slot& RulePreparations::slotOf(const Rule* rule) {
  if (2 * (used_ + 1) > slots_.size()) grow();
  const size_t mask = slots_.size() - 1;
  size_t at = hashOf(rule, mask);
  while (slots_[at].rule != nullptr && slots_[at].rule != rule) at = (at + 1) & mask;
  return slots_[at];
}

void RulePreparations::grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.resize(old.empty() ? 64 : 2 * old.size());
  const size_t mask = slots_.size() - 1;
  for (Slot& slot : old) {
    if (slot.rule == nullptr) continue;
    size_t at = hashOf(slot.rule, mask);
    while (slots_[at].rule != nullptr) at = (at + 1) & mask;
    slots_[at] = std::move(slot);
  }
}

RulePreparations::~RulePreparations() {
  for (Slot& slot : slots_) {
    if (slot.coverage == nullptr || spare.size() >= kSpare) continue;
    spare.push_back(std::move(slot.coverage));
  }
}

const PreparedCoverage& RulePreparations::of(const Rule& rule) {
  Slot& slot = slotOf(&rule);
  if (slot.rule == nullptr) {
    slot.rule = &rule;
    if (spare.empty()) {
      slot.coverage = std::make_unique<PreparedCoverage>();
    } else {
      slot.coverage = std::move(spare.back());
      spare.pop_back();
    }
    ++used_;
  } else if (slot.id == rule.getId() && slot.compact == rule.isCompact() &&
             slot.generation == generation_) {
    return *slot.coverage;
  }
  slot.id = rule.getId();
  slot.compact = rule.isCompact();
  slot.generation = generation_;
  rule.prepareCoverage(*slot.coverage);
  return *slot.coverage;
}
