/*
 * Implements the LEF as a list of owned criteria, a factory that maps each criterion kind to its
 * class, and name lookup for the input keywords. append is the only way a criterion enters the
 * list, and it keeps the Q and new-positives flags and the first-Q pointer in step with the list;
 * clear resets them. Copying re-creates criteria from their kind and tolerance. Reducing, sorting
 * and selecting from a star all depend on a criterion having evaluated the star before its trim,
 * sortStar or partition reads that evaluation.
 */
#include "learner/LEF.h"

#include <iterator>

#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "representation/CompareNoCase.h"
#include "representation/Random.h"

// Gives null for CRITERION_KIND_COUNT or any value outside the enumeration, since no case returns
// for them.
std::unique_ptr<LEFCriterion> createLEFCriterion(LEFCriterionKind kind, double tolerance) {
  switch (kind) {
    case CRITERION_MIN_NUM_SELECTORS:
      return std::make_unique<LEFCriterionMinNumSelectors>(tolerance);
    case CRITERION_MAX_NUM_SELECTORS:
      return std::make_unique<LEFCriterionMaxNumSelectors>(tolerance);
    case CRITERION_MAX_NEW_POSITIVES:
      return std::make_unique<LEFCriterionMaxNewPositives>(tolerance);
    case CRITERION_MAX_POSITIVES:
      return std::make_unique<LEFCriterionMaxPositives>(tolerance);
    case CRITERION_MIN_NEGATIVES:
      return std::make_unique<LEFCriterionMinNegatives>(tolerance);
    case CRITERION_MAX_ESTIMATED_POSITIVES:
      return std::make_unique<LEFCriterionMaxEstimatedPositives>(tolerance);
    case CRITERION_MAX_ESTIMATED_NEW_POSITIVES:
      return std::make_unique<LEFCriterionMaxEstimatedNewPositives>(tolerance);
    case CRITERION_MIN_ESTIMATED_NEGATIVES:
      return std::make_unique<LEFCriterionMinEstimatedNegatives>(tolerance);
    case CRITERION_MAX_Q:
      return std::make_unique<LEFCriterionMaxQ>(tolerance);
    case CRITERION_MAX_ESTIMATED_NEW_POSITIVES_Q:
      return std::make_unique<LEFCriterionMaxEstimatedNewPositivesQ>(tolerance);
    case CRITERION_MAX_NEW_POSITIVES_Q:
      return std::make_unique<LEFCriterionMaxNewPositivesQ>(tolerance);
    case CRITERION_MAX_ESTIMATED_Q:
      return std::make_unique<LEFCriterionMaxEstimatedQ>(tolerance);
    case CRITERION_MIN_COST:
      return std::make_unique<LEFCriterionMinCost>(tolerance);
    case CRITERION_MIN_COMPLEXITY:
      return std::make_unique<LEFCriterionMinComplexity>(tolerance);
    case CRITERION_MAX_SIGNIFICANCE:
      return std::make_unique<LEFCriterionMaxSignificance>(tolerance);
    case CRITERION_KIND_COUNT:
      break;
  }
  return nullptr;
}

LEF::LEF() : first_q_(nullptr), uses_new_positives_(false), uses_q_(false) {}

// Delegating to LEF() first leaves the flags false, so the appends in copyCriteria set them only
// from the re-created criteria.
LEF::LEF(const LEF& other) : LEF() { copyCriteria(other); }

LEF& LEF::operator=(const LEF& other) {
  // Without this check, clear() would destroy the very criteria that copyCriteria is about to
  // read.
  if (&other == this) return *this;
  clear();
  copyCriteria(other);
  return *this;
}

LEF::~LEF() { clear(); }

void LEF::clear() {
  criteria_.clear();
  // first_q_ points into criteria_ without owning it, so it would dangle once the list is emptied.
  first_q_ = nullptr;
  uses_new_positives_ = false;
  uses_q_ = false;
}

void LEF::append(std::unique_ptr<LEFCriterion> criterion) {
  // Only the exact MaxNewPositives kind sets this flag. MaxNewPositivesQ sets only the Q flag,
  // through isQCriterion.
  if (criterion->getKind() == CRITERION_MAX_NEW_POSITIVES) uses_new_positives_ = true;
  if (criterion->isQCriterion()) {
    uses_q_ = true;
    // The raw pointer is taken before the move below, because after push_back(std::move) the local
    // unique_ptr is null while the criterion object itself lives on in the list.
    if (first_q_ == nullptr) first_q_ = criterion.get();
  }
  criteria_.push_back(std::move(criterion));
}

