#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/RunClock.h"
#include "learner/RunWorkers.h"
#include "learner/ThreadCaches.h"
#include "preparation/AttributeDiscrPowerPromise.h"
#include "input/ProblemStore.h"
#include "representation/Random.h"
#include "tests/support/InputText.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/SelectorText.h"
#include "tests/support/ThreadsSetting.h"

namespace {

// Every rule of the set is laid out on `layout` with storage of its size.
bool allOn(const RuleSet& rules, SelectorPositions* layout) {
  for (const Rule& rule : rules) {
    const Complex& c = rule.getComplex();
    if (c.getSelectorPositions() != layout || c.getBits().getSize() != layout->getBitCount() ||
        c.getRanges().size() != layout->getRangeCount()) {
      return false;
    }
  }
  return true;
}

// x {a, b}, y {c, d}, class {yes, no}, and runs named by the test.
class LearningDriverTest : public ::testing::Test {
 protected:
  LearningDriverTest() {
    // Every test sees the positives shuffled alike, whatever ran before.
    resetShuffleGenerator();
    x_ = b_.nominal("x", {"a", "b"});
    y_ = b_.nominal("y", {"c", "d"});
    class_ = b_.nominal("class", {"yes", "no"});
    events_ = b_.events({"a, c, yes", "a, d, no", "b, c, no", "a, c, yes"});
  }

  KyRun& addRun(const std::string& name, const std::string& consequent) {
    return runs_[name] = b_.run(consequent, name);
  }

  bool learn() { return KyLearner().learn(events_, runs_, true); }

