// The rule learner. A KyLearner holds nothing between calls: all state lives
// in the run and in the event sets it is given, so one object may serve any
// number of runs and run groups.
#ifndef KYRN_LEARNER_KYLEARNER_H_
#define KYRN_LEARNER_KYLEARNER_H_

#include <map>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "representation/EventSet.h"
#include "representation/RuleSet.h"
#include "representation/Types.h"

class PackedEvents;
class RunClock;
class RunWorkers;
class GroupValueTotals;

// Whether the runs of a group keep their value tables once learnt.
enum class ValueTables {
  // Kept, as the report reads them.
  Kept,
  // Given up as soon as the run's learning ends, so that a group of many
  // runs holds the tables of only those under way (for a group learnt only
  // for its rules).
  Released
};

class KyLearner {
 public:
  KyLearner() = default;

  // Makes the run's settings consistent and complete before it learns:
  //  - exceptions_ in MODE_TF switches the run to MODE_PD;
  //  - a rule_improvement_np_coverage_probe_ of 0 becomes 1;
  //  - an empty LEF receives the default criteria of the mode in force; a
  //    given LEF_partial_star_ in MODE_PD without a Q criterion gets
  //    MaxNewPositivesQ 1.0 appended, a given LEF_star_ without
  //    MaxNewPositives gets MaxNewPositives 1.0 appended (any mode); a given
  //    LEF_sort_ stays as it is;
  //  - optimize_ranges_on_new_positives_ becomes true;
  //  - the value tables, their uncovered copies and P and N are rebuilt from
  //    the events.
  // Calling it again changes only the tables. Without `withTables` the
  // tables are left as they are (for a caller that makes them again before
  // anything reads them). With `groupTotals` (of the run's group) the
  // tables are made from them when they serve. Returns true.
  bool setDefaultLEFs(const EventSet& positives, const EventSet& negatives, KyRun& run,
                      bool withTables = true, const GroupValueTotals* groupTotals = nullptr);

  // Cover post-processing.

  // Trims every rule's complex by `trim` against the positives (negatives
  // are not read) and empties its selector statistics. False at the first
  // rule that cannot be trimmed; the rules after it stay untrimmed. The
  // covered positives are found over `packed` (a table of the positives)
  // when not null.
  bool trimRules(RuleSet& rules, const EventSet& positives, const EventSet& negatives,
                 const TrimType& trim, const PackedEvents* packed = nullptr);
  // Sets every rule's p (positives covered by the rule less its exception;
  // the exception's own p gets those it takes away) and u (weight of the
  // positives no other rule of the set covers). False, changing nothing,
  // when either set is empty.
  bool countUniqueCoverage(RuleSet& rules, const EventSet& positives);
  // Orders the rules by descending p (of equal p the later first), then
  // moves rules whose unique coverage is below minimum_u_ (at least 1) to
  // the run's removed_rules_, one at a time from the end of the list (the
  // first rule looked at last), with the unique coverage counted again
  // after each. Returns the size of removed_rules_, or -1 when either set
  // is empty at the start or every rule has been removed (the removed
  // rules stay in removed_rules_).
  int truncateRuleSet(RuleSet& rules, const EventSet& positives, const EventSet& negatives,
                      KyRun& run);
  // Reduces `rules` (the run's cover) to a least complex minimal cover of
  // the positives: outside MODE_TF and below a minimum_q_percentage_ of 1.0,
  // the rules whose q lies below that share of the best q go first (not
  // when the best q is 0 or less); then Petrick's product over the distinct
  // coverage patterns, keeping at most max_alternatives_ partial covers (1
  // unless display_alternative_covers_). The least complex cover (the
  // first of equals) replaces `rules`, the others become the run's
  // alternative_covers_, and uncovered_positive_weight_ sums the positives
  // no rule covers. Nothing for fewer than 2 rules or no positives.
  void optimizeRuleSet(RuleSet& rules, const EventSet& positives, const EventSet& negatives,
                       KyRun& run);

