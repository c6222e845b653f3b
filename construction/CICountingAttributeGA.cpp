#include "construction/CICountingAttributeGA.h"

#include "construction/KeptObjects.h"
#include "representation/Assert.h"
#include "representation/Random.h"
#include "representation/SelectorPositions.h"

CICountingAttributeGA::CICountingAttributeGA()
    : population_size_(10), generations_(50), offspring_(5), max_attributes_(5) {}

bool CICountingAttributeGA::createAttributes(SelectorPositions*, KyRuns&, EventSet&) {
  return false;
}

bool CICountingAttributeGA::createAttributes(SelectorPositions*, KyRun&, EventSet&, EventSet&) {
  return true;
}

CIMethod* CICountingAttributeGA::clone() const { return new CICountingAttributeGA(*this); }

void CICountingAttributeGA::selectParents(const EventSet& population, Event& first,
                                          Event& second) const {
  const unsigned n = static_cast<unsigned>(population.size());
  if (n == 0) return;
  const unsigned i = randomBelow(n);
  first = population[i];
  unsigned j = randomBelow(n);
  while (j == i && n > 1) j = randomBelow(n);
  second = population[j];
}

void CICountingAttributeGA::mutate(const Event& source, Event& result) const {
  result = source;
  BitVector& bits = result.getBits();
  const unsigned n = bits.getSize();
  const double p = 1.0 / n;
  for (unsigned i = 0; i < n; ++i) {
    const double r = static_cast<double>(randomUnit());
    if (r <= p) bits.putBit(i, !bits.getBit(i));
  }
}

void CICountingAttributeGA::crossover(const Event& first, const Event& second,
                                      Event& child) const {
  child = first;
  BitVector& bits = child.getBits();
  const BitVector& other = second.getBits();
  const unsigned n = bits.getSize();
  KY_ASSERT(other.getSize() >= n);
  bool fromSecond = false;
  for (unsigned i = 0; i < n; ++i) {
    const double r = static_cast<double>(randomUnit());
    if (r <= 0.5) fromSecond = !fromSecond;
    if (fromSecond) bits.putBit(i, other.getBit(i));
  }
}

void CICountingAttributeGA::replace(EventSet& population, const Event& child) const {
  const unsigned n = static_cast<unsigned>(population.size());
  if (n == 0) return;
  const unsigned k = randomBelow(n);
  if (child.getSignificance() > population[k].getSignificance()) population[k] = child;
}

bool CICountingAttributeGA::isValid(const Event& individual) const {
  const SelectorPositions* layout = individual.getSelectorPositions();
  if (layout == nullptr) return false;
  const BitVector& bits = individual.getBits();
  unsigned index = 0;
  for (const auto& entry : *layout) {
    const SelectorPosition& position = entry.second;
    // Value bits only: the block's last bit is its unknown value.
    const unsigned width = position.lastBit - position.firstBit;
    const unsigned set = width == 0 ? 0 : bits.countBits(position.firstBit, position.lastBit - 1);
    if (index == 0 && set == 1) return false;
    if (set == 0) return false;
    if (index == 1 && set == width) return false;
    ++index;
  }
  return true;
}

Domain* CICountingAttributeGA::keepCandidateDomain(const std::string& name,
                                                    const Domain& domain) {
  const auto found = candidate_domains_.find(name);
  if (found != candidate_domains_.end()) {
    *found->second = domain;
    return found->second;
  }
  Domain* kept = keepUntilExit(domain);
  candidate_domains_.emplace(name, kept);
  return kept;
}
