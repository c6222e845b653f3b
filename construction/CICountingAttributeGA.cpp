/*
 * Searches, by a genetic algorithm, for counting attributes that separate a run's positive events
 * from its negative ones, one group of same-domain attributes at a time. An individual is an event
 * on a two-block layout: member bits choose the counted attributes and value bits choose the
 * counted values. Each evaluated individual becomes a named candidate, scored by the largest gap
 * between positive and negative event numbers at any single count. The candidates gather in one
 * table keyed by name. After every group has been searched, the best max_attributes_ of them are
 * appended as kept counting attributes. Creation at run-group level is refused.
 */
#include "construction/CICountingAttributeGA.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "construction/CountingIndividual.h"
#include "construction/CountingMask.h"
#include "construction/KeptObjects.h"
#include "learner/KyRun.h"
#include "representation/Assert.h"
#include "representation/Random.h"
#include "representation/SelectorPositions.h"

// Defaults: 10 individuals, 50 generations, 5 offspring attempts per generation, at most 5
// attributes kept.
CICountingAttributeGA::CICountingAttributeGA()
    : population_size_(10), generations_(50), offspring_(5), max_attributes_(5) {}

bool CICountingAttributeGA::createAttributes(SelectorPositions*, KyRuns&, EventSet&) {
  // This level is refused: nothing is created.
  return false;
}

bool CICountingAttributeGA::createAttributes(SelectorPositions* positions, KyRun& run,
                                             EventSet& positives, EventSet& negatives) {
  if (positions != nullptr) {
    // countableGroups leaves out the run's output attributes.
    for (const AttributeGroup& group : countableGroups(*positions, run.output_attributes_)) {
      // Over fewer than two values no individual is valid: nothing to search.
      if (group.domain->getSize() < 2) continue;
      const AttributeGroup searched = group;
      runGA(searched, positives, negatives, positions, run);
    }
  }
  // This runs even when there is no layout, and then appends the best of what the table already
  // holds.
  keepBestCandidates();
  return true;
}

CIMethod* CICountingAttributeGA::clone() const { return new CICountingAttributeGA(*this); }

bool CICountingAttributeGA::mayCreateCounting(const std::string& name,
                                              const CountableDomains& countable) const {
  return hasCountingForm(name, "_EQ_") &&
         std::any_of(countable.begin(), countable.end(),
                     [](const CountableDomain& domain) { return domain.values.size() >= 2; });
}

bool CICountingAttributeGA::runGA(const AttributeGroup& group, const EventSet& positives,
                                  const EventSet& negatives, SelectorPositions* positions,
                                  const KyRun& run) {
  // A score compares the two classes, so both must have events.
  if (positives.empty() || negatives.empty()) return false;
  const unsigned memberCount = static_cast<unsigned>(group.members.size());
  const unsigned valueCount = group.domain->getSize();
  // A valid individual needs at least two member bits set, and a value block with some values set
  // but not all.
  if (memberCount < 2 || valueCount < 2) return false;

  // Declared before the individuals, which point at its layout.
  CountingIndividualLayout layout(memberCount, valueCount);
  EventSet population;
  // One working individual is reused; its bits are cleared before each draw.
  Event working = layout.individual();
  const unsigned bitCount = working.getBits().getSize();
  while (population.size() < population_size_) {
    BitVector& bits = working.getBits();
    bits.clearAll();
    for (unsigned i = 0; i < bitCount; ++i) {
      // Each bit is set with probability one half.
      if (randomUnit() < 0.5) bits.setBit(i);
    }
    // An invalid draw is dropped and redrawn, so the population holds only valid, evaluated
    // individuals.
    if (!isValid(working)) continue;
    evaluateAndRecord(working, group, positions, positives, negatives, run);
    population.push_back(working);
  }
  // Without members there is nobody to select or replace.
  if (population.empty()) return true;

  Event first;
  Event second;
  Event child;
  Event offspring;
  // Each generation makes offspring_ attempts, and an invalid offspring still uses one; with the
  // defaults at most 50 × 5 = 250 offspring are evaluated.
  for (uint32_t generation = 0; generation < generations_; ++generation) {
    for (uint32_t made = 0; made < offspring_; ++made) {
      selectParents(population, first, second);
      crossover(first, second, child);
      mutate(child, offspring);
      if (!isValid(offspring)) continue;
      evaluateAndRecord(offspring, group, positions, positives, negatives, run);
      // Steady-state replacement: the offspring can take the place of one random member.
      replace(population, offspring);
    }
  }
  return true;
}

void CICountingAttributeGA::evaluateAndRecord(Event& individual, const AttributeGroup& group,
                                              SelectorPositions* positions,
                                              const EventSet& positives,
                                              const EventSet& negatives, const KyRun& run) {
  // A name seen before returns its stored candidate without counting again.
  ScoredCandidate scored = evaluate(individual, group, positions, positives, negatives, run);
  // The score and the name are read before the candidate is moved into the table.
  const double score = scored.second;
  const std::string name = scored.first.getName();
  // A candidate with the same name overwrites the earlier entry, so each name is held once.
  candidates_.insert_or_assign(name, std::move(scored));
  // The significance carries the score, which replace compares.
  individual.setSignificance(score);
}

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
  // One flip per individual is expected on average: with 8 bits each bit flips with probability
  // 0.125.
  const double p = 1.0 / n;
  for (unsigned i = 0; i < n; ++i) {
    const double r = static_cast<double>(randomUnit());
    if (r <= p) bits.putBit(i, !bits.getBit(i));
  }
}

