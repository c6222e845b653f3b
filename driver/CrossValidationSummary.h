// The summary of a cross-validation: for every test, the mean and the
// standard deviation over the folds of its accuracy, averaged accuracy and
// precision, of the rules, conditions, complexity and learning time of its
// runs' covers, and of its own processor time.
#ifndef KYRN_DRIVER_CROSSVALIDATIONSUMMARY_H_
#define KYRN_DRIVER_CROSSVALIDATIONSUMMARY_H_

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "testing/Tests.h"

// Eight values of one test, per fold or summarised over the folds. Fractions
// (pa_, paw_, precision_) run from 0 to 1; times are in seconds.
struct TestResults {
  double pa_ = 0.0;          // "Predictive Accuracy Multiple"
  double paw_ = 0.0;         // "Predictive Accuracy Averaged Multiple"
  double precision_ = 0.0;   // "Precision Multiple"
  double num_rules_ = 0.0;   // rules of the covers of the test's runs
  double num_conds_ = 0.0;   // selectors of those covers
  double complexity_ = 0.0;  // their complexity, each under its run's weights
  double learn_time_ = 0.0;  // processor seconds of those runs' learning
  double test_time_ = 0.0;   // processor seconds of the test, whole
};

// Test name -> values.
typedef std::map<std::string, TestResults> TestResultsTable;

// The mean and the population variance (divisor k) of every value.
struct CrossValidationSummary {
  TestResultsTable testMeans;
  TestResultsTable testVariances;
};

// Summarises the folds for every test named in `tests` (only the names are
// read): testTables[j] and runGroups[j] are fold j's stored test table and
// run group, `k` >= 1 the number of folds (both stores hold k elements or
// none). A test's run names are those of its copy in the fold's table, each
// counted as often as listed; a name that the fold's run group lacks counts
// 0 (and is inserted there as a default run). A value that is not a finite
// number counts 0.0, so no mean or deviation is ever "nan". With no stored
// fold both tables stay empty. Computing the complexity of a cover stores
// each rule's cx in the fold's run group.
CrossValidationSummary summarizeFolds(const Tests& tests, int32_t k,
                                      std::vector<Tests>& testTables,
                                      std::vector<KyRuns>& runGroups);

// Writes, for every test in name order, "Results for test <name>", eight
// lines " Avg <value name> = <mean>   \tSigma  = <deviation>" (accuracies
// and precision times 100) and an empty line; then "#)". Numbers have at
// most two significant digits (general notation, so 100 is "1e+02"). The
// stream's precision is left as it was.
void printCrossValidationSummary(std::ostream& out, const CrossValidationSummary& summary);

#endif  // KYRN_DRIVER_CROSSVALIDATIONSUMMARY_H_