  // --- Star generation and extension against negative events ---
  //
  // A partial star is the extension of a seed against one negative: one
  // single-selector rule per attribute on which the two events can be told
  // apart, admitting the seed's value and rejecting the negative's as widely
  // as the attribute's domain allows. Each rule is unconstrained on every
  // other attribute (unknown bits set, ranges full), its statistics are not
  // computed and it is unmarked. Seed and negative share one layout.

  // Attribute -> weight of the roulette that orders the attributes offered
  // to the extension; visited in attribute creation order.
  typedef std::map<Attribute*, double, AttributePtrLessPredicate> AttributeWeights;

  // The partial star over every attribute of the seed's layout, in layout
  // order. Skips an attribute unless both events hold an ordinary value
  // there (no "?", "N/A", "*", not a one-value domain). `partialStar` is
  // emptied first. True when it holds a rule.
  bool extendAgainstNegative(const Event& seed, const Event& negative, RuleSet& partialStar);
  // The same over `attributes`, in that order (an attribute not in the
  // seed's layout is skipped), stopping as soon as `maxExtend` rules are
  // made when maxExtend > 0. True when a rule was made. The rules of the
  // old partial star go to `spare` when given, and the new ones reuse spare
  // rules (RuleSet::appendNew).
  bool extendAgainstNegativeLimited(const Event& seed, const Event& negative,
                                    RuleSet& partialStar, const std::vector<Attribute*>& attributes,
                                    int maxExtend, RuleSet* spare = nullptr);
  // The same with the attributes given as their entries in the seed's
  // layout (end() for one not in it), in order: for a caller that extends
  // over the same attributes many times and looks them up once.
  bool extendAgainstNegativeLimitedAt(
      const Event& seed, const Event& negative, RuleSet& partialStar,
      const std::vector<SelectorPositions::const_iterator>& entries, int maxExtend,
      RuleSet* spare = nullptr);
  // One attribute (at `pos` of the seed's layout). False, leaving `complex`
  // unchanged, when the events share a value there (a discrete block with a
  // common bit, the unknown bit included) or hold equal ranges. Otherwise
  // `complex` is laid out on the seed's layout, made unconstrained and given
  // the attribute's separating selector by the builder of its domain kind;
  // the answer is the builder's (false leaves `complex` unconstrained).
  bool extendOnAttribute(const Event& seed, const Event& negative, BasicComplex& complex,
                         SelectorPositions::const_iterator pos);
  // The builders, each writing one selector into an unconstrained complex.
  // A discrete selector keeps its unknown bit set. Nominal: every value but
  // the negative's; true.
  bool extendNominal(const Event& seed, const Event& negative, BasicComplex& complex,
                     SelectorPositions::const_iterator pos);
  // Linear and discretized: the values below the negative's when the
  // seed's is lower, else those above it; false when neither event has a
  // value.
  bool extendOrdered(const Event& seed, const Event& negative, BasicComplex& complex,
                     SelectorPositions::const_iterator pos);
  // Structured: every value except the negative's value, its ancestors and
  // its descendants; false when the seed's value or one of its descendants
  // is among those.
  bool extendStructured(const Event& seed, const Event& negative, BasicComplex& complex,
                        SelectorPositions::const_iterator pos);
  // Continuous: [x + 0.0001, +largest] when the seed's value s >= the
  // negative's x, else [-largest, x - 0.0001]; integer: the same with a
  // step of 1.0. When that bound would not lie strictly past x and no
  // farther than s (s and x closer than the step, or x too large for the
  // step to change it), the bound is put midway between them, or at s when
  // no double lies between. So the rule always covers its seed. True.
  bool extendRangeEpsilon(const Event& seed, const Event& negative, BasicComplex& complex,
                          SelectorPositions::const_iterator pos);
  bool extendRangeUnit(const Event& seed, const Event& negative, BasicComplex& complex,
                       SelectorPositions::const_iterator pos);