  ProblemBuilder b_;
  Attribute* x_;
  Attribute* y_;
  Attribute* class_;
  EventSet events_;
  KyRuns runs_;
};

TEST_F(LearningDriverTest, LearnsEveryRunAndWidensItsRulesToTheEventsLayout) {
  addRun("yes", "[class=yes]");
  addRun("no", "[class=no]");
  runs_.random_seed_ = 31;
  ASSERT_TRUE(learn());
  // The two (a, c, yes) events became one of weight 2.
  ASSERT_EQ(events_.size(), 3u);
  const KyRun& yes = runs_.at("yes");
  EXPECT_EQ(ruleComplexes(yes.cover_), (std::vector<std::string>{"[x=a] [y=c] "}));
  EXPECT_EQ(yes.cover_.front().p, 2);
  EXPECT_EQ(yes.seed_, 31);
  const KyRun& no = runs_.at("no");
  EXPECT_EQ(ruleComplexes(no.cover_), (std::vector<std::string>{"[x=b] ", "[y=d] "}));
  for (const KyRun* run : {&yes, &no}) {
    EXPECT_TRUE(allOn(run->cover_, b_.layout()));
    EXPECT_EQ(run->consequent_.getSelectorPositions(), b_.layout());
    // The class attribute is the run's output, not an ignored attribute.
    EXPECT_TRUE(run->ignore_attributes_.empty());
    EXPECT_EQ(run->output_attributes_, AttributeSet{class_});
  }
}

TEST_F(LearningDriverTest, AttributeSelectionForAllClassesAndPerClass) {
  // The events merge to (a, c, yes) of weight 2, (a, d, no) and (b, c, no),
  // so x and y rate alike: promise 0.5 over both classes, 2/3 for yes
  // alone (the class attribute 1); gain ratio 0.383689.
  const std::string all = "# attribute selection for all classes ...\n";
  const std::string forYes = "# attribute selection for class [class=yes] \n";
  const std::string promise = "# attribute selection: x : 0.5\n# attribute selection: y : 0.5\n";
  const std::string gainRatio =
      "# attribute selection: x : 0.383689\n# attribute selection: y : 0.383689\n";
  const std::string promiseForYes =
      "# attribute selection: x : 0.666667\n# attribute selection: y : 0.666667\n";
  const std::string dropped =
      "# ignoring attribute: x x epsilon = 0.5 cost = 1\n"
      "# ignoring attribute: y y epsilon = 0.5 cost = 1\n";
  // The promise of x and y exactly as computed (0.5 up to rounding).
  KyRuns classes;
  classes["yes"] = b_.run("[class=yes]", "yes");
  classes["no"] = b_.run("[class=no]", "no");
  const double promisePower = AttributeDiscrPowerPromise().evaluate(x_, events_, classes);
  const struct {
    const char* name;
    AttributeSelectionMethod groupMethod;
    double groupThreshold, groupTolerance;
    AttributeSelectionMethod runMethod;
    double runThreshold, runTolerance;
    std::string printed;
    AttributeSet groupIgnored, runIgnored;
    bool runNamesOutput;
  } cases[] = {
      {"every attribute rated, none dropped", ATTRIBUTE_SELECTION_PROMISE, 0.0, 1.0,
       ATTRIBUTE_SELECTION_NONE, 0.0, 1.0, all + promise, {}, {}, true},
      {"group cut above every power", ATTRIBUTE_SELECTION_GAIN_RATIO, 1.5, 1.0,
       ATTRIBUTE_SELECTION_NONE, 0.0, 1.0, all + gainRatio + dropped, {x_, y_}, {}, true},
      {"group cut at the power itself", ATTRIBUTE_SELECTION_PROMISE, promisePower, 1.0,
       ATTRIBUTE_SELECTION_NONE, 0.0, 1.0, all + promise, {}, {}, true},
      // Any code other than gain ratio rates by promise.
      {"unknown method code", static_cast<AttributeSelectionMethod>(7), 0.0, 1.0,
       ATTRIBUTE_SELECTION_NONE, 0.0, 1.0, all + promise, {}, {}, true},
      // Equal powers p put the cut at p for any other tolerance.
      {"group tolerance with equal powers", ATTRIBUTE_SELECTION_PROMISE, 0.0, 0.5,
       ATTRIBUTE_SELECTION_NONE, 0.0, 1.0, all + promise, {}, {}, true},
      {"per-class cut above every power", ATTRIBUTE_SELECTION_NONE, 0.0, 1.0,
       ATTRIBUTE_SELECTION_PROMISE, 1.5, 1.0, forYes + promiseForYes + dropped, {}, {x_, y_},
       true},
      // Per class, dropping needs a threshold above 0.
      {"per-class tolerance without threshold", ATTRIBUTE_SELECTION_NONE, 0.0, 1.0,
       ATTRIBUTE_SELECTION_PROMISE, 0.0, 0.5, forYes + promiseForYes, {}, {}, true},
      // A run that names no output attributes has none yet when it is
      // rated (the consequent fills them when the events are split), so
      // its class attribute is rated too.
      {"per-class without output attributes", ATTRIBUTE_SELECTION_NONE, 0.0, 1.0,
       ATTRIBUTE_SELECTION_PROMISE, 0.0, 1.0,
       forYes + promiseForYes + "# attribute selection: class : 1\n", {}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runs_.clear();
    runs_.ignore_attributes_.clear();
    runs_.output_attributes_ = {class_};
    runs_.attribute_selection_method_ = c.groupMethod;
    runs_.attribute_selection_threshold_ = c.groupThreshold;
    runs_.attribute_selection_tolerance_ = c.groupTolerance;
    KyRun& yes = addRun("yes", "[class=yes]");
    yes.attribute_selection_method_ = c.runMethod;
    yes.attribute_selection_threshold_ = c.runThreshold;
    yes.attribute_selection_tolerance_ = c.runTolerance;
    if (c.runNamesOutput) yes.output_attributes_ = {class_};
    addRun("no", "[class=no]");
    testing::internal::CaptureStdout();
    const bool learnt = learn();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(runs_.ignore_attributes_, c.groupIgnored);
    // A run keeps what its own selection dropped, not the group's.
    EXPECT_EQ(runs_.at("yes").ignore_attributes_, c.runIgnored);
    EXPECT_TRUE(runs_.at("no").ignore_attributes_.empty());
    // Without any attribute left nothing can be learnt; "yes" is the last
    // run learnt.
    const bool anyLeft = c.groupIgnored.empty() && c.runIgnored.empty();
    EXPECT_EQ(learnt, anyLeft);
    EXPECT_EQ(runs_.at("yes").cover_.empty(), !anyLeft);
  }
}

TEST_F(LearningDriverTest, AGroupWhoseOnlyRunIsInTestModeLearnsNothing) {
  KyRun& run = addRun("yes", "[class=yes]");
  run.mode_ = MODE_TEST;
  run.cover_ = b_.rules({"[x=b]"});
  EXPECT_TRUE(learn());
  EXPECT_EQ(ruleComplexes(run.cover_), (std::vector<std::string>{"[x=b] "}));
  EXPECT_TRUE(allOn(run.cover_, b_.layout()));
}

TEST_F(LearningDriverTest, TheLastRunAttemptedGivesTheResult) {
  // A consequent admitting every class leaves a run without negatives.
  addRun("a", "[class=yes]");
  addRun("b", "[class=yes,no]");
  EXPECT_FALSE(learn());
  EXPECT_EQ(runs_.at("a").cover_.size(), 1u);

  runs_.clear();
  addRun("a", "[class=yes,no]");
  addRun("b", "[class=yes]");
  EXPECT_TRUE(learn());
}

TEST_F(LearningDriverTest, NoEventsChangeNothing) {
  KyRun& run = addRun("yes", "[class=yes]");
  run.cover_ = b_.rules({"[x=b]"});
  EventSet none;
  EXPECT_FALSE(KyLearner().learn(none, runs_, true));
  EXPECT_EQ(run.cover_.size(), 1u);
  EXPECT_EQ(run.seed_, 0);
}

TEST_F(LearningDriverTest, RulesAreWidenedOnlyOnce) {
  // The ignore-events rule is on the events' layout from the start; the
  // cover is widened by the first call and kept by the second, in which
  // the run only tests.
  KyRun& run = addRun("yes", "[class=yes]");
  run.ignore_events_ = b_.rules({"[x=b][y=d]"});
  run.input_hypotheses_ = b_.rules({"[y=c]"});
  ASSERT_TRUE(learn());
  const std::vector<std::string> cover = ruleComplexes(run.cover_);
  EXPECT_EQ(cover, (std::vector<std::string>{"[x=a] [y=c] "}));
  run.mode_ = MODE_TEST;
  ASSERT_TRUE(learn());
  EXPECT_EQ(ruleComplexes(run.cover_), cover);
  for (const RuleSet* rules : {&run.cover_, &run.ignore_events_, &run.input_hypotheses_}) {
    EXPECT_TRUE(allOn(*rules, b_.layout()));
  }
  EXPECT_EQ(ruleComplexes(run.ignore_events_), (std::vector<std::string>{"[x=b] [y=d] "}));
  EXPECT_EQ(ruleComplexes(run.input_hypotheses_), (std::vector<std::string>{"[y=c] "}));
  EXPECT_TRUE(run.ignore_attributes_.empty());
}

// Learns a noisy problem of three classes over discrete and continuous
// attributes and prints every run's cover, rule ids included, between
// markers. Run only as the child process of the test below.
TEST(LearningDriverModel, TheModelTakesTheLayoutThatConstructionExtends) {
  // A group definition adds an attribute to the layout while learning; the
  // run's model, read before, must be widened with it as the consequent is.
  ASSERT_EQ(parseResult({"attributes { a nominal { x, y } b continuous }\n"
                         "runs { define s = b * 2  r { consequent = [a = x] model = [a = x] } }\n"
                         "events { x, 1  y, 2  x, 3 }\n"}),
            "accepted");
  const std::size_t bitsBefore = selectorPositions.getBitCount();
  KyLearner().learn(events, runs, true);
  const KyRun& run = runs.at("r");
  ASSERT_GT(selectorPositions.getRangeCount(), 1u);  // b and s
  EXPECT_EQ(run.model_.getBits().getSize(), selectorPositions.getBitCount());
  EXPECT_EQ(run.model_.getRanges().size(), selectorPositions.getRangeCount());
  EXPECT_EQ(selectorPositions.getBitCount(), bitsBefore);
  std::ostringstream model;
  model << run.model_;
  EXPECT_EQ(model.str(), "[a=x] ");
  resetInputState();
}

// The classes of noisyRows.
const char* const kClasses[] = {"small", "medium", "large"};

// `count` rows of colour, size, count and a class of kClasses told by size
// and count, every seventeenth class shifted (noise).
std::vector<std::string> noisyRows(int count) {
  static const char* const kColours[] = {"red", "green", "blue"};
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) {
    const double size = (i * 37 % 101) / 10.0;
    const int number = i * 13 % 9;
    int label = size < 3.5 ? 0 : (size + number < 11.0 ? 1 : 2);
    if (i % 17 == 5) label = (label + 1) % 3;
    std::ostringstream row;
    row << kColours[i % 3] << ", " << size << ", " << number << ", " << kClasses[label];
    rows.push_back(row.str());
  }
  return rows;
}

TEST(LearningDriverChild, PrintsTheCovers) {
  if (std::getenv("KYRN_LEARNING_CHILD") == nullptr) GTEST_SKIP();
  ProblemBuilder b;
  b.nominal("colour", {"red", "green", "blue"});
  b.continuous("size");
  b.integer("count");
  b.nominal("class", {"small", "medium", "large"});
  std::vector<std::string> rows = noisyRows(120);
  EventSet events = b.events(rows);
  KyRuns runs;
  for (const char* name : kClasses) runs[name] = b.run(std::string("[class=") + name + "]", name);
  KyLearner().learn(events, runs, true);
  std::ostringstream out;
  for (const auto& entry : runs) {
    out << entry.first << " stars=" << entry.second.num_stars_ << "\n" << entry.second.cover_;
  }
  std::printf("<<<\n%s>>>\n", out.str().c_str());
}

// The output of this test program run with only the child test.
std::string childOutput() {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return "";
  self[length] = '\0';
  const std::string command = std::string("KYRN_LEARNING_CHILD=1 '") + self +
                              "' --gtest_filter=LearningDriverChild.PrintsTheCovers";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  pclose(pipe);
  const size_t begin = text.find("<<<\n");
  const size_t end = text.find(">>>\n");
  if (begin == std::string::npos || end == std::string::npos) return "";
  return text.substr(begin, end - begin);
}

TEST(LearningDriverDeterminism, TwoProcessesLearnTheSameCovers) {
  const std::string first = childOutput();
  const std::string second = childOutput();
  ASSERT_NE(first.find("<-- "), std::string::npos) << first;
  EXPECT_EQ(first, second);
}

// What learning a group left: the result, what it printed, every run's
// results with the rule ids counted from the first rule made while it
// learnt, the random state, how many rule ids it took, and how many runs
// hold value tables.
struct GroupOutcome {
  bool result;
  std::string printed;
  std::string runs;
  RandomState state;
  unsigned ids;
  int withTables;
};

void writeRules(std::ostream& out, const char* title, const RuleSet& rules, unsigned first) {
  out << " " << title << ":\n";
  for (const Rule& rule : rules) {
    out << "  " << rule.getComplex() << " p=" << rule.p << " n=" << rule.n << " q=" << rule.q
        << " u=" << rule.u << " id=" << rule.getId() - first << "\n";
  }
}

// Fills the attributes, events and runs of a group to learn.
typedef void (*GroupMaker)(ProblemBuilder& b, EventSet& events, KyRuns& runs);

// Learns the group that `make` makes on `threads` threads (KYRN_THREADS),
// its runs keeping their value tables as `tables` says.
GroupOutcome learnOutcome(const char* threads, GroupMaker make,
                          ValueTables tables = ValueTables::Kept) {
  const ThreadsSetting setting(threads);
  ProblemBuilder b;
  EventSet events;
  KyRuns runs;
  make(b, events, runs);
  resetShuffleGenerator();
  setRandomSeed(5);
  const unsigned first = Rule().getId();
  GroupOutcome outcome;
  testing::internal::CaptureStdout();
  outcome.result = KyLearner().learn(events, runs, true, tables);
  outcome.printed = testing::internal::GetCapturedStdout();
  std::ostringstream text;
  outcome.withTables = 0;
  for (const auto& entry : runs) {
    const KyRun& run = entry.second;
    text << entry.first << " stars=" << run.num_stars_ << " P=" << run.num_positives_
         << " N=" << run.num_negatives_ << " average=" << run.average_star_size_ << "\n";
    writeRules(text, "cover", run.cover_, first);
    writeRules(text, "removed", run.removed_rules_, first);
    for (const RuleSet& alternative : run.alternative_covers_) {
      writeRules(text, "alternative", alternative, first);
    }
    if (!run.value_distribution_.empty() || !run.numeric_value_distribution_.empty() ||
        !run.uncovered_value_distribution_.empty() ||
        !run.uncovered_numeric_value_distribution_.empty()) {
      ++outcome.withTables;
    }
  }
  outcome.runs = text.str();
  outcome.state = randomState();
  outcome.ids = Rule().getId() - first;
  return outcome;
}

void expectSameOutcome(const GroupOutcome& a, const GroupOutcome& b) {
  EXPECT_EQ(a.result, b.result);
  EXPECT_EQ(a.printed, b.printed);
  EXPECT_EQ(a.runs, b.runs);
  EXPECT_EQ(a.state, b.state);
  EXPECT_EQ(a.ids, b.ids);
}

// Colour, size, count and a class of four values (no event is "huge").
void addAttributes(ProblemBuilder& b) {
  b.nominal("colour", {"red", "green", "blue"});
  b.continuous("size");
  b.integer("count");
  b.nominal("class", {"small", "medium", "large", "huge"});
}

// Many runs over noisyRows with two pairs of identical events of different
// classes: runs in every mode, a run without positives, one without
// negatives, and one only testing. None selects attributes or shows its
// ambiguities, so their events are split and treated ahead.
void runsTreatedApart(ProblemBuilder& b, EventSet& events, KyRuns& runs) {
  addAttributes(b);
  std::vector<std::string> rows = noisyRows(150);
  rows.push_back("red, 5, 5, small");
  rows.push_back("red, 5, 5, large");
  events = b.events(rows);
  runs.random_seed_ = 77;
  runs.output_attributes_ = {b.find("class")};
  for (const char* name : kClasses) runs[name] = b.run(std::string("[class=") + name + "]", name);
  runs["medium_tf"] = b.run("[class=medium]", "medium_tf");
  runs["medium_tf"].mode_ = MODE_TF;
  runs["large_pd"] = b.run("[class=large]", "large_pd");
  runs["large_pd"].mode_ = MODE_PD;
  runs["huge"] = b.run("[class=huge]", "huge");
  runs["any"] = b.run("[class=small,medium,large,huge]", "any");
  runs["tested"] = b.run("[class=small]", "tested");
  runs["tested"].mode_ = MODE_TEST;
}

// runsTreatedApart, with attribute selection for the group and for two
// runs (which print and store powers in the shared attributes) and a run
// showing its ambiguities: the runs are prepared one after another.
void manyRuns(ProblemBuilder& b, EventSet& events, KyRuns& runs) {
  runsTreatedApart(b, events, runs);
  runs.attribute_selection_method_ = ATTRIBUTE_SELECTION_PROMISE;
  runs["small_sel"] = b.run("[class=small]", "small_sel");
  runs["small_sel"].attribute_selection_method_ = ATTRIBUTE_SELECTION_PROMISE;
  runs["small_sel"].attribute_selection_threshold_ = 0.3;
  runs["large_sel"] = b.run("[class=large]", "large_sel");
  runs["large_sel"].attribute_selection_method_ = ATTRIBUTE_SELECTION_GAIN_RATIO;
  runs["large_shown"] = b.run("[class=large]", "large_shown");
  runs["large_shown"].ambiguity_ = AMBIGUITY_DISPLAY;
}

// One run inducing its unknown values, beside one only testing, over
// noisyRows with the colour of every seventh row and the size of every
// fifth unknown. Its size takes tens of values among the positives, each
// the class of a nested run learnt while the run is prepared.
void inducingRun(ProblemBuilder& b, EventSet& events, KyRuns& runs) {
  addAttributes(b);
  std::vector<std::string> rows = noisyRows(150);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::istringstream fields(rows[i]);
    std::string colour, size, rest;
    std::getline(fields, colour, ',');
    std::getline(fields, size, ',');
    std::getline(fields, rest);
    if (i % 7 == 3) colour = "?";
    if (i % 5 == 2) size = " ?";
    rows[i] = colour + "," + size + "," + rest;
  }
  events = b.events(rows);
  runs["medium"] = b.run("[class=medium]", "medium");
  runs["medium"].handling_unknown_values_ = UNKNOWN_INDUCTION;
  runs["tested"] = b.run("[class=small]", "tested");
  runs["tested"].mode_ = MODE_TEST;
}

