#include "driver/CrossValidationSummary.h"

#include <cmath>
#include <cstddef>

namespace {

// An undefined value (not a finite number) counts as 0.0.
double definedOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

// The test's own values in one fold; the run totals stay 0.
TestResults testValues(const Test& test) {
  TestResults values;
  values.pa_ = definedOrZero(test.accuracyMultiple);
  values.paw_ = definedOrZero(test.averagedAccuracyMultiple);
  values.precision_ = definedOrZero(test.precisionMultiple);
  values.test_time_ = static_cast<double>(test.cpuSeconds);
  return values;
}

// The values of one run of a test in one fold, in the run-total fields.
TestResults runValues(KyRun& run) {
  TestResults values;
  values.complexity_ = static_cast<double>(run.cover_.complexity(run.complexity_weights_.data()));
  values.num_rules_ = static_cast<double>(run.cover_.size());
  values.num_conds_ = static_cast<double>(run.cover_.numSelectors());
  values.learn_time_ = definedOrZero(run.cpu_seconds_);
  return values;
}

// The fields of the test itself and of its runs, as listed.
double TestResults::*const kTestFields[] = {&TestResults::pa_, &TestResults::paw_,
                                                  &TestResults::precision_,
                                                  &TestResults::test_time_};
double TestResults::*const kRunFields[] = {&TestResults::complexity_,
                                                 &TestResults::num_rules_,
                                                 &TestResults::num_conds_,
                                                 &TestResults::learn_time_};

// The labels and fields of the printed lines, in record order, with whether
// the value is a fraction printed times 100.
struct PrintedValue {
  const char* label;
  double TestResults::*field;
  bool percent;
};
const PrintedValue kPrinted[] = {
    {" Avg PA         = ", &TestResults::pa_, true},
    {" Avg PAw        = ", &TestResults::paw_, true},
    {" Avg Precision  = ", &TestResults::precision_, true},
    {" Avg Num Rules  = ", &TestResults::num_rules_, false},
    {" Avg Num Conds  = ", &TestResults::num_conds_, false},
    {" Avg Complexity = ", &TestResults::complexity_, false},
    {" Avg Learn Time = ", &TestResults::learn_time_, false},
    {" Avg Test Time  = ", &TestResults::test_time_, false},
};

}  // namespace

CrossValidationSummary summarizeFolds(const Tests& tests, int32_t k,
                                      std::vector<Tests>& testTables,
                                      std::vector<KyRuns>& runGroups) {
  CrossValidationSummary summary;
  const std::size_t stored = testTables.size() < runGroups.size() ? testTables.size()
                                                                  : runGroups.size();
  // A test gets its records only once a fold has been visited for it.
  if (stored == 0) return summary;
  const double folds = static_cast<double>(k);

  // Means: every addend is divided by k before it is added, each run of a
  // test on its own.
  for (const auto& entry : tests) {
    TestResults& mean = summary.testMeans[entry.first];
    for (std::size_t j = 0; j < stored; ++j) {
      const Test& test = testTables[j][entry.first];
      const TestResults own = testValues(test);
      for (auto field : kTestFields) mean.*field += own.*field / folds;
      for (const std::string& name : test.getRuns()) {
        const TestResults run = runValues(runGroups[j][name]);
        for (auto field : kRunFields) mean.*field += run.*field / folds;
      }
    }
  }

  // Population variances around those means, the run values totalled per
  // fold.
  for (const auto& entry : tests) {
    const TestResults& mean = summary.testMeans[entry.first];
    TestResults& variance = summary.testVariances[entry.first];
    for (std::size_t j = 0; j < stored; ++j) {
      const Test& test = testTables[j][entry.first];
      const TestResults own = testValues(test);
      for (auto field : kTestFields) {
        const double d = own.*field - mean.*field;
        variance.*field += d * d / folds;
      }
      TestResults total;
      for (const std::string& name : test.getRuns()) {
        const TestResults run = runValues(runGroups[j][name]);
        for (auto field : kRunFields) total.*field += run.*field;
      }
      for (auto field : kRunFields) {
        const double d = total.*field - mean.*field;
        variance.*field += d * d / folds;
      }
    }
  }
  return summary;
}

void printCrossValidationSummary(std::ostream& out, const CrossValidationSummary& summary) {
  const std::streamsize precision = out.precision(2);
  for (const auto& entry : summary.testVariances) {
    const TestResults& mean = summary.testMeans.at(entry.first);
    const TestResults& variance = entry.second;
    out << "Results for test " << entry.first << std::endl;
    for (const PrintedValue& value : kPrinted) {
      const double scale = value.percent ? 100.0 : 1.0;
      out << value.label << mean.*value.field * scale << "   \tSigma  = "
          << std::sqrt(variance.*value.field) * scale << std::endl;
    }
    out << std::endl;
  }
  out << "#)" << std::endl;
  out.precision(precision);
}
