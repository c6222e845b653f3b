// Named tests of a problem: which learnt runs act as the classes, how an
// event's degree of match to a class is computed, how classes are assigned,
// which events are left out, and, after a run, the results.
//
// A test's classes are its runs in the order of its runs list (classes 0 to
// n - 1) followed by "Other" (class n), the class of events that no run's
// consequent covers; every per-class result has n + 1 entries. Event-level
// counts are sums of event weights, episode-level counts count episodes.
#ifndef KYRN_TESTING_TESTS_H_
#define KYRN_TESTING_TESTS_H_

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "representation/RuleSet.h"
#include "representation/Types.h"
#include "testing/Matrix.h"

class EventSet;
class KyRuns;

// Per tested event: its degree of match for each class and the indices of
// the classes assigned to it (followed by its episode, number and weight).
typedef std::pair<std::vector<double>, std::vector<uint32_t>> EventDegreeRecord;

// One named test: its settings, set through validating setters, and the
// results of its last run, which the classification engines fill and the
// test report prints. Copying a test copies everything, results included.
class Test {
 public:
  // All defaults; the name is "Gauge".
  Test();
  // All defaults, with the given name.
  explicit Test(const std::string& name);
  Test(const Test&) = default;
  Test& operator=(const Test&) = default;
  virtual ~Test() = default;

  // ---- Settings ----------------------------------------------------------

  std::string& getName() { return name_; }
  const std::string& getName() const { return name_; }
  // Name of the run whose class takes the events no class matches well
  // enough; empty for none.
  std::string& getDefaultClass() { return default_class_; }
  const std::string& getDefaultClass() const { return default_class_; }
  // The runs acting as the test's classes, in class order.
  std::vector<std::string>& getRuns() { return runs_; }
  const std::vector<std::string>& getRuns() const { return runs_; }
  // Rules whose covered events are left out of testing.
  RuleSet& getIgnoreEvents() { return ignore_events_; }
  const RuleSet& getIgnoreEvents() const { return ignore_events_; }
  double getTolerance() const { return tolerance_; }
  double getThreshold() const { return threshold_; }
  double getSdaThreshold() const { return sda_threshold_; }
  uint32_t getSdaProbe() const { return sda_probe_; }
  bool getFullReport() const { return full_report_; }
  TestMethod getMethod() const { return method_; }
  ConjunctionEvaluation getConjunctionEvaluation() const { return evaluation_of_conjunction_; }
  DisjunctionAggregation getDisjunctionEvaluation() const { return evaluation_of_disjunction_; }
  SelectorEvaluationMode getSelectorEvaluation() const { return evaluation_of_selector_; }
  // Prior probability of "Other"; negative while unset (the class
  // assignment then computes it).
  double getPriorProbabilityOther() const { return prior_probalility_other_; }
  // Index among the test's runs of the default class, -1 while none is
  // resolved; resolved when the test runs.
  int32_t getDefaultClassIndex() const { return defaultClassIndex_; }

  // ---- Running -------------------------------------------------------------

  // Runs the test on `events`, timed: first gives every run of the group
  // whose cover is empty a copy of its input hypotheses as cover (the copy
  // stays), brings ignore_events up to the layout of the events, then
  // classifies by the test's method (runOpalP for opal_p, classifyEvents
  // for the others); the results and cpuSeconds / wallSeconds are stored in
  // the test. `trainingEvents` serve the opal_b pattern frequencies. Changes
  // the run group as said.
  void run(EventSet& events, KyRuns& runs, EventSet& trainingEvents);

  // The class assignment of the methods gauge, opal and opal_b: rates every
  // event not matched by ignore_events against the covers of the test's
  // runs, decides its classes by threshold, tolerance and default class,
  // and fills every result of the test. An empty runs list is first filled
  // with all runs of the group in name order. Returns at once, changing
  // nothing, when `events` is empty. When an event belongs to the classes of
  // two of the test's runs it writes the event and a three-line message to
  // standard output and stops, keeping the tallies made so far.
  void classifyEvents(EventSet& events, KyRuns& runs, EventSet& trainingEvents);

  // The method opal_p: classifies the episodes of `events` (stretches of
  // events with one episode number, events matched by ignore_events left
  // out) by strict matching. Its classes are the distinct models of the
  // runs of the group in name order (the runs without a model make one);
  // every run with rules adds the weight of each event its cover covers to
  // its class's matched weight in the event's episode, and to the confirmed
  // weight when the event satisfies the run's consequent. An episode goes
  // to the classes whose confirmed / matched share reaches threshold and
  // lies within tolerance of the best share, or to no class. Writes one
  // line per episode to standard output, in ascending episode number, and
  // fills the episode results and the event-level total, multiple, correct
  // multiple and definite counts (the other event counters and ratios 0,
  // the decision rate and prediction gain untouched). An empty runs list is
  // first filled with all runs of the group in name order; it gives the
  // episode prediction gain's factor. Returns at once, changing nothing,
  // when `events` is empty.
  void runOpalP(EventSet& events, KyRuns& runs);

  // For the coverage-ratio conjunction: when some run of the test that
  // holds rules has no positive weight, gives every run of the test its
  // positive and negative weight totals over `events` (split by the run's
  // consequent) and every rule of its cover whose p is not computed its p,
  // s and exception count from the positives among them. Changes the run
  // group in place; does nothing when every run of the test that holds
  // rules has positive weight (a run without rules scores 0 whatever its
  // weight, as learnt or as read back from a report). Returns true.
  bool prepareCoverageRatio(const EventSet& events, KyRuns& runs);