// inducingRun, the run ignoring count, which its nested runs ignore too:
// they take count out of their events after the first shuffle.
void inducingRunIgnoring(ProblemBuilder& b, EventSet& events, KyRuns& runs) {
  inducingRun(b, events, runs);
  runs["medium"].ignore_attributes_ = {b.find("count")};
}

// inducingRun with two more runs inducing their unknown values, one of
// them ignoring count: the nested runs of all three share the workers.
void inducingRuns(ProblemBuilder& b, EventSet& events, KyRuns& runs) {
  inducingRun(b, events, runs);
  for (const char* name : {"small", "large"}) {
    runs[name] = b.run(std::string("[class=") + name + "]", name);
    runs[name].handling_unknown_values_ = UNKNOWN_INDUCTION;
  }
  runs["large"].ignore_attributes_ = {b.find("count")};
}

TEST(LearningDriverThreads, EightThreadsLearnAndPrintWhatOneThreadDoes) {
  const GroupOutcome one = learnOutcome("1", manyRuns);
  const GroupOutcome eight = learnOutcome("8", manyRuns);
  expectSameOutcome(one, eight);
  // The group is what it claims to be: its runs print, learn rules or none.
  EXPECT_NE(one.printed.find("# attribute selection for class [class=small] \n"),
            std::string::npos)
      << one.printed;
  EXPECT_NE(one.printed.find("Detected ambuguities:"), std::string::npos) << one.printed;
  EXPECT_NE(one.runs.find("huge stars=0 P=0"), std::string::npos) << one.runs;
  // medium_tf learns a cover of at least one rule.
  const size_t medium = one.runs.find("medium_tf stars=");
  ASSERT_NE(medium, std::string::npos) << one.runs;
  const size_t cover = one.runs.find(" cover:\n", medium);
  ASSERT_NE(cover, std::string::npos) << one.runs;
  EXPECT_EQ(one.runs.compare(cover + 8, 3, "  ["), 0) << one.runs;
  EXPECT_GT(one.ids, 100u);
}

