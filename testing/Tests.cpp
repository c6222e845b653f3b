/*
 * Builds a test with default settings and stores later settings only through setters that report a
 * refusal by returning false. The numeric setters check their argument before touching the field,
 * so a refused value leaves the earlier one in place. The enum and flag setters accept any value
 * and always return true.
 */
#include "testing/Tests.h"

#include <cmath>
#include <limits>

namespace {

// A double setting takes any value that is neither negative nor NaN.
bool isNonNegative(double value) { return !std::isnan(value) && value >= 0.0; }

}  // namespace

// Delegating lets both constructors share one initializer list, so a new field needs its default
// in only one place.
Test::Test() : Test("Gauge") {}

// The defaults are the gauge method, strict conjunction, average disjunction, flexible selectors
// and a probe of 100, which is above the setter's minimum of 2. The prior of -1.0 marks the prior
// of "Other" as unset. The result vectors and tables start empty.
Test::Test(const std::string& name)
    : totalEvents(0),
      singleClassifications(0),
      multipleClassifications(0),
      correctSingle(0),
      correctMultiple(0),
      definiteDecisions(0),
      precisionSingle(0.0),
      precisionMultiple(0.0),
      accuracySingle(0.0),
      accuracyMultiple(0.0),
      averagedAccuracySingle(0.0),
      averagedAccuracyMultiple(0.0),
      decisionRate(0.0),
      predictionGain(0.0),
      episodeTotal(0),
      episodeSingleClassifications(0),
      episodeMultipleClassifications(0),
      episodeCorrectSingle(0),
      episodeCorrectMultiple(0),
      episodeDefiniteDecisions(0),
      episodePrecisionSingle(0.0),
      episodePrecisionMultiple(0.0),
      episodeAccuracySingle(0.0),
      episodeAccuracyMultiple(0.0),
      episodeAveragedAccuracySingle(0.0),
      episodeAveragedAccuracyMultiple(0.0),
      episodeDecisionRate(0.0),
      episodePredictionGain(0.0),
      cpuSeconds(0),
      wallSeconds(0),
      name_(name),
      defaultClassIndex_(-1),
      method_(TEST_GAUGE),
      evaluation_of_conjunction_(CONJUNCTION_STRICT),
      evaluation_of_disjunction_(DISJUNCTION_AVERAGE),
      evaluation_of_selector_(SELECTOR_FLEXIBLE),
      tolerance_(0.0),
      threshold_(0.0),
      sda_probe_(100),
      sda_threshold_(0.0),
      full_report_(false),
      prior_probalility_other_(-1.0) {}

bool Test::setTolerance(double tolerance) {
  if (!isNonNegative(tolerance)) return false;
  tolerance_ = tolerance;
  return true;
}

bool Test::setThreshold(double threshold) {
  if (!isNonNegative(threshold)) return false;
  threshold_ = threshold;
  return true;
}

bool Test::setSdaThreshold(double threshold) {
  if (!isNonNegative(threshold)) return false;
  sda_threshold_ = threshold;
  return true;
}

bool Test::setPriorProbabilityOther(double probability) {
  if (!isNonNegative(probability)) return false;
  prior_probalility_other_ = probability;
  return true;
}

// Taking int64_t lets the range check see negative and oversized inputs before the narrowing cast.
// For example, 1 and 4294967296 are refused, while 2 and 4294967295 are stored.
bool Test::setSdaProbe(int64_t probe) {
  if (probe < 2 || probe > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
    return false;
  }
  sda_probe_ = static_cast<uint32_t>(probe);
  return true;
}

bool Test::setFullReport(bool fullReport) {
  full_report_ = fullReport;
  return true;
}

bool Test::setMethod(TestMethod method) {
  method_ = method;
  return true;
}

bool Test::setConjunctionEvaluation(ConjunctionEvaluation evaluation) {
  evaluation_of_conjunction_ = evaluation;
  return true;
}

bool Test::setDisjunctionEvaluation(DisjunctionAggregation evaluation) {
  evaluation_of_disjunction_ = evaluation;
  return true;
}

bool Test::setSelectorEvaluation(SelectorEvaluationMode evaluation) {
  evaluation_of_selector_ = evaluation;
  return true;
}

const char* testsRevisionId() { return "$Id: Tests.cpp,v 1.1 2026/12/14 17:05:12 kyrn Exp $"; }
