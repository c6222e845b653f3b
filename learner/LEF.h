// A LEF: an ordered list of criteria, each with a relative tolerance, that
// ranks rules lexicographically (the first criterion decides, the next
// breaks its ties, ...). It evaluates a star, reduces it to a size, sorts it
// and gathers its jointly best group. Every run holds three: LEF_partial_star_
// (partial stars of star generation), LEF_star_ (cuts each complete star)
// and LEF_sort_ (orders the final cover).
//
// The LEF owns its criteria. A copy holds new criterion objects of the same
// kinds and tolerances, in the same order, with its own flags; copying needs
// no name lookup and shares nothing with the source.
#ifndef KYRN_LEARNER_LEF_H_
#define KYRN_LEARNER_LEF_H_

#include <list>
#include <memory>
#include <ostream>
#include <string>

#include "learner/LEFCriterion.h"

class KyRun;

class LEF {
 public:
  typedef std::list<std::unique_ptr<LEFCriterion>> Criteria;
  typedef Criteria::iterator iterator;
  typedef Criteria::const_iterator const_iterator;

  // No criteria, no first Q criterion, both flags false.
  LEF();
  LEF(const LEF& other);
  // Nothing when assigned to itself; otherwise clear() and the criteria of
  // `other` re-created in order.
  LEF& operator=(const LEF& other);
  virtual ~LEF();

  // Destroys every criterion, forgets the first Q criterion, both flags
  // false.
  void clear();
  // Appends a new criterion named `name` (compared without regard to case
  // with the fifteen keywords; the criterion takes the keyword's spelling)
  // with `tolerance`. False, adding nothing, for any other name. The same
  // keyword may be added more than once.
  bool addCriterion(const std::string& name, double tolerance);

  // A Q criterion (MaxQ, MaxEstimatedNewPositivesQ, MaxNewPositivesQ,
  // MaxEstimatedQ) was added.
  bool usesQ() const { return uses_q_; }
  // A MaxNewPositives criterion was added.
  bool usesNewPositives() const { return uses_new_positives_; }
  // The first Q criterion added, or null; owned by this LEF.
  LEFCriterion* getFirstQCriterion() const { return first_q_; }

  bool empty() const { return criteria_.empty(); }
  size_t size() const { return criteria_.size(); }
  // The criteria in order (each element is a pointer to a criterion).
  iterator begin() { return criteria_.begin(); }
  iterator end() { return criteria_.end(); }
  const_iterator begin() const { return criteria_.begin(); }
  const_iterator end() const { return criteria_.end(); }

  // Every criterion, in order, evaluates the star with the same arguments.
  void evaluate(RuleSet& star, const EventSet& positives, const EventSet& negatives, KyRun& run,
                const EventSetPtr* uncoveredPositives, bool keepPositives, bool keepNegatives,
                bool estimate, bool force);
  // Cuts the star to at most `maxstar` rules (nothing without criteria).
  // With maxstar > 0: the criteria in order, while the star is larger than
  // maxstar, evaluate and trim it (a tolerance of 1.0 or more is passed
  // over); duplicate rules are then removed; if the star is still too
  // large, the generator is reseeded with the run's seed and maxstar rules
  // are sampled (copies with new ids, in the reverse of their star order).
  // Afterwards every criterion with a tolerance of 1.0 or more evaluates
  // every rule, and so does every criterion from the one the trimming
  // stopped at (all of them when maxstar <= 0) when keepPositives,
  // keepNegatives or force is set. The rules cut by the trimming and the
  // sample go to the end of `removed` when it is given, else are destroyed.
  void reduceStar(RuleSet& star, const EventSet& positives, const EventSet& negatives,
                  KyRun& run, const EventSetPtr* uncoveredPositives, bool keepPositives,
                  bool keepNegatives, bool estimate, bool force, int maxstar,
                  RuleSet* removed = nullptr);
  // Stable lexicographic sort, ascending: the criteria sort from the last to
  // the first. Callers that want the best rules first reverse the star. The
  // criteria must have been evaluated. Nothing for fewer than 2 rules.
  void sortStar(RuleSet& star);
  // Gathers the jointly best group at the front of the star (each criterion
  // in turn evaluates the star and partitions the remaining group, while it
  // holds more than one rule) and returns the star's first position; the
  // end of the star for a LEF without criteria. With keepPositives,
  // keepNegatives or force, the criteria not reached still evaluate every
  // rule.
  RuleSet::iterator selectBest(RuleSet& star, const EventSet& positives,
                               const EventSet& negatives, KyRun& run,
                               const EventSetPtr* uncoveredPositives, bool keepPositives,
                               bool keepNegatives, bool estimate, bool force);

 private:
  // Appends a criterion and updates the flags and the first Q criterion.
  void append(std::unique_ptr<LEFCriterion> criterion);
  // Re-creates the criteria of `other` at the end of this list.
  void copyCriteria(const LEF& other);

  Criteria criteria_;
  LEFCriterion* first_q_;  // not owning
  bool uses_new_positives_;
  bool uses_q_;
};

// A new criterion of `kind` with `tolerance`.
std::unique_ptr<LEFCriterion> createLEFCriterion(LEFCriterionKind kind, double tolerance);

// Chooses `count` rules of the star at random (randomBelow draws, one per
// rule walked) and puts copies of them, with new ids, at the front in the
// reverse of their star order; the star's own rules follow.
void randomSample(RuleSet& star, unsigned count);

// Writes a LEF as a block of the input language:
//   "     <title>\n     {" ["         " for the sort block]
//   then per criterion "\n         <criterion>  ",
//   then "\n     }\n" and, except for the sort block, a second "\n".
void printLEFBlock(std::ostream& out, const std::string& title, const LEF& lef, bool sortBlock);
// The run's LEF_star_, LEF_partial_star_ and LEF_sort_ blocks, in this
// order, each only when it holds criteria.
void printRunLEFs(std::ostream& out, const KyRun& run);

// The module's revision-id text.
std::string lefRevisionId();

#endif  // KYRN_LEARNER_LEF_H_