TEST(LearningDriverThreads, RunsTreatedAheadLearnWhatOneThreadDoes) {
  const struct {
    const char* name;
    GroupMaker make;
  } cases[] = {
      {"runs treated apart", runsTreatedApart},
      {"nested runs of an induction", inducingRun},
      {"nested runs ignoring an attribute", inducingRunIgnoring},
      {"nested runs of several inducing runs", inducingRuns},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GroupOutcome one = learnOutcome("1", c.make);
    const GroupOutcome eight = learnOutcome("8", c.make);
    expectSameOutcome(one, eight);
    EXPECT_EQ(one.printed, "");
    // Rules were learnt, the nested runs' included.
    EXPECT_GT(one.ids, 100u);
  }
}

TEST(LearningDriverThreads, WithoutAnyThreadToBeHadTheCallingThreadLearnsWhatOneThreadDoes) {
  for (const auto group : {manyRuns, runsTreatedApart, inducingRuns}) {
    const GroupOutcome one = learnOutcome("1", group);
    RunWorkers::failThreadStartsForTesting(true);
    const GroupOutcome none = learnOutcome("8", group);
    RunWorkers::failThreadStartsForTesting(false);
    expectSameOutcome(one, none);
  }
}

// The caches of storage change nothing that is learnt: threads whose
// caches found no room for anything learn what one thread does with them.
TEST(LearningDriverThreads, ThreadsWithoutRoomInTheirCachesLearnWhatOneThreadDoes) {
  for (const auto group : {manyRuns, inducingRuns}) {
    const GroupOutcome one = learnOutcome("1", group, ValueTables::Released);
    ThreadCaches::failReservationsForTesting(true);
    const GroupOutcome noRoom = learnOutcome("8", group, ValueTables::Released);
    ThreadCaches::failReservationsForTesting(false);
    expectSameOutcome(one, noRoom);
  }
}