void LEF::copyCriteria(const LEF& other) {
  for (const auto& criterion : other.criteria_) {
    // Only the kind and the tolerance carry over, so none of the source criterion's evaluation
    // results reach the copy.
    append(createLEFCriterion(criterion->getKind(), criterion->getTolerance()));
  }
}

bool LEF::addCriterion(const std::string& name, double tolerance) {
  // The keywords in matching order, which is the order of LEFCriterionKind.
  static const std::string kKeywords[CRITERION_KIND_COUNT] = {
      "MinNumSelectors",          "MaxNumSelectors",       "MaxNewPositives",
      "MaxPositives",             "MinNegatives",          "MaxEstimatedPositives",
      "MaxEstimatedNewPositives", "MinEstimatedNegatives", "MaxQ",
      "MaxEstimatedNewPositivesQ", "MaxNewPositivesQ",     "MaxEstimatedQ",
      "MinCost",                  "MinComplexity",         "MaxSignificance"};
  // The loop index is cast to the kind, so kKeywords must list the keywords in the order of
  // LEFCriterionKind. The first keyword that compares equal ignoring case is the one used.
  for (int kind = 0; kind < CRITERION_KIND_COUNT; ++kind) {
    if (compareNoCase(name, kKeywords[kind]) != 0) continue;
    append(createLEFCriterion(static_cast<LEFCriterionKind>(kind), tolerance));
    return true;
  }
  return false;
}

void LEF::evaluate(RuleSet& star, const EventSet& positives, const EventSet& negatives,
                   KyRun& run, const EventSetPtr* uncoveredPositives, bool keepPositives,
                   bool keepNegatives, bool estimate, bool force) {
  // This only evaluates the star; no criterion trims, sorts or partitions it here.
  for (auto& criterion : criteria_) {
    criterion->evaluateStar(star, positives, negatives, run, uncoveredPositives, keepPositives,
                            keepNegatives, estimate, force);
  }
}

void randomSample(RuleSet& star, unsigned count) {
  unsigned remaining = static_cast<unsigned>(star.size());
  // m is the number still to choose, at most the star's size; with an empty star or a count of 0
  // the walk never starts.
  unsigned m = count < remaining ? count : remaining;
  // Copies go to the front; the walk continues over the rules that were in
  // the star when it began.
  for (auto it = star.begin(); m > 0; ++it) {
    // Each rule is chosen with chance m out of remaining. For example, with 5 rules and a count of
    // 2, the first rule is taken when the draw below 5 is 0 or 1. Once remaining equals m every
    // draw is below m, so the walk takes what it still needs and stops within the star's original
    // rules.
    if (randomBelow(remaining) < m) {
      // The copy goes before the rule the walk is on, so the iterator keeps moving over the rules
      // the star held when the walk began.
      star.push_front(*it);
      --m;
    }
    --remaining;
  }
}

