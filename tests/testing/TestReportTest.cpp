// The test report (Test::printReport and operator<< of Test), on tests
// whose results are set by hand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testing/Tests.h"

namespace {

// Streams the whole test through operator<< at the default stream precision, so doubles appear to
// six significant digits, e.g. 5/6 as 83.3333%.
std::string report(const ::Test& test) {
  std::ostringstream out;
  out << test;
  return out.str();
}

// Settings block that ends the report of a test left at its defaults: gauge method, flexible
// selectors, strict conjunction, average disjunction, SDA probe 100, both times 0. OpalSections
// reuses it with only the method name replaced.
const char kGaugeSettings[] =
    "Test Method Type          = Gauge\n"
    "Evaluation of Selectors   = flexible\n"
    "Evaluation of Conjunction = strict\n"
    "Evaluation of Disjunction = average\n"
    "\n\n"
    "SDA probe     = 100\n"
    "SDA threshold = 0\n"
    "\n"
    "tolerance = 0\n"
    "threshold = 0\n"
    "\n"
    "This testing took:\n"
    "0 of System (CPU) time \n"
    "0 of User (Total) time \n";

// Event statistics whose counts and ratios are all set.
void setEventStatistics(::Test& t) {
  // Ratios are stored as fractions and printed times 100 with a percent sign, so 0.75 appears as
  // 75% and 0.5 as 50%; decision rate and gain print as plain numbers.
  t.totalEvents = 4;
  t.definiteDecisions = 3;
  t.multipleClassifications = 5;
  t.correctMultiple = 3;
  t.accuracyMultiple = 0.75;
  t.averagedAccuracyMultiple = 0.5;
  t.precisionMultiple = 0.75;
  t.singleClassifications = 5;
  t.correctSingle = 3;
  t.accuracySingle = 0.75;
  t.averagedAccuracySingle = 0.5;
  t.precisionSingle = 0.75;
  t.decisionRate = 0.75;
  t.predictionGain = 1.5;
}

// The text setEventStatistics produces, including the blank line after the prediction gain.
const char kEventStatistics[] =
    "Total Events                           = 4\n"
    "Definite Decisions                     = 3\n"
    "\n"
    "Multiple Event Classifications         = 5\n"
    "Correct Multiple Event Classifications = 3\n"
    "Predictive Accuracy Multiple           = 75%\n"
    "Predictive Accuracy Averaged Multiple  = 50%\n"
    "Precision Multiple                     = 75%\n"
    "\n"
    "Single Event Classifications           = 5\n"
    "Correct Single Event Classifications   = 3\n"
    "Predictive Accuracy Single             = 75%\n"
    "Predictive Accuracy Averaged Single    = 50%\n"
    "Precision Single                       = 75%\n"
    "\n"
    "Decision rate                          = 0.75\n"
    "Prediction gain                        = 1.5\n"
    "\n";

TEST(TestReportTest, GaugeWithFullReport) {
  ::Test t("g");
  t.getRuns() = {"A", "B"};
  t.setFullReport(true);
  // Per true class, a list of entries whose doubles are the Class0/Class1 degrees and whose
  // integers are the assigned classes followed by episode, number and frequency. For example, {0,
  // 1, 0, 3, 2} prints as episode 0, number 3, freq 2 with { 0, 1 }, and assigned class 2 prints
  // as Other. The empty middle class prints only blank lines.
  t.eventDegrees = {
      {{{1.0, 0.0}, {0, 0, 1, 1}}},
      {},
      {{{0.5, 0.5}, {0, 1, 0, 3, 2}}, {{0.0, 0.0}, {2, 0, 4, 1}}},
  };
  t.classLabels = {"Class0", "Class1", "Other"};
  // Rows are true classes and columns the assigned classes followed by the example count, so row 2
  // {2, 2, 1, 3} prints as Other 2 2 1 3.
  t.eventTable = Matrix<int>(3, 4);
  t.eventTable(0, 0) = 1;
  t.eventTable(0, 3) = 1;
  t.eventTable(2, 0) = 2;
  t.eventTable(2, 1) = 2;
  t.eventTable(2, 2) = 1;
  t.eventTable(2, 3) = 3;
  // Each row is correct then incorrect counts; row i prints as i + 1 decisions except the last,
  // which prints as Other.
  t.eventBars = {{1, 0}, {0, 2}, {0, 1}};
  setEventStatistics(t);
  EXPECT_EQ(report(t), std::string("\n"
                                   "Class0 = A\n"
                                   "Class1 = B\n"
                                   "\n"
                                   "True\tEvent\tEvent\tEvent\tDegrees of match\t\n"
                                   "Class\tEpisode\tNumber\tFreq.\tClass0\tClass1\tAssigned Class(es)\n"
                                   "0\t0\t1\t1\t1\t0\t{ 0 }\n"
                                   "\n"
                                   "\n"
                                   "Other\t0\t3\t2\t0.5\t0.5\t{ 0, 1 }\n"
                                   "Other\t0\t4\t1\t0\t0\t{ Other }\n"
                                   "\n"
                                   "\n\n"
                                   "\tClass0\tClass1\tOther\t# of Examples\n"
                                   "Class0\t1\t0\t0\t1\t\n"
                                   "Class1\t0\t0\t0\t0\t\n"
                                   "Other\t2\t2\t1\t3\t\n"
                                   "\n"
                                   "\n"
                                   "Event Classification bars\n"
                                   "# of decisions\tCorrect\tIncorrect\n"
                                   "1\t\t1\t0\t\n"
                                   "2\t\t0\t2\t\n"
                                   "Other\t\t0\t1\t\n"
                                   "\n") +
                           kEventStatistics + kGaugeSettings);
}

TEST(TestReportTest, OpalSections) {
  ::Test t;
  t.setMethod(TEST_OPAL);
  t.getRuns() = {"A"};
  t.classLabels = {"Class0", "Other"};
  // Episodes are grouped under their class label, and the eventTable rows follow this order
  // (Episode1, Episode3, Episode2), not the episode number.
  t.classEpisodeLabels["Class0"] = {"Episode1", "Episode3"};
  t.classEpisodeLabels["Other"] = {"Episode2"};
  t.eventTable = Matrix<int>(3, 3);
  t.eventTable(0, 0) = 2;
  t.eventTable(0, 2) = 2;
  t.eventTable(1, 0) = 1;
  t.eventTable(1, 2) = 1;
  t.eventTable(2, 1) = 1;
  t.eventTable(2, 2) = 1;
  // Per-episode degrees for each class, printed as given (0.5 stays 0.5) and with no count column.
  t.episodeTable = Matrix<double>(3, 2);
  t.episodeTable(0, 0) = 1.0;
  t.episodeTable(1, 0) = 0.5;
  t.episodeTable(2, 1) = 1.0;
  // Zero cells print as blanks, hence the "  " fields in the expected rows, and each row ends with
  // its total.
  t.episodeConfusion = Matrix<uint32_t>(2, 2);
  t.episodeConfusion(0, 0) = 2;
  t.episodeConfusion(1, 1) = 1;
  // Keyed by class index. The summary divides correct by total, e.g. class 0 single 1 of 2 gives
  // 50%, and names rows Class0 and Class1 from the index rather than from classLabels.
  t.classEpisodeTotals = {{0, 2}, {1, 1}};
  t.classEpisodeCorrectMultiple = {{0, 2}, {1, 1}};
  t.classEpisodeCorrectSingle = {{0, 1}, {1, 1}};
  t.eventBars = {{3, 0}, {1, 0}};
  t.episodeBars = {{2, 0}, {1, 0}};
  setEventStatistics(t);
  t.episodeTotal = 3;
  t.episodeDefiniteDecisions = 3;
  t.episodeMultipleClassifications = 3;
  t.episodeCorrectMultiple = 3;
  t.episodeAccuracyMultiple = 1.0;
  t.episodeAveragedAccuracyMultiple = 1.0;
  t.episodePrecisionMultiple = 1.0;
  t.episodeSingleClassifications = 3;
  t.episodeCorrectSingle = 2;
  // 2/3 prints as 66.6667% at the default six significant digits.
  t.episodeAccuracySingle = 2.0 / 3;
  t.episodeAveragedAccuracySingle = 0.75;
  t.episodePrecisionSingle = 1.0;
  t.episodeDecisionRate = 1.0;
  t.episodePredictionGain = 1.0;
  std::string settings = kGaugeSettings;
  settings.replace(settings.find("Gauge"), 5, "Opal");
  EXPECT_EQ(report(t),
            std::string("\n"
                        "Class0 = A\n"
                        "\n"
                        "\t\tClass0\tOther\t# of Examples\n"
                        "Class0\n"
                        "  Episode1\t2\t0\t2\t\n"
                        "  Episode3\t1\t0\t1\t\n"
                        "\n"
                        "Other\n"
                        "  Episode2\t0\t1\t1\t\n"
                        "\n"
                        "\n"
                        "Event Classification bars\n"
                        "# of decisions\tCorrect\tIncorrect\n"
                        "1\t\t3\t0\t\n"
                        "Other\t\t1\t0\t\n"
                        "\n") +
                kEventStatistics +
                "Classifications for the Episodes\n"
                "\n\n"
                "\t\tClass0\tOther\t\n"
                "Class0\n"
                "  Episode1\t1\t0\t\n"
                "  Episode3\t0.5\t0\t\n"
                "\n"
                "Other\n"
                "  Episode2\t0\t1\t\n"
                "\n"
                "\n\n"
                "\tClass0\tOther\t# of Episodes\n"
                "Class0\t2 \t  \t2\n"
                "Other\t  \t1 \t1\n"
                "\n"
                "Opal Episode Classification bars\n"
                "# of decisions\tCorrect\tIncorrect\n"
                "1\t\t2\t0\t\n"
                "Other\t\t1\t0\t\n"
                "\n\n"
                "Summary for classes:\n"
                "\t\t      \t      \t     \t# 1st  \t1st Choice\n"
                "\t\t#Tot. \t#Corr.\tAcc. \tChoice \tAcc.\n"
                "Class0 \t \t2 \t2 \t100% \t1 \t50%\n"
                "Class1 \t \t1 \t1 \t100% \t1 \t100%\n"
                "\n\n"
                "Opal Total Episodes                           = 3\n"
                "Opal Definite Decisions                       = 3\n"
                "\n"
                "Opal Multiple Episode Classifications         = 3\n"
                "Opal Correct Multiple Episode Classifications = 3\n"
                "Opal Predictive Accuracy Multiple             = 100%\n"
                "Opal Predictive Accuracy Averaged Multiple    = 100%\n"
                "Opal Precision Multiple                       = 100%\n"
                "\n"
                "Opal Single Episode Classifications           = 3\n"
                "Opal Correct Single Episode Classifications   = 2\n"
                "Opal Predictive Accuracy Single               = 66.6667%\n"
                "Opal Predictive Accuracy Averaged Single      = 75%\n"
                "Opal Precision Single                         = 100%\n"
                "\n"
                "Opal Decision rate      = 1\n"
                "Opal Prediction gain    = 1\n"
                "\n" +
                settings);
}

// The report follows the caller's precision: at 3 digits, 5/6 prints as 83.3% and 1234 seconds as
// 1.23e+03.
TEST(TestReportTest, DoublesTakeTheStreamsPrecision) {
  ::Test t;
  t.accuracySingle = 5.0 / 6;
  t.wallSeconds = 1234;
  std::ostringstream out;
  out.precision(3);
  out << t;
  const std::string text = out.str();
  EXPECT_NE(text.find("Predictive Accuracy Single             = 83.3%\n"), std::string::npos);
  EXPECT_NE(text.find("\n1.23e+03 of User (Total) time \n"), std::string::npos);
  // The report leaves the caller's precision as it found it.
  EXPECT_EQ(out.precision(), 3);
  // A fresh stream at default precision prints the same ratio as 83.3333%.
  EXPECT_NE(report(t).find("= 83.3333%\n"), std::string::npos);
}

TEST(TestReportTest, ATestWithoutRunsOrResults) {
  ::Test t;
  t.setFullReport(true);
  t.setMethod(TEST_OPAL_P);
  // One bars row with no decisions, which prints as the single Other row.
  t.eventBars = {{0, 0}};
  const std::string text = report(t);
  // No class lines; the per-event heading goes straight to the assigned
  // classes; a single bars row labelled "Other"; tables of headings only.
  EXPECT_EQ(text.substr(0, 2), "\n\n");
  EXPECT_NE(text.find("\n\nTrue\tEvent\tEvent\tEvent\tDegrees of match\t\n"
                      "Class\tEpisode\tNumber\tFreq.\tAssigned Class(es)\n"
                      "\n\n"
                      "\t\t# of Examples\n"
                      "\n"
                      "Event Classification bars\n"
                      "# of decisions\tCorrect\tIncorrect\n"
                      "Other\t\t0\t0\t\n\n"),
            std::string::npos);
  // An episode confusion table without columns has its heading only.
  EXPECT_NE(text.find("\n\n\tOther\t# of Episodes\n\nOpal Episode Classification bars\n"
                      "# of decisions\tCorrect\tIncorrect\n\n\nSummary for classes:\n"),
            std::string::npos);
  // TEST_OPAL_P prints its method name as Opal_p in the settings block.
  EXPECT_NE(text.find("Test Method Type          = Opal_p\n"), std::string::npos);
}

}  // namespace