TEST(LearningDriverThreads, RunsGivingUpTheirTablesLearnTheSame) {
  // The second group's runs are treated ahead on the workers.
  for (const auto group : {manyRuns, runsTreatedApart}) {
    for (const char* threads : {"1", "8"}) {
      SCOPED_TRACE(threads);
      const GroupOutcome kept = learnOutcome(threads, group, ValueTables::Kept);
      const GroupOutcome released = learnOutcome(threads, group, ValueTables::Released);
      expectSameOutcome(kept, released);
      EXPECT_GT(kept.withTables, 3);
      EXPECT_EQ(released.withTables, 0);
    }
  }
}

// Three nominal attributes, each of which tells the classes apart; one
// extension per negative, so the attributes' weights decide the rule.
class PowersTest : public ::testing::Test {
 protected:
  PowersTest() {
    x_ = b_.nominal("x", {"a", "b"});
    y_ = b_.nominal("y", {"c", "d"});
    z_ = b_.nominal("z", {"e", "f"});
    b_.nominal("class", {"yes", "no"});
    rows_ = {"a, c, e, yes", "b, d, f, no", "a, c, e, yes", "b, d, f, no"};
  }

  void setPowers(double x, double y, double z) {
    x_->setDiscrPower(x);
    y_->setDiscrPower(y);
    z_->setDiscrPower(z);
  }