  // Roulette weights of the layout's attributes: 0.5 / n plus
  // 0.5 * (Cmax - cost) / (Cmax - Cmin) when the costs differ plus
  // 0.5 * (power - Dmin) / (Dmax - Dmin) when the discriminatory powers
  // differ. An attribute's power is its entry in `powers` when that has
  // one, else the attribute's own. Empty for an empty layout.
  AttributeWeights computeAttributeWeights(const SelectorPositions& layout,
                                           const AttributePowers* powers = nullptr);
  // A weighted random order of the table's attributes: one randomUnit draw
  // per entry; each draw takes the first remaining entry (in creation
  // order) whose running weight reaches draw x remaining total, or nothing
  // when rounding keeps the running sum below it.
  std::vector<Attribute*> chooseAttributes(AttributeWeights weights);
  // Marks every rule of the star that covers `event` (unknown and
  // irrelevant values count as covered) and unmarks the others. True when
  // some rule covers it.
  bool markCoveringRules(const Event& event, RuleSet& star);

  // Builds the star of `seed` into `star`: the seed's extension against the
  // nearest negative (moved to the front of `negatives`), reduced by
  // LEF_partial_star_ to maxstar_, then specialised against every later
  // negative that a star rule covers, while the budget of
  // negatives_percentage_ x |negatives| lasts; in MODE_PD a rule that beats
  // its best specialisation under LEF_partial_star_'s first Q criterion
  // stays (costing one unit of budget). Rules found to cover no negative
  // stand at the front of the result. `uncovered` (the uncovered
  // positives) only feeds the criteria. Increments num_stars_ once the
  // initial extension succeeded. False, leaving the star untouched, when a
  // set or `uncovered` is empty; false with an empty star when no negative
  // can be separated from the seed or no rule is left.
  bool generateStar(const Event& seed, EventSetPtr& uncovered, EventSet& positives,
                    EventSet& negatives, RuleSet& star, KyRun& run);
  // Scores the first `numberOfSeeds` uncovered positives by the best
  // estimated new-positive quality (enpq) of their extension against the
  // first negative, then builds the star of the best (the first on ties,
  // the first entry when none scores above -1000) with generateStar.
  // Returns the chosen entry, or uncovered.end() when no star was made.
  // `uncovered` must not be empty.
  EventSetPtr::iterator chooseSeedAndGenerateStar(unsigned numberOfSeeds, EventSetPtr& uncovered,
                                                  EventSet& positives, EventSet& negatives,
                                                  RuleSet& star, KyRun& run);
  // --- end of star generation ---

  // --- Learning ---

  // Learns every run of the group from the training events, in run-name
  // order: merges identical events, seeds the generator with the group's
  // random_seed_, applies the group's attribute construction when `applyCI`
  // (after shuffling the events), selects attributes for all classes (the
  // group's attribute_selection_method_) and per run, splits the events for
  // every run not in MODE_TEST that has a consequent and learns it with
  // learnRun; then applies every run's construction to the events and
  // widens every run's rule sets to the events' final layout. Prints only
  // the attribute-selection lines ("# attribute selection ...", "# ignoring
  // attribute: ...") and what construction prints. After the call a run's
  // ignore_attributes_ hold its own ignored attributes and those its
  // per-class selection dropped, not the group's. False at once for no
  // events; otherwise the result of the last run attempted (its split or
  // its learning failed: false), true when no run was attempted.
  // With more than one run to learn, the runs are covered on up to
  // learningThreads() threads (LearningDriver.h) with the same results,
  // output and final random state as one after another. `tables` says
  // whether the runs keep their value tables.
  bool learn(EventSet& events, KyRuns& runs, bool applyCI,
             ValueTables tables = ValueTables::Kept);

