// The test report: what one test adds to the output report after it has
// run. It only reads the test; doubles go through the stream as they are,
// so they show the precision last set on the stream.
#include <ostream>
#include <string>
#include <vector>

#include "testing/Tests.h"

namespace {

// Labels of one statistics block (events or episodes), in print order.
struct StatisticsLabels {
  // Each label already ends in " = " with its own padding, so the value follows it directly.
  const char* total;
  const char* definite;
  const char* multiple;
  const char* correctMultiple;
  const char* accuracyMultiple;
  const char* averagedMultiple;
  const char* precisionMultiple;
  const char* single;
  const char* correctSingle;
  const char* accuracySingle;
  const char* averagedSingle;
  const char* precisionSingle;
  const char* decisionRate;
  const char* predictionGain;
};

// Values of one statistics block; the ratios are fractions.
struct StatisticsValues {
  // Counts are unsigned 64-bit. printPercent scales the accuracy and precision fractions, but
  // decisionRate and predictionGain are written as stored.
  uint64_t total;
  uint64_t definite;
  uint64_t multiple;
  uint64_t correctMultiple;
  double accuracyMultiple;
  double averagedMultiple;
  double precisionMultiple;
  uint64_t single;
  uint64_t correctSingle;
  double accuracySingle;
  double averagedSingle;
  double precisionSingle;
  double decisionRate;
  double predictionGain;
};

// The event block's labels are padded so that every " = " falls in one column.
const StatisticsLabels kEventLabels = {
    "Total Events                           = ",
    "Definite Decisions                     = ",
    "Multiple Event Classifications         = ",
    "Correct Multiple Event Classifications = ",
    "Predictive Accuracy Multiple           = ",
    "Predictive Accuracy Averaged Multiple  = ",
    "Precision Multiple                     = ",
    "Single Event Classifications           = ",
    "Correct Single Event Classifications   = ",
    "Predictive Accuracy Single             = ",
    "Predictive Accuracy Averaged Single    = ",
    "Precision Single                       = ",
    "Decision rate                          = ",
    "Prediction gain                        = ",
};

// The episode block's last two labels are padded shorter than the rest, so their " = " does not
// line up with the others.
const StatisticsLabels kEpisodeLabels = {
    "Opal Total Episodes                           = ",
    "Opal Definite Decisions                       = ",
    "Opal Multiple Episode Classifications         = ",
    "Opal Correct Multiple Episode Classifications = ",
    "Opal Predictive Accuracy Multiple             = ",
    "Opal Predictive Accuracy Averaged Multiple    = ",
    "Opal Precision Multiple                       = ",
    "Opal Single Episode Classifications           = ",
    "Opal Correct Single Episode Classifications   = ",
    "Opal Predictive Accuracy Single               = ",
    "Opal Predictive Accuracy Averaged Single      = ",
    "Opal Precision Single                         = ",
    "Opal Decision rate      = ",
    "Opal Prediction gain    = ",
};

// A label and a count, or a label and a fraction as a percentage.
void printCount(std::ostream& out, const char* label, uint64_t value) {
  out << label << value << std::endl;
}
void printPercent(std::ostream& out, const char* label, double fraction) {
  // With the stream's default precision, 0.8125 prints as 81.25%.
  out << label << fraction * 100 << "%" << std::endl;
}

void printStatistics(std::ostream& out, const StatisticsLabels& l, const StatisticsValues& v) {
  printCount(out, l.total, v.total);
  printCount(out, l.definite, v.definite);
  out << std::endl;
  printCount(out, l.multiple, v.multiple);
  printCount(out, l.correctMultiple, v.correctMultiple);
  printPercent(out, l.accuracyMultiple, v.accuracyMultiple);
  printPercent(out, l.averagedMultiple, v.averagedMultiple);
  printPercent(out, l.precisionMultiple, v.precisionMultiple);
  out << std::endl;
  printCount(out, l.single, v.single);
  printCount(out, l.correctSingle, v.correctSingle);
  printPercent(out, l.accuracySingle, v.accuracySingle);
  printPercent(out, l.averagedSingle, v.averagedSingle);
  printPercent(out, l.precisionSingle, v.precisionSingle);
  out << std::endl;
  // These two go out without the scaling and the "%" that printPercent adds.
  out << l.decisionRate << v.decisionRate << std::endl;
  out << l.predictionGain << v.predictionGain << std::endl;
  out << std::endl;
}

// Each entry of `labels` followed by a tab.
void printLabels(std::ostream& out, const std::vector<std::string>& labels) {
  for (const std::string& label : labels) out << label << "\t";
}

// The rows of an episode table: per class label its name line, then one
// line per episode of that class ("  ", the episode label, a tab and the
// row's cells each followed by a tab) and an empty line after the last.
template <typename T>
void printEpisodeRows(std::ostream& out, const Test& test, const Matrix<T>& table) {
  // `row` runs across all classes, so the table's rows must follow classLabels order and, within a
  // class, the order of its episode labels, one row per label.
  uint32_t row = 0;
  for (const std::string& label : test.classLabels) {
    out << label << std::endl;
    auto episodes = test.classEpisodeLabels.find(label);
    // A class without episode labels still gets its name line, but it uses no row and gets no
    // trailing empty line.
    if (episodes == test.classEpisodeLabels.end()) continue;
    for (const std::string& episode : episodes->second) {
      out << "  " << episode << "\t";
      // Every cell is followed by a tab, including the last, so each line ends in a tab.
      for (uint32_t c = 0; c < table.getCols(); ++c) out << table(row, c) << "\t";
      out << std::endl;
      ++row;
    }
    out << std::endl;
  }
}

// Bars: entry k (from 1) is labelled k while k <= lastNumbered, else
// "Other".
void printBars(std::ostream& out, const std::vector<std::pair<uint32_t, uint32_t>>& bars,
               size_t lastNumbered) {
  // Each row holds the bar's first count under Correct and its second under Incorrect.
  out << "# of decisions\tCorrect\tIncorrect" << std::endl;
  for (size_t k = 1; k <= bars.size(); ++k) {
    // Example: with three bars and lastNumbered 2, the labels are 1, 2 and Other. A lastNumbered
    // at or above the bar count numbers every bar.
    if (k <= lastNumbered) {
      out << k;
    } else {
      out << "Other";
    }
    out << "\t\t" << bars[k - 1].first << "\t" << bars[k - 1].second << "\t" << std::endl;
  }
}

// The per-event table (full_report).
void printEventDegrees(std::ostream& out, const Test& test, size_t n) {
  out << "True\tEvent\tEvent\tEvent\tDegrees of match\t" << std::endl;
  out << "Class\tEpisode\tNumber\tFreq.\t";
  for (size_t j = 0; j < n; ++j) out << "Class" << j << "\t";
  out << "Assigned Class(es)" << std::endl;
  // The last group is labelled Other, and every earlier one by its index g.
  const size_t groups = test.eventDegrees.size();
  for (size_t g = 0; g < groups; ++g) {
    for (const EventDegreeRecord& record : test.eventDegrees[g]) {
      if (g + 1 == groups) {
        out << "Other\t";
      } else {
        out << g << "\t";
      }
      // The record's list ends with the event's episode, number and weight;
      // the assigned classes come before them.
      const std::vector<uint32_t>& list = record.second;
      // A list shorter than three entries assigns nothing and prints all its entries as trailing
      // fields. Example: the list {2, 5, 17, 40, 1} gives assigned 2, prints 17, 40 and 1, then
      // the degrees, then "{ 2, 5 }".
      const size_t assigned = list.size() >= 3 ? list.size() - 3 : 0;
      for (size_t i = assigned; i < list.size(); ++i) out << list[i] << "\t";
      for (double degree : record.first) out << degree << "\t";
      out << "{ ";
      // A first assigned class equal to n, one past the last class index, prints as Other alone,
      // whatever else the list holds.
      if (assigned > 0 && list[0] == n) {
        out << "Other }";
      } else {
        for (size_t i = 0; i < assigned; ++i) out << (i > 0 ? ", " : "") << list[i];
        out << " }";
      }
      out << std::endl;
    }
    out << std::endl;
  }
  out << std::endl << std::endl;
}

// The examples table, in the basic or the episode layout.
void printExamples(std::ostream& out, const Test& test, bool episodes) {
  // The episode layout has an extra leading tab for the episode column and one row per episode.
  // The basic layout has one row per class label.
  if (episodes) {
    out << "\t\t";
    printLabels(out, test.classLabels);
    out << "# of Examples" << std::endl;
    printEpisodeRows(out, test, test.eventTable);
  } else {
    out << "\t";
    printLabels(out, test.classLabels);
    out << "# of Examples" << std::endl;
    // Row k of eventTable is read for each class label, so the table needs at least as many rows
    // as there are labels.
    for (uint32_t k = 0; k < test.classLabels.size(); ++k) {
      out << test.classLabels[k] << "\t";
      for (uint32_t c = 0; c < test.eventTable.getCols(); ++c) out << test.eventTable(k, c) << "\t";
      out << std::endl;
    }
    out << std::endl;
  }
  out << std::endl;
}

// The number of episodes of true class c; 0 when the class has none.
uint32_t lookup(const std::map<uint32_t, uint32_t>& counts, uint32_t c) {
  auto found = counts.find(c);
  return found != counts.end() ? found->second : 0;
}

void printEpisodeConfusion(std::ostream& out, const Test& test) {
  const Matrix<uint32_t>& m = test.episodeConfusion;
  out << "\t";
  // The last column is Other, so Class headings run to cols minus two. Writing `c + 1 < cols` also
  // avoids unsigned underflow when there are zero columns.
  for (uint32_t c = 0; c + 1 < m.getCols(); ++c) out << "Class" << c << "\t";
  out << "Other\t# of Episodes" << std::endl;
  for (uint32_t i = 0; i < m.getRows(); ++i) {
    // The last row is labelled Other, but its # of Episodes count is still looked up under its
    // index i like every other row.
    if (i + 1 == m.getRows()) {
      out << "Other\t";
    } else {
      out << "Class" << i << "\t";
    }
    for (uint32_t j = 0; j < m.getCols(); ++j) {
      // Zero cells print as two spaces, so only nonzero counts show.
      if (m(i, j) != 0) {
        out << m(i, j) << " \t";
      } else {
        out << "  \t";
      }
    }
    out << lookup(test.classEpisodeTotals, i) << std::endl;
  }
  out << std::endl;
}

void printClassSummary(std::ostream& out, const Test& test, size_t n) {
  out << "Summary for classes:" << std::endl;
  out << "\t\t      \t      \t     \t# 1st  \t1st Choice" << std::endl;
  out << "\t\t#Tot. \t#Corr.\tAcc. \tChoice \tAcc." << std::endl;
  // c runs to n inclusive, so one class past the last run index also gets a row, labelled Class
  // followed by n.
  for (uint32_t c = 0; c <= n; ++c) {
    const uint32_t total = lookup(test.classEpisodeTotals, c);
    // Skipping classes without episodes also keeps both percentages below from dividing by zero.
    if (total == 0) continue;
    const uint32_t correct = lookup(test.classEpisodeCorrectMultiple, c);
    const uint32_t first = lookup(test.classEpisodeCorrectSingle, c);
    // Example: total 8, correct 6 and first 5 print 75% and 62.5%. The doubled " \t" after the
    // class name leaves an empty column.
    out << "Class" << c << " \t" << " \t" << total << " \t" << correct << " \t"
        << 100.0 * correct / total << "%" << " \t" << first << " \t" << 100.0 * first / total
        << "%" << std::endl;
  }
  out << std::endl << std::endl;
}

void printEpisodeSections(std::ostream& out, const Test& test, size_t n) {
  out << "Classifications for the Episodes" << std::endl << std::endl << std::endl;
  out << "\t\t";
  printLabels(out, test.classLabels);
  out << std::endl;
  printEpisodeRows(out, test, test.episodeTable);
  out << std::endl << std::endl;

  printEpisodeConfusion(out, test);

  out << "Opal Episode Classification bars" << std::endl;
  // Every episode bar except the last is numbered, and the last is labelled Other. An empty list
  // prints only the heading.
  printBars(out, test.episodeBars, test.episodeBars.empty() ? 0 : test.episodeBars.size() - 1);
  out << std::endl << std::endl;

  printClassSummary(out, test, n);

  // The braced values must follow StatisticsValues' field order, because the struct is filled by
  // position.
  printStatistics(out, kEpisodeLabels,
                  {test.episodeTotal, test.episodeDefiniteDecisions,
                   test.episodeMultipleClassifications, test.episodeCorrectMultiple,
                   test.episodeAccuracyMultiple, test.episodeAveragedAccuracyMultiple,
                   test.episodePrecisionMultiple, test.episodeSingleClassifications,
                   test.episodeCorrectSingle, test.episodeAccuracySingle,
                   test.episodeAveragedAccuracySingle, test.episodePrecisionSingle,
                   test.episodeDecisionRate, test.episodePredictionGain});
}

}  // namespace