void CICountingAttributeGA::crossover(const Event& first, const Event& second,
                                      Event& child) const {
  // The child starts as the first parent, taking its layout and its bits.
  child = first;
  BitVector& bits = child.getBits();
  const BitVector& other = second.getBits();
  const unsigned n = bits.getSize();
  KY_ASSERT(other.getSize() >= n);
  bool fromSecond = false;
  for (unsigned i = 0; i < n; ++i) {
    const double r = static_cast<double>(randomUnit());
    // Before each bit the source switches with probability one half, so the child alternates
    // between runs of bits from each parent.
    if (r <= 0.5) fromSecond = !fromSecond;
    if (fromSecond) bits.putBit(i, other.getBit(i));
  }
}

void CICountingAttributeGA::replace(EventSet& population, const Event& child) const {
  const unsigned n = static_cast<unsigned>(population.size());
  if (n == 0) return;
  const unsigned k = randomBelow(n);
  // Only a strictly higher score replaces the member; a tie keeps the member.
  if (child.getSignificance() > population[k].getSignificance()) population[k] = child;
}

CICountingAttributeGA::ScoredCandidate CICountingAttributeGA::evaluate(
    const Event& individual, const AttributeGroup& group, SelectorPositions* positions,
    const EventSet& positives, const EventSet& negatives, const KyRun& run) {
  const SelectorPositions* own = individual.getSelectorPositions();
  KY_ASSERT(own != nullptr && own->size() >= 2);
  // The first block of the individual's layout holds the member bits, and the next block holds the
  // value bits.
  const SelectorPosition& members = own->begin()->second;
  const SelectorPosition& values = std::next(own->begin())->second;
  const BitVector& bits = individual.getBits();

  // The name: "Count_<run>_" + member names + "_EQ_" + value names, each
  // list joined by "_".
  std::string name = "Count_" + run.name_ + "_";
  std::vector<Attribute*> counted;
  for (unsigned i = 0; members.firstBit + i < members.lastBit; ++i) {
    if (!bits.getBit(members.firstBit + i)) continue;
    KY_ASSERT(i < group.members.size());
    // Member bit i stands for the group's i-th member.
    Attribute* member = group.members[i]->first;
    counted.push_back(member);
    name += member->getName() + "_";
  }
  name.pop_back();
  const unsigned valueCount = values.lastBit - values.firstBit;
  BitVector valueSet(valueCount);
  std::string valueNames;
  for (unsigned k = 0; k < valueCount; ++k) {
    if (!bits.getBit(values.firstBit + k)) continue;
    valueSet.setBit(k);
    valueNames += group.domain->getValueName(k) + "_";
  }
  name += "_EQ_" + valueNames;
  name.pop_back();

  const unsigned countMax = static_cast<unsigned>(counted.size());
  // The count domain takes the candidate's name and the counts 0 to the number of counted members.
  Domain counts(DOMAIN_LINEAR, name);
  counts.setSize(countMax + 1);
  // Candidates with one name share one kept domain, so the pointer stays valid after this
  // candidate is gone.
  AttributeCounting candidate(keepCandidateDomain(name, counts), name, 1, 0.5);
  candidate.getValueSet() = valueSet;
  candidate.getCountedAttributes() = counted;

  const auto known = candidates_.find(name);
  if (known != candidates_.end()) return known->second;

  KY_ASSERT(positions != nullptr);
  // The mask is built against the run's layout, which the positive and negative events use.
  const BitVector mask = countingMask(candidate, *positions);
  // Events per count; a count above countMax (a counted "*") is not tallied.
  std::vector<unsigned> positiveTally(countMax + 1, 0);
  std::vector<unsigned> negativeTally(countMax + 1, 0);
  for (const Event& event : positives) {
    const unsigned count = countCommonBits(mask, event.getBits());
    if (count <= countMax) ++positiveTally[count];
  }
  for (const Event& event : negatives) {
    const unsigned count = countCommonBits(mask, event.getBits());
    if (count <= countMax) ++negativeTally[count];
  }
  unsigned best = 0;
  // The score is the largest |positives − negatives| over all counts: tallies [3,1,0] against
  // [0,2,2] give the differences 3, 1 and 2, so the score is 3.
  for (unsigned v = 0; v <= countMax; ++v) {
    const unsigned p = positiveTally[v];
    const unsigned n = negativeTally[v];
    const unsigned difference = p > n ? p - n : n - p;
    if (difference > best) best = difference;
  }
  return ScoredCandidate(candidate, static_cast<double>(best));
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
    // An empty block counts no set bits.
    const unsigned set = width == 0 ? 0 : bits.countBits(position.firstBit, position.lastBit - 1);
    // Refused: a member block with exactly one attribute set, any block with nothing set, and a
    // value block with all its values set.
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

void CICountingAttributeGA::keepBestCandidates() {
  // Pointers into the table, in name order.
  std::vector<const ScoredCandidate*> ranking;
  ranking.reserve(candidates_.size());
  for (const auto& entry : candidates_) ranking.push_back(&entry.second);
  // Sorting is needed only when some candidates must be cut.
  if (ranking.size() > max_attributes_) {
    // Stable, so equal scores keep name order and the cut does not depend
    // on the sorting algorithm.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const ScoredCandidate* a, const ScoredCandidate* b) {
                       // The order is that of CountingScoreGreaterPredicate.
                       return CountingScoreGreaterPredicate()(*a, *b);
                     });
  }
  for (size_t i = 0; i < ranking.size() && i < max_attributes_; ++i) {
    const AttributeCounting& candidate = ranking[i]->first;
    // Each kept attribute gets a kept copy of its candidate's domain through appendDomain, with
    // cost 1 and epsilon 0.5.
    AttributeCounting kept(appendDomain(*candidate.getDomain()), candidate.getName(), 1, 0.5);
    kept.getValueSet() = candidate.getValueSet();
    kept.getCountedAttributes() = candidate.getCountedAttributes();
    appendAttribute(kept);
  }
}
