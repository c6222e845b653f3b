// Counting attributes chosen by a steady-state genetic search within one
// run: the settings of the search, the tables of the candidates it meets,
// and the genetic operators on individuals (CountingIndividual.h).
//
// The operators draw only through randomBelow and randomUnit, always the
// same number of draws in the same order, so a search is reproducible for a
// given seed.
#ifndef KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEGA_H_
#define KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEGA_H_

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "construction/CICountingAttribute.h"
#include "representation/Event.h"
#include "representation/EventSet.h"

class CICountingAttributeGA : public CICountingAttribute {
 public:
  // A candidate counting attribute and its score (larger is better).
  typedef std::pair<AttributeCounting, double> ScoredCandidate;
  // Candidates keyed by their names.
  typedef std::map<std::string, ScoredCandidate> CandidateTable;

  // Population 10, 50 generations, 5 offspring per generation, 5 counting
  // attributes kept; no candidates.
  CICountingAttributeGA();
  ~CICountingAttributeGA() override = default;

  // The genetic method works for single runs only: false, nothing changed.
  bool createAttributes(SelectorPositions* positions, KyRuns& runs, EventSet& events) override;
  // The search of the run's attribute groups; it makes nothing yet. True.
  bool createAttributes(SelectorPositions* positions, KyRun& run, EventSet& positives,
                        EventSet& negatives) override;
  // A heap copy with the same settings and tables; it shares the count
  // domains, the counting attributes and the candidates' domains.
  CIMethod* clone() const override;

  // Each stores its value as the unsigned count it sets, without a range
  // test; the input checks the numbers before.
  void setPopulationSize(int32_t size) { population_size_ = static_cast<uint32_t>(size); }
  void setGenerations(int32_t generations) { generations_ = static_cast<uint32_t>(generations); }
  void setOffspring(int32_t offspring) { offspring_ = static_cast<uint32_t>(offspring); }
  void setMaxAttributes(int32_t count) { max_attributes_ = static_cast<uint32_t>(count); }

  uint32_t getPopulationSize() const { return population_size_; }
  uint32_t getGenerations() const { return generations_; }
  uint32_t getOffspring() const { return offspring_; }
  uint32_t getMaxAttributes() const { return max_attributes_; }

  // Every candidate evaluated so far, by name, and the domains they point
  // at (kept until the program ends), by the same names.
  const CandidateTable& getCandidates() const { return candidates_; }
  const std::map<std::string, Domain*>& getCandidateDomains() const {
    return candidate_domains_;
  }

  // Genetic operators on individuals of one layout.
  //
  // Copies two members into the parents: i = randomBelow(n) gives the first;
  // j = randomBelow(n) is drawn again while j == i and n > 1, and gives the
  // second. With one member both are that member after two draws. An empty
  // population draws nothing and leaves the parents unchanged.
  virtual void selectParents(const EventSet& population, Event& first, Event& second) const;
  // The result becomes a copy of the source; then for every bit i of its n
  // value bits one randomUnit() r, and bit i is inverted when r <= 1.0 / n.
  virtual void mutate(const Event& source, Event& result) const;
  // The child becomes a copy of the first parent (fitness included); then
  // for every bit i one randomUnit() r: r <= 0.5 switches the source parent
  // (the first at the start), and bit i is taken from the second parent
  // while it is the source. The parents share one layout.
  virtual void crossover(const Event& first, const Event& second, Event& child) const;
  // One k = randomBelow(n); member k becomes a copy of the child when the
  // child's fitness is strictly greater. An empty population draws nothing.
  virtual void replace(EventSet& population, const Event& child) const;
  // Whether the individual counts at least two members, at least one value
  // and not every value: on its layout's first attribute not exactly one
  // value bit and not none, on the second not none and not all. Unknown
  // bits are ignored; no draw. False for an event without a layout.
  virtual bool isValid(const Event& individual) const;

 protected:
  CandidateTable& candidates() { return candidates_; }
  // The candidate domain named `name`: a kept copy of `domain` for a new
  // name; for a known name the entry is assigned `domain` and keeps its
  // address. Returns the entry.
  Domain* keepCandidateDomain(const std::string& name, const Domain& domain);

 private:
  uint32_t population_size_;
  uint32_t generations_;
  uint32_t offspring_;
  uint32_t max_attributes_;
  std::map<std::string, Domain*> candidate_domains_;
  CandidateTable candidates_;
};

#endif  // KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEGA_H_