void Test::printReport(std::ostream& out) const {
  // n, the number of runs under test, serves as the class count for the event-degree table, the
  // event bars and the class summary.
  const size_t n = runs_.size();
  // Opal, opal_p and opal_b add the episode sections; every other method reports events only.
  const bool episodes =
      method_ == TEST_OPAL || method_ == TEST_OPAL_P || method_ == TEST_OPAL_B;

  out << std::endl;
  // Class i names runs_[i], the numbering that the ClassN labels below use.
  for (size_t i = 0; i < n; ++i) out << "Class" << i << " = " << runs_[i] << std::endl;
  out << std::endl;

  if (full_report_) printEventDegrees(out, *this, n);

  printExamples(out, *this, episodes);

  out << "Event Classification bars" << std::endl;
  // Event bars 1 to n are numbered, and any bar beyond n is labelled Other.
  printBars(out, eventBars, n);
  out << std::endl;

  printStatistics(out, kEventLabels,
                  {totalEvents, definiteDecisions, multipleClassifications, correctMultiple,
                   accuracyMultiple, averagedAccuracyMultiple, precisionMultiple,
                   singleClassifications, correctSingle, accuracySingle, averagedAccuracySingle,
                   precisionSingle, decisionRate, predictionGain});

  if (episodes) printEpisodeSections(out, *this, n);

  out << "Test Method Type          = ";
  // Each writer returns the stream, so std::endl chains onto the name it writes.
  writeTestMethod(method_, out) << std::endl;
  out << "Evaluation of Selectors   = ";
  writeSelectorEvaluation(evaluation_of_selector_, out) << std::endl;
  out << "Evaluation of Conjunction = ";
  writeConjunctionEvaluation(evaluation_of_conjunction_, out) << std::endl;
  out << "Evaluation of Disjunction = ";
  writeDisjunctionAggregation(evaluation_of_disjunction_, out) << std::endl;
  out << std::endl << std::endl;
  out << "SDA probe     = " << sda_probe_ << std::endl;
  out << "SDA threshold = " << sda_threshold_ << std::endl;
  out << std::endl;
  out << "tolerance = " << tolerance_ << std::endl;
  out << "threshold = " << threshold_ << std::endl;
  out << std::endl;

  out << "This testing took:" << std::endl;
  // Both times are whole seconds stored as integers. The cast to double changes only how they
  // print.
  out << static_cast<double>(cpuSeconds) << " of System (CPU) time " << std::endl;
  out << static_cast<double>(wallSeconds) << " of User (Total) time " << std::endl;
}

std::ostream& operator<<(std::ostream& out, const Test& test) {
  // runAll's `out << test` prints the report through this operator.
  test.printReport(out);
  return out;
}
