// Counting attributes chosen by a steady-state genetic search within one
// run: the settings of the search, the tables of the candidates it meets,
// the genetic operators on individuals (CountingIndividual.h), the search of
// one attribute group and the choice of the best candidates of a run.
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
#include "construction/CountableGroups.h"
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
  // Searches every group of the layout's non-output attributes that share a
  // discrete domain of at least two values (countableGroups order), adding
  // to the candidate table; then keeps the best candidates of the table as
  // new counting attributes (see keepBestCandidates). Changes neither the
  // layout, the run nor the events; prints nothing. Always true.
  bool createAttributes(SelectorPositions* positions, KyRun& run, EventSet& positives,
                        EventSet& negatives) override;
  // A heap copy with the same settings and tables; it shares the count
  // domains, the counting attributes and the candidates' domains.
  CIMethod* clone() const override;
  // Whether `name` has the form of its counting attributes' names
  // ("Count_", the run's and the counted attributes' names, "_EQ_" and the
  // counted values) while `countable` holds a domain of two values or
  // more, the least it searches.
  bool mayCreateCounting(const std::string& name,
                         const CountableDomains& countable) const override;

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

  // The genetic search over one attribute group. False at once, with no
  // draw and nothing stored, when either event set is empty or the group has
  // fewer than two members or its domain fewer than two values (no valid
  // individual exists then). Otherwise it samples population_size_ valid
  // individuals (one randomUnit() per bit, set when below 0.5, the whole
  // individual drawn again until valid), then makes generations_ x
  // offspring_ offspring by selectParents, crossover and mutate; a valid
  // offspring is evaluated and offered to replace, an invalid one costs
  // nothing more. Every evaluated candidate is stored in the candidate table
  // under its name (a known name takes the new pair). True after a search.
  virtual bool runGA(const AttributeGroup& group, const EventSet& positives,
                     const EventSet& negatives, SelectorPositions* positions, const KyRun& run);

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
  // Decodes a valid individual of `group` into its counting attribute and
  // scores it. The name is "Count_" + run name + "_" + the counted members'
  // names joined by "_" + "_EQ_" + the counted values' names joined by "_";
  // the candidate domain of that name (linear, values 0 to c for c counted
  // members) is stored, overwriting an earlier one in place. A name already
  // in the candidate table yields the stored pair and no event is read.
  // Otherwise the score is the largest |P[v] - N[v]| over the counts v,
  // where every positive / negative event adds 1 at its count (weights play
  // no part); an event whose count exceeds c is not tallied. The result is
  // not stored in the candidate table. `positions` is the events' layout.
  virtual ScoredCandidate evaluate(const Event& individual, const AttributeGroup& group,
                                   SelectorPositions* positions, const EventSet& positives,
                                   const EventSet& negatives, const KyRun& run);
  // Whether the individual counts at least two members, at least one value
  // and not every value: on its layout's first attribute not exactly one
  // value bit and not none, on the second not none and not all. Unknown
  // bits are ignored; no draw. False for an event without a layout.
  virtual bool isValid(const Event& individual) const;

 protected:
  CandidateTable& candidates() { return candidates_; }
  // Appends a counting attribute, on its own copy of the candidate's
  // domain, for each of the best max_attributes_ candidates of the table:
  // with more candidates than that, ranked by non-increasing score (equal
  // scores in name order), else all of them in name order. Each gets a new
  // creation id, cost 1 and epsilon 0.5.
  void keepBestCandidates();
  // The candidate domain named `name`: a kept copy of `domain` for a new
  // name; for a known name the entry is assigned `domain` and keeps its
  // address. Returns the entry.
  Domain* keepCandidateDomain(const std::string& name, const Domain& domain);

 private:
  // Evaluates `individual`, stores the pair in the candidate table and sets
  // the individual's fitness to its score.
  void evaluateAndRecord(Event& individual, const AttributeGroup& group,
                         SelectorPositions* positions, const EventSet& positives,
                         const EventSet& negatives, const KyRun& run);

  uint32_t population_size_;
  uint32_t generations_;
  uint32_t offspring_;
  uint32_t max_attributes_;
  std::map<std::string, Domain*> candidate_domains_;
  CandidateTable candidates_;
};

// Orders scored candidates by strictly greater score; equal scores, and
// any comparison with a NaN score, give false.
struct CountingScoreGreaterPredicate {
  bool operator()(const CICountingAttributeGA::ScoredCandidate& a,
                  const CICountingAttributeGA::ScoredCandidate& b) const {
    return a.second > b.second;
  }
};

#endif  // KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEGA_H_