  // Writes the test's report (classes, per-event table with full_report,
  // examples table, bars, statistics, the episode sections of the episode
  // methods, settings, times). Changes neither the test nor the stream's
  // format; doubles take the stream's current precision.
  void printReport(std::ostream& out) const;

  // Validating setters: true when the value was stored; false, leaving the
  // field unchanged, when it was refused.

  // Refuse a negative value or NaN; 0 is accepted.
  bool setTolerance(double tolerance);
  bool setThreshold(double threshold);
  bool setSdaThreshold(double threshold);
  bool setPriorProbabilityOther(double probability);
  // Refuses values below 2, negative ones included, and values beyond the
  // unsigned 32-bit range.
  bool setSdaProbe(int64_t probe);
  bool setFullReport(bool fullReport);
  // The codes are stored unchecked (an unknown code prints as an error in
  // the report and evaluates as the family's default strategy).
  bool setMethod(TestMethod method);
  bool setConjunctionEvaluation(ConjunctionEvaluation evaluation);
  bool setDisjunctionEvaluation(DisjunctionAggregation evaluation);
  bool setSelectorEvaluation(SelectorEvaluationMode evaluation);

  // ---- Results for events (weights) ----------------------------------------

  // 64 bits: an event assigned to several classes counts once per class (and
  // under opal_p once per matching run), so these can exceed the summed
  // weight of the events tested.
  uint64_t totalEvents;
  uint64_t singleClassifications;
  uint64_t multipleClassifications;
  uint64_t correctSingle;
  uint64_t correctMultiple;
  uint64_t definiteDecisions;
  double precisionSingle;  // fractions; the report prints them times 100
  double precisionMultiple;
  double accuracySingle;
  double accuracyMultiple;
  double averagedAccuracySingle;
  double averagedAccuracyMultiple;
  double decisionRate;
  double predictionGain;

  // Per class ("Other" last): weight of the events of that true class, and
  // the shares of correctSingle and correctMultiple among them.
  std::vector<uint32_t> classTotals;
  std::vector<uint32_t> classCorrectSingle;
  std::vector<uint32_t> classCorrectMultiple;

  // ---- Results for episodes (counts of episodes) ---------------------------

  uint32_t episodeTotal;
  uint32_t episodeSingleClassifications;
  uint32_t episodeMultipleClassifications;
  uint32_t episodeCorrectSingle;
  uint32_t episodeCorrectMultiple;
  uint32_t episodeDefiniteDecisions;
  double episodePrecisionSingle;
  double episodePrecisionMultiple;
  double episodeAccuracySingle;
  double episodeAccuracyMultiple;
  double episodeAveragedAccuracySingle;
  double episodeAveragedAccuracyMultiple;
  double episodeDecisionRate;
  double episodePredictionGain;

  // Episode number -> weight of its events tallied so far.
  std::map<uint32_t, uint32_t> episodeWeights;
  // True class -> episodes counted in episodeCorrectSingle /
  // episodeCorrectMultiple, and all episodes of that class.
  std::map<uint32_t, uint32_t> classEpisodeCorrectSingle;
  std::map<uint32_t, uint32_t> classEpisodeCorrectMultiple;
  std::map<uint32_t, uint32_t> classEpisodeTotals;

  // ---- Tables for the report -----------------------------------------------

  // Row and column labels of the classification tables, "Other" last.
  std::vector<std::string> classLabels;
  // Per class label, the labels of its rows in the episode tables.
  std::map<std::string, std::vector<std::string>> classEpisodeLabels;
  // Per true class, one record per tested event (only with full_report).
  std::vector<std::vector<EventDegreeRecord>> eventDegrees;
  // Rows per class (per episode for the opal methods), columns per
  // assigned class, then a count column.
  Matrix<int> eventTable;
  // One row per episode, one column per class: the episode's degrees.
  Matrix<double> episodeTable;
  // True class by assigned class over episodes.
  Matrix<uint32_t> episodeConfusion;
  // (correct, incorrect) by number of classes assigned: entry k - 1 for k
  // runs assigned, the last entry for "Other".
  std::vector<std::pair<uint32_t, uint32_t>> eventBars;
  std::vector<std::pair<uint32_t, uint32_t>> episodeBars;

  // ---- Times of the last run, truncated toward zero -------------------------

  int32_t cpuSeconds;
  int32_t wallSeconds;

 private:
  std::string name_;
  int32_t defaultClassIndex_;
  std::string default_class_;
  RuleSet ignore_events_;
  TestMethod method_;
  ConjunctionEvaluation evaluation_of_conjunction_;
  DisjunctionAggregation evaluation_of_disjunction_;
  SelectorEvaluationMode evaluation_of_selector_;
  double tolerance_;
  double threshold_;
  uint32_t sda_probe_;
  double sda_threshold_;
  bool full_report_;
  double prior_probalility_other_;
  std::vector<std::string> runs_;
};

// The test table: tests by name, compared as plain byte strings (so names
// are case-sensitive) and visited in that order.
class Tests : public std::map<std::string, Test> {
 public:
  Tests() = default;
  Tests(const Tests&) = default;
  Tests& operator=(const Tests&) = default;
  virtual ~Tests() = default;

  // Runs every test in name order on `events`: writes "# -- Testing: " and
  // the name to standard output, runs the test (Test::run, results stay in
  // the table), writes its report and an end of line to `out`, then
  // "#-- end testing" to standard output.
  void runAll(EventSet& events, KyRuns& runs, std::ostream& out, EventSet& trainingEvents);
};

// The test's report (Test::printReport); returns the stream.
std::ostream& operator<<(std::ostream& out, const Test& test);

// The module's revision-id text.
const char* testsRevisionId();

#endif  // KYRN_TESTING_TESTS_H_