  KyRun run() {
    KyRun run = b_.run("[class=yes]", "yes");
    run.seed_ = 3;
    run.max_extend_ = 1;
    return run;
  }

  // The cover learnt with learnRun under the powers (x, y, z).
  std::vector<std::string> learnt(double x, double y, double z) {
    setPowers(x, y, z);
    KyRun r = run();
    EventSet positives;
    EventSet negatives;
    EXPECT_TRUE(b_.split(rows_, r, positives, negatives));
    resetShuffleGenerator();
    EXPECT_TRUE(KyLearner().learnRun(positives, negatives, r, true));
    return ruleComplexes(r.cover_);
  }

  ProblemBuilder b_;
  Attribute* x_;
  Attribute* y_;
  Attribute* z_;
  std::vector<std::string> rows_;
};

TEST_F(PowersTest, CoveringWeighsTheAttributesByThePowersItsPreparationTook) {
  const std::vector<std::string> byX = learnt(1.0, 0.0, 0.0);
  const std::vector<std::string> byZ = learnt(0.0, 0.0, 1.0);
  ASSERT_NE(byX, byZ);  // the powers decide the rules
  // Another run's attribute selection stores other powers while this run
  // is covered: the covering keeps to those of its preparation.
  setPowers(1.0, 0.0, 0.0);
  KyRun r = run();
  EventSet positives;
  EventSet negatives;
  ASSERT_TRUE(b_.split(rows_, r, positives, negatives));
  resetShuffleGenerator();
  KyLearner learner;
  RunClock clock;
  ASSERT_TRUE(learner.prepareRun(positives, negatives, r, true, clock));
  EXPECT_EQ(r.attribute_powers_.size(), 3u);
  setPowers(0.0, 0.0, 1.0);
  ASSERT_TRUE(learner.coverRun(positives, negatives, r, clock));
  EXPECT_EQ(ruleComplexes(r.cover_), byX);
  EXPECT_TRUE(r.attribute_powers_.empty());
}

}  // namespace
