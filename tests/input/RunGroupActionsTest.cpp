/*
 * Checks the actions for the options written at the head of a runs section, before any run. Each
 * test wraps its options in withGroupOptions and parses them with parseResult. It then reads the
 * group state from the global runs object and from dciMethod, ciDefinitions and ciAdviseElements.
 * Accepted values are compared field by field, and refusals by their full error message. The
 * fixture calls resetInputState after every test, since each test reads and writes these globals.
 */
#include "input/RunGroupActions.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "construction/CIBasic.h"
#include "construction/CICountingAttributeAuto.h"
#include "construction/CIdci.h"
#include "input/ProblemStore.h"
#include "representation/Random.h"
#include "tests/support/InputText.h"

namespace {

// A problem whose runs section opens with the group options `options` on
// line 3.
std::string withGroupOptions(const std::string& options) {
  return "attributes { class nominal { a, b } size linear 3 w continuous }\n"
         "runs {\n" +
         options + "\n r { consequent = [class = a] }\n}\n";
}

// The kinds of the methods of a CI, in order.
std::vector<std::string> methodKinds(const CI& ci) {
  // The casts are tried in this order and a method takes the first kind it matches; one that
  // matches none of the three is recorded as "other".
  std::vector<std::string> kinds;
  for (const CIMethod* method : ci) {
    if (dynamic_cast<const CICountingAttributeAuto*>(method) != nullptr) {
      kinds.push_back("counting");
    } else if (dynamic_cast<const CIdci*>(method) != nullptr) {
      kinds.push_back("dci");
    } else if (dynamic_cast<const CIBasic*>(method) != nullptr) {
      kinds.push_back("define");
    } else {
      kinds.push_back("other");
    }
  }
  return kinds;
}

class RunGroupActionsTest : public ::testing::Test {
 protected:
  void TearDown() override { resetInputState(); }
};

TEST_F(RunGroupActionsTest, Ratios) {
  // field points into the global runs, so options that share a field fit one table:
  // split_events_percentage and split_events both set split_events_.
  struct Case {
    std::string options;
    double* field;
    double value;
  } accepted[] = {
      {"events_percentage = 1.0", &runs.events_percentage_, 1.0},
      {"events_percentage = 0.25", &runs.events_percentage_, 0.25},
      {"testing_events_percentage = 0.5", &runs.testing_events_percentage_, 0.5},
      {"split_events_percentage = 0.3", &runs.split_events_, 0.3},
      {"split_events = 1.0", &runs.split_events_, 1.0},
      {"attribute_selection_threshold = 0.0", &runs.attribute_selection_threshold_, 0.0},
      {"attribute_selection_tolerance = 1.0", &runs.attribute_selection_tolerance_, 1.0},
      {"attribute_selection_tolerance = 0.4", &runs.attribute_selection_tolerance_, 0.4},
      // Whole numbers are reals too.
      {"events_percentage = 1", &runs.events_percentage_, 1.0},
      {"testing_events_percentage = 1", &runs.testing_events_percentage_, 1.0},
      {"split_events = 1", &runs.split_events_, 1.0},
      {"attribute_selection_threshold = 1", &runs.attribute_selection_threshold_, 1.0},
      {"attribute_selection_tolerance = 0", &runs.attribute_selection_tolerance_, 0.0},
  };
  // ASSERT stops at the first rejected option, since the field would then hold nothing parsed from
  // it.
  for (const Case& c : accepted) {
    ASSERT_EQ(parseResult({withGroupOptions(c.options)}), "accepted") << c.options;
    EXPECT_EQ(*c.field, c.value) << c.options;
  }

  // Together with the accepted cases this pins the bounds: the ratios take 1.0 but refuse 0.0 and
  // anything above 1, the attribute-selection values allow both 0 and 1, random_seed takes only
  // whole numbers, and the dci depth is refused both as 0.5 and as 2.
  struct Refusal {
    std::string options;
    std::string message;
  } refused[] = {
      {"events_percentage = all", "parse error"},
      {"events_percentage = 1.5", "The Events Ratio must be > 0 and < 1"},
      {"events_percentage = 2", "The Events Ratio must be > 0 and < 1"},
      {"events_percentage = 0.0", "The Events Ratio must be > 0 and < 1"},
      {"testing_events_percentage = -0.5", "The Testing Events Ratio must be > 0 and < 1"},
      {"split_events = 1.01", "The Split Events parameter must be > 0 and < 1"},
      {"random_seed = 3.5", "parse error"},
      {"attribute_selection_threshold = 1.5", "The Acceptance Threshold must be >= 0 and <= 1"},
      {"attribute_selection_tolerance = -0.1",
       "The Acceptance Threshold Percentage must be >= 0 and <= 1"},
      {"attribute_selection_method = info",
       "The attribute selection should be promise or gain_ratio!"},
      {"counting_attribute = no", "Wrong argument for Counting Attribute"},
      {"output = class dci { depth = 0.5 }", "Wrong DCI parameter!"},
      {"output = class dci { maxiter = 2.5 }", "Wrong DCI parameter!"},
      {"output = class dci { depth = 2 }", "Wrong DCI parameter!"},
  };
  for (const Refusal& c : refused) {
    EXPECT_EQ(parseResult({withGroupOptions(c.options)}), "Error at line 3 : " + c.message)
        << c.options;
  }
}

TEST_F(RunGroupActionsTest, SeedFoldsAndSelection) {
  // A seed of 0 and a negative fold count are stored as written, and the method word matches in
  // any letter case.
  ASSERT_EQ(parseResult({withGroupOptions("random_seed = 0 cross_validation = -2\n"
                                          "attribute_selection_method = Gain_Ratio")}),
            "accepted");
  EXPECT_EQ(runs.random_seed_, 0);
  EXPECT_EQ(runs.cross_validation_, -2);
  EXPECT_EQ(runs.attribute_selection_method_, ATTRIBUTE_SELECTION_GAIN_RATIO);

  // The seed takes effect at once, 0 included.
  for (int32_t seed : {12345, 0}) {
    ASSERT_EQ(parseResult({withGroupOptions("random_seed = " + std::to_string(seed))}),
              "accepted");
    EXPECT_EQ(runs.random_seed_, seed);
    // Drawn after the parse; reseeding with the same value must repeat it, which holds only if the
    // parse itself seeded the generator with that value.
    const unsigned first = randomBelow(1000000);
    setRandomSeed(static_cast<unsigned>(seed));
    EXPECT_EQ(randomBelow(1000000), first) << seed;
  }

  // A negative seed is replaced by the current time.
  const int32_t before = static_cast<int32_t>(std::time(nullptr));
  ASSERT_EQ(parseResult({withGroupOptions("random_seed = -1")}), "accepted");
  EXPECT_GE(runs.random_seed_, before);
  EXPECT_LE(runs.random_seed_, static_cast<int32_t>(std::time(nullptr)));
}

TEST_F(RunGroupActionsTest, OutputAndIgnoreLists) {
  ASSERT_EQ(parseResult({withGroupOptions("output = size output = class ignore = w, other")}),
            "accepted");
  // The second output replaces the first, leaving only class; in the ignore list the known
  // attribute w is stored as an attribute while the unknown other is kept by name.
  ASSERT_EQ(runs.output_attributes_.size(), 1u);
  EXPECT_EQ((*runs.output_attributes_.begin())->getName(), "class");
  ASSERT_EQ(runs.ignore_attributes_.size(), 1u);
  EXPECT_EQ((*runs.ignore_attributes_.begin())->getName(), "w");
  EXPECT_EQ(runs.ignore_names_, (std::set<std::string>{"other"}));
}

TEST_F(RunGroupActionsTest, ConstructionMethods) {
  // counting_attribute = false after TRUE still leaves one counting method, and the three dci
  // entries come before the define and the advise even though those are written between them.
  const std::string options =
      "counting_attribute = TRUE counting_attribute = false\n"
      "define r = w * 2 dci { threshold = 0.9 maxiter = 3 }\n"
      "advise w w  dci { maxcost = 4 attribute_threshold = 0.7 }\n"
      "dci { threshold = 1 attribute_threshold = 0 } output = class";
  // Whatever the define and advise actions print is captured and discarded, keeping it out of the
  // test log.
  testing::internal::CaptureStdout();
  ASSERT_EQ(parseResult({withGroupOptions(options)}), "accepted");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(methodKinds(runs.ci_),
            (std::vector<std::string>{"counting", "dci", "dci", "dci", "define", "other"}));
  // Each block adds a copy of the settings so far.
  auto method = runs.ci_.begin();
  ++method;
  const CIdci* first = dynamic_cast<const CIdci*>(*method);
  EXPECT_EQ(first->getThreshold(), 0.9);
  EXPECT_EQ(first->getMaxiter(), 3);
  EXPECT_EQ(first->getMaxcost(), 15);
  ++method;
  const CIdci* second = dynamic_cast<const CIdci*>(*method);
  EXPECT_EQ(second->getThreshold(), 0.9);
  EXPECT_EQ(second->getMaxcost(), 4);
  EXPECT_EQ(second->getAttributeThreshold(), 0.7);
  EXPECT_EQ(dciMethod.getMaxcost(), 4);
  // The real parameters take whole numbers too.
  EXPECT_EQ(dciMethod.getThreshold(), 1.0);
  EXPECT_EQ(dciMethod.getAttributeThreshold(), 0.0);
  // Nothing of the group's construction reaches the run.
  EXPECT_TRUE(runs.at("r").ci_.empty());
  EXPECT_TRUE(ciDefinitions.empty());
  EXPECT_TRUE(ciAdviseElements.empty());
}

TEST_F(RunGroupActionsTest, CountingAndDciNeedOutputAttributes) {
  // The expected line is 4, where the run follows, not 3 where the dci block stands: the check
  // waits for the end of the group options, which is why output may also come after dci.
  const std::string message =
      "Error at line 4 : You must first define the output attributes and optional ignore "
      "attributes\nbefore specifying any CI attributes or CI methods";
  EXPECT_EQ(parseResult({withGroupOptions("dci { }")}), message);
  EXPECT_EQ(parseResult({withGroupOptions("counting_attribute = true")}), message);
  EXPECT_EQ(parseResult({withGroupOptions("output = class counting_attribute = true")}),
            "accepted");
  EXPECT_EQ(parseResult({withGroupOptions("dci { } output = class")}), "accepted");
  // An empty block adds a copy with the default settings.
  ASSERT_EQ(runs.ci_.size(), 1u);
  const CIdci* dci = dynamic_cast<const CIdci*>(runs.ci_.front());
  ASSERT_NE(dci, nullptr);
  EXPECT_EQ(dci->getThreshold(), 1.0);
  EXPECT_EQ(dci->getMaxiter(), 0);
  EXPECT_EQ(dci->getAttributeThreshold(), 0.5);
  EXPECT_EQ(dci->getMaxcost(), 15);
  // Definitions alone need none.
  testing::internal::CaptureStdout();
  // Without output attributes, define and advise are still accepted and add one define entry and
  // one other entry.
  ASSERT_EQ(parseResult({withGroupOptions("define r = w + 1  advise w w")}), "accepted");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(methodKinds(runs.ci_), (std::vector<std::string>{"define", "other"}));
}

}  // namespace