void LEF::reduceStar(RuleSet& star, const EventSet& positives, const EventSet& negatives,
                     KyRun& run, const EventSetPtr* uncoveredPositives, bool keepPositives,
                     bool keepNegatives, bool estimate, bool force, int maxstar,
                     RuleSet* removed) {
  // Without criteria the star is neither cut nor evaluated.
  if (criteria_.empty()) return;
  auto criterion = criteria_.begin();
  if (maxstar > 0) {
    const size_t limit = static_cast<size_t>(maxstar);
    // When the loop stops because the star fits, criterion points at the first criterion it did
    // not run. The final pass starts from that position.
    for (; criterion != criteria_.end() && star.size() > limit; ++criterion) {
      if ((*criterion)->getTolerance() >= 1.0) continue;
      (*criterion)->evaluateStar(star, positives, negatives, run, uncoveredPositives,
                                 keepPositives, keepNegatives, estimate, force);
      (*criterion)->trim(star, removed);
    }
    // Removing duplicates can bring the star down to the limit, in which case no sampling follows.
    removeDuplicateRules(star);
    if (star.size() > limit) {
      // Reseeding with the run's seed means the same star and seed always produce the same sample.
      setRandomSeed(static_cast<unsigned>(run.seed_));
      randomSample(star, static_cast<unsigned>(limit));
      // randomSample left limit copies at the front, so this cut keeps exactly those copies. For
      // example, a star of 7 with maxstar 3 grows to 10 rules, and the 7 original rules are cut.
      const auto cut = std::next(star.begin(), maxstar);
      if (removed != nullptr) {
        // splice moves the cut rules to the end of removed without copying them.
        removed->splice(removed->end(), star, cut, star.end());
      } else {
        star.erase(cut, star.end());
      }
    }
  }
  // Criteria with a tolerance of 1.0 or more never trim but their
  // statistics are read after the cut (the covering loop reads np), so they
  // are evaluated here also when the trimming walk passed over them. The
  // criteria the walk did not reach are evaluated when asked to.
  const bool asked = keepPositives || keepNegatives || force;
  // reached stays false if the trimming went through every criterion, because criterion is then
  // criteria_.end(). With maxstar <= 0, criterion is the first one, so the whole list counts as
  // reached.
  bool reached = false;
  for (auto it = criteria_.begin(); it != criteria_.end(); ++it) {
    if (it == criterion) reached = true;
    // A criterion that passes both tests is evaluated only once.
    if ((*it)->getTolerance() >= 1.0 || (reached && asked)) {
      (*it)->evaluateStar(star, positives, negatives, run, uncoveredPositives, keepPositives,
                          keepNegatives, estimate, force);
    }
  }
}

void LEF::sortStar(RuleSet& star) {
  if (star.size() < 2 || criteria_.empty()) return;
  // Each criterion's sortStar must be stable for this order to work. Sorting by the last criterion
  // first lets each earlier criterion decide, and rules tied under it keep the order set by the
  // later ones.
  for (auto criterion = criteria_.rbegin(); criterion != criteria_.rend(); ++criterion) {
    (*criterion)->sortStar(star);
  }
}

RuleSet::iterator LEF::selectBest(RuleSet& star, const EventSet& positives,
                                  const EventSet& negatives, KyRun& run,
                                  const EventSetPtr* uncoveredPositives, bool keepPositives,
                                  bool keepNegatives, bool estimate, bool force) {
  if (criteria_.empty()) return star.end();
  const RuleSet::iterator first = star.begin();
  RuleSet::iterator last = star.end();
  auto criterion = criteria_.begin();
  // Every criterion evaluates the whole star, but partition only reorders the current group
  // [first, last) and returns the end of its best part. The loop stops once that group holds one
  // rule or none.
  for (; criterion != criteria_.end() && first != last && std::next(first) != last;
       ++criterion) {
    (*criterion)->evaluateStar(star, positives, negatives, run, uncoveredPositives,
                               keepPositives, keepNegatives, estimate, force);
    last = (*criterion)->partition(first, last);
  }
  // criterion is now at the first criterion that did not take part in the narrowing, and the
  // evaluation continues from there.
  if (keepPositives || keepNegatives || force) {
    for (; criterion != criteria_.end(); ++criterion) {
      (*criterion)->evaluateStar(star, positives, negatives, run, uncoveredPositives,
                                 keepPositives, keepNegatives, estimate, force);
    }
  }
  // The group's end is not returned, so the caller sees only where the best group begins.
  return star.begin();
}

void printLEFBlock(std::ostream& out, const std::string& title, const LEF& lef,
                   bool sortBlock) {
  out << "     " << title << "\n     {";
  if (sortBlock) out << "         ";
  for (const auto& criterion : lef) out << "\n         " << *criterion << "  ";
  out << "\n     }" << std::endl;
  if (!sortBlock) out << std::endl;
}

void printRunLEFs(std::ostream& out, const KyRun& run) {
  if (!run.LEF_star_.empty()) printLEFBlock(out, "LEF_star", run.LEF_star_, false);
  if (!run.LEF_partial_star_.empty()) {
    printLEFBlock(out, "LEF_partial_star", run.LEF_partial_star_, false);
  }
  if (!run.LEF_sort_.empty()) printLEFBlock(out, "LEF_sort", run.LEF_sort_, true);
}

std::string lefRevisionId() { return "$Id: LEF.cpp,v 1.21 2026/12/15 11:37:09 kyrn Exp $"; }
