// The working state of one class-assignment pass of a test (methods gauge,
// opal and opal_b) and the steps that use it: the degree of every class,
// the opal_b probability update, the decision and tallies of each event,
// the early decision of an episode, the classification of the episodes
// and the classification tables.
//
// Classes 0 to n - 1 are the test's runs in the order of its runs list;
// class n is "Other". An episode is a pair (true class, episode number):
// events of one episode number but different true classes form separate
// episodes. Under gauge every event is in episode 0.
//
// Test::classifyEvents drives one pass event by event:
//
//   ClassAssignment pass(test, n);          // resets the test's results
//   for each event that ignore_events do not match:
//     if (!pass.enterEpisode(episode)) skip it;   // episode decided early
//     pass.beginEvent(weight, number);
//     for each class i: pass.joinClass(i) when the event is a member,
//                       pass.setDegree(i, degree) when i's run has rules
//     pass.updateEpisodeProbabilities();          // opal_b only
//     pass.recordEvent(); pass.decideEvent(); pass.decideEpisodeEarly();
//   computeEventStatistics(test);
//   pass.classifyEpisodes(); computeEpisodeStatistics(test);  // opal, opal_b
//   pass.buildTables();
#ifndef KYRN_TESTING_CLASSASSIGNMENT_H_
#define KYRN_TESTING_CLASSASSIGNMENT_H_

#include <cstdint>
#include <map>
#include <vector>

#include "representation/Event.h"
#include "representation/EventSet.h"
#include "testing/Tests.h"

class KyRun;

class ClassAssignment {
 public:
  // Per episode number, one entry per class ("Other" last).
  typedef std::map<uint32_t, std::vector<double>> EpisodeDegreeMap;
  typedef std::map<uint32_t, std::vector<uint32_t>> EpisodeCountMap;

  // Resets the results of `test` for `numClasses` run classes (counters
  // and ratios 0; per-class tallies and bars with n + 1 zero entries; with
  // full_report n + 1 empty event-record lists; an (n + 1) square zero
  // confusion table; no episode weights, per-class episode maps, labels or
  // tables left from an earlier run) and creates the working state, every
  // member at its start value. The default class is taken from the test's
  // resolved index. The test's settings are read as the steps run; its
  // results are written by them.
  ClassAssignment(Test& test, unsigned numClasses);

  unsigned numClasses() const { return n_; }
  // opal and opal_b track episodes; gauge and every other code do not.
  bool tracksEpisodes() const;
  bool isOpalB() const;

  // ---- Head of an event ------------------------------------------------------

  // Starts an event of weight `weight` and sequence number `number`: its
  // true class is "Other", its best degree 0.0 and the opal_b evidence 0.0.
  void beginEvent(uint32_t weight, int number);
  // Tracks the episode of an event (opal and opal_b; gauge stays in episode
  // 0): under opal_b an event that opens an episode (the first event of
  // the pass, or another episode number than the current one) resets the
  // episode probabilities to 1 - prior for each run class and the prior
  // for "Other". False when the episode was decided early, so the event is
  // to be skipped.
  bool enterEpisode(uint32_t episode);
  // The event belongs to class `cls`: it becomes the true class unless one
  // is already set. False when the event already belongs to another class.
  bool joinClass(unsigned cls);

  // ---- Degrees of match --------------------------------------------------------

  // The event's degree of match to run class `cls`; raises the best degree.
  void setDegree(unsigned cls, double degree);
  // Opal_b: the smoothed frequency of the event's pattern among the
  // training events of `run`'s class, (pattern weight + 1) /
  // (trainingWeight + 1), where the pattern is the event without its
  // continuous, integer, output and ignored attributes; it adds the class's
  // share to the evidence. For a class whose run has at least one rule.
  void setPatternFrequency(unsigned cls, const Event& event, const KyRun& run,
                           const EventSet& trainingEvents);
  // Opal_b: the total weight of the training events that the test's
  // ignore_events do not match.
  void setTrainingWeight(const EventSet& trainingEvents);
  // Opal_b: turns the degrees into the episode's running class
  // probabilities, which then serve as the degrees and give the best
  // degree. With no evidence (or no probability left to the run classes)
  // every run-class probability and degree becomes 0.0.
  void updateEpisodeProbabilities();

  // ---- Decision and tallies ------------------------------------------------------

  // Counts the event: a new (true class, episode) pair gets its score and
  // count vectors and adds 1 to episodeTotal; the weight goes to the
  // episode's weight, the class total and totalEvents.
  void recordEvent();
  // Decides the event and tallies it: a definite decision (best degree at
  // least threshold and above 0) assigns every run class whose degree
  // reaches best - best * tolerance; otherwise the default class, when one
  // is resolved, else "Other". Then the bars, and with full_report the
  // event's record.
  void decideEvent();
  // The early decision of the event's episode (opal_b always, opal with
  // sda_threshold above 1): once the episode's weight reaches sda_probe,
  // the episode is closed when the best run-class score sum of the event's
  // pair is at least sda_threshold times the second, the second being
  // positive.
  void decideEpisodeEarly();

  // ---- After the last event ------------------------------------------------------

  // Opal and opal_b: turns every episode's score sums into averages over
  // the episode number's weight and decides the episode like an event
  // (without default class), filling the episode tallies, the per-class
  // episode maps, episodeConfusion and episodeBars.
  void classifyEpisodes();
  // The class labels, the episode labels of each class and the tables
  // eventTable and episodeTable (the latter under the episode methods).
  void buildTables();

  // ---- Working state (the names the steps share) -----------------------------------

  std::vector<double> degrees;               // n: degree of each run class
  std::vector<uint32_t> assignedClasses;     // full_report: the event's classes
  std::vector<double> episodeProbabilities;  // opal_b, n + 1 ("Other" last)
  std::vector<double> patternFrequencies;    // opal_b, n
  std::vector<double> posteriors;            // opal_b, n
  std::vector<EpisodeDegreeMap> episodeDegrees;  // per true class 0..n
  std::vector<EpisodeCountMap> episodeCounts;    // per true class 0..n
  std::map<uint32_t, bool> episodeDecided;
  uint32_t currentEpisode;
  uint32_t trainingWeight;
  double evidence;
  double posteriorSum;
  unsigned trueClass;
  double bestDegree;
  uint32_t eventWeight;
  int eventNumber;
  int32_t defaultClass;  // class of the default decision; -1 for none

 private:
  void resetResults();

  Test& test_;
  unsigned n_;
  bool firstEvent_;
  // Reused by setPatternFrequency so that each call copies into storage
  // already there.
  Event eventCopy_;
};

#endif  // KYRN_TESTING_CLASSASSIGNMENT_H_