  // Learns the cover of one run from its split events (both changed in
  // place: ambiguities, unknown values, the run's construction when
  // `applyRunCI`, ignored attributes; the positives are shuffled). Seeds the
  // generator with the run's seed_, then covers the positives seed by seed:
  // each star is tuned (optimize_ruleset_, not MODE_TF), cut to maxrule_ by
  // LEF_star_, and joins the cover whole; the loop stops when no positive
  // is left uncovered or, outside MODE_TF,
  // rule_improvement_np_coverage_probe_ stars in a row fell below
  // rule_improvement_np_coverage_percentage_ of the best new-positive count
  // so far; additional_stars_ more stars from random positives follow once
  // all are covered. The cover is then tuned, cleared of subsumed rules,
  // trimmed, ordered by LEF_sort_ (best first), reduced to a minimal cover
  // and, in MODE_TF with truncate_, truncated (which may empty it). Sets
  // the counts, average_star_size_ (0 when no star was made), num_stars_
  // and, when the covering loop found rules, the timings and
  // uncovered_positive_weight_ (the weight of the positives the final cover
  // leaves uncovered). The covered-event lists of the cover, the removed
  // rules and the alternative covers are emptied at the end, as they point
  // into the caller's event sets. False, keeping the earlier
  // cover, for MODE_TEST or empty positives or negatives; false with an
  // empty cover when no rule was learnt.
  bool learnRun(EventSet& positives, EventSet& negatives, KyRun& run, bool applyRunCI);

  // learnRun in its two parts, so that runs can be covered on other threads
  // while the next ones are prepared (see LearningDriver.h); `clock` sums
  // the time of both parts.
  //
  // prepareRun: everything before the covering loop. Seeds the calling
  // thread's generator with the run's seed_, prepares the events and takes
  // the discriminatory powers of the attributes of their final layout into
  // the run's attribute_powers_. False where learnRun returns false before
  // it covers. Learning nested in the preparation (unknown-value
  // induction) shares `workers` when they are concurrent (see
  // learnNestedGroups); null: it has workers of its own.
  bool prepareRun(EventSet& positives, EventSet& negatives, KyRun& run, bool applyRunCI,
                  RunClock& clock, RunWorkers* workers = nullptr);
  // prepareRun after the seeding, in two steps. treatRunEvents: the first
  // treatment of the events as split (ambiguities, the default LEFs with
  // the value tables when the next steps read them, unknown values); false
  // when the run is not to be learnt (an empty set, MODE_TEST).
  // finishRunPreparation, after treatRunEvents returned true: the shuffles,
  // the run's construction and ignored attributes with a second treatment,
  // and the attribute powers; false where prepareRun returns false after
  // the treatment. `workers` as for prepareRun.
  bool treatRunEvents(EventSet& positives, EventSet& negatives, KyRun& run, bool applyRunCI,
                      RunWorkers* workers = nullptr);
  bool finishRunPreparation(EventSet& positives, EventSet& negatives, KyRun& run,
                            bool applyRunCI);
  // True when treatRunEvents on the run draws no random number, prints
  // nothing and changes nothing but the run and its two sets (unknown
  // values not induced, ambiguities not displayed): it may then run on any
  // thread, before the seeding and alongside other runs' learning.
  static bool treatsEventsApart(const KyRun& run);
  // coverRun: the value tables of the prepared events (setDefaultLEFs),
  // the covering loop and the post-processing of the cover, on events that
  // prepareRun prepared; returns what learnRun returns. It
  // changes only the run and its two sets (attributes, domains and other
  // runs are only read; star generation takes the powers from
  // attribute_powers_, which it empties at the end), prints nothing, and
  // draws from the calling thread's seeded generator only, never a shuffle.
  // So, given the random state that the preparation left, it learns on any
  // thread what learnRun learns.
  // The run's value tables are made from `groupTotals` when given and they
  // serve (sharesGroupTotals).
  bool coverRun(EventSet& positives, EventSet& negatives, KyRun& run, RunClock& clock,
                const GroupValueTotals* groupTotals = nullptr);
  // Whether the run's events at the covering are those split from the
  // group's, but for events taken away or merged with equal ones: nothing
  // constructs, ignores or fills in values, and ambiguities are merged or
  // removed. The value tables may then come from the group's totals.
  static bool sharesGroupTotals(const KyRun& run);
};

// The module's revision-id text.
std::string learnerRevisionId();

#endif  // KYRN_LEARNER_KYLEARNER_H_
