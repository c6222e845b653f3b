/*
 * Checks the default values of a KyRun and of a KyRuns group, and how each is copied. A KyRun copy
 * duplicates every member, including its own LEF criteria and cloned construction methods, so the
 * copy and the source share no criterion or method pointer. KyRuns iterates its runs by name, like
 * an ordered map keyed by run name. Copy construction takes every group setting, while copy
 * assignment replaces the runs and event settings but keeps the target's folds, attribute
 * selection and construction methods. Self-assignment must leave the group intact.
 */
#include "learner/KyRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProblemBuilder.h"

namespace {

// A construction method that only exists to be cloned.
class NamedMethod : public CIMethod {
 public:
  // A method with its own state that the containers can hold; clone returning a new object is what
  // gives each copy a distinct pointer.
  explicit NamedMethod(std::string name) : name_(std::move(name)) {}
  CIMethod* clone() const override { return new NamedMethod(*this); }
  std::string name_;
};

std::vector<std::string> runNames(const KyRuns& runs) {
  std::vector<std::string> names;
  // Keys come out in the container's iteration order, which the KyRuns tests expect to be sorted
  // by name.
  for (const auto& entry : runs) names.push_back(entry.first);
  return names;
}

std::vector<std::string> criteria(const LEF& lef) {
  std::vector<std::string> names;
  for (const auto& c : lef) names.push_back(c->getName());
  return names;
}

TEST(KyRunTest, DefaultsAreTheLearningDefaults) {
  const KyRun run;
  EXPECT_EQ(run.name_, "Default Run");
  EXPECT_TRUE(run.consequent_.isEmpty());
  EXPECT_EQ(run.consequent_.getSelectorPositions(), nullptr);
  EXPECT_TRUE(run.model_.isEmpty());
  EXPECT_EQ(run.seed_, 0);
  EXPECT_TRUE(run.ignore_events_.empty());
  EXPECT_EQ(run.ambiguity_, AMBIGUITY_INCLUDE_IN_POS);
  EXPECT_EQ(run.mode_, MODE_ATF);
  EXPECT_EQ(run.trim_, TRIM_OPTIMAL);
  EXPECT_EQ(run.maxstar_, 2);
  EXPECT_EQ(run.maxrule_, 5);
  EXPECT_TRUE(run.LEF_partial_star_.empty());
  EXPECT_TRUE(run.LEF_star_.empty());
  EXPECT_TRUE(run.LEF_sort_.empty());
  EXPECT_FALSE(run.exceptions_);
  EXPECT_TRUE(run.display_selectors_coverage_);
  EXPECT_FALSE(run.display_values_coverage_);
  EXPECT_FALSE(run.display_events_covered_);
  EXPECT_FALSE(run.display_alternative_covers_);
  EXPECT_EQ(run.max_alternatives_, 10u);
  EXPECT_EQ(run.additional_stars_, 0);
  EXPECT_EQ(run.number_of_seeds_, 10u);
  EXPECT_EQ(run.learn_rules_mode_, LEARN_RULES_STANDARD);
  EXPECT_TRUE(run.optimize_ruleset_);
  EXPECT_TRUE(run.truncate_);
  EXPECT_EQ(run.minimum_q_percentage_, 0.5);
  EXPECT_EQ(run.minimum_u_, 1);
  EXPECT_EQ(run.rule_improvement_np_coverage_percentage_, 0.05);
  EXPECT_EQ(run.rule_improvement_np_coverage_probe_, 10);
  EXPECT_EQ(run.w_, 0.5);
  EXPECT_EQ(run.negatives_percentage_, 0.8);
  EXPECT_EQ(run.continuous_optimization_probe_, 5);
  EXPECT_FALSE(run.optimize_ranges_on_new_positives_);
  EXPECT_TRUE(run.ci_.empty());
  EXPECT_TRUE(run.input_hypotheses_.empty());
  EXPECT_TRUE(run.ignore_names_.empty());
  EXPECT_TRUE(run.ignore_attributes_.empty());
  EXPECT_TRUE(run.output_attributes_.empty());
  // Seven complexity weights, compared as a whole array.
  EXPECT_EQ(run.complexity_weights_, (ComplexityWeights{{4, 10, 2, 2, 1, 1, 2}}));
  EXPECT_TRUE(run.selector_positions_.empty());
  EXPECT_TRUE(run.value_distribution_.empty());
  EXPECT_TRUE(run.numeric_value_distribution_.empty());
  EXPECT_TRUE(run.uncovered_value_distribution_.empty());
  EXPECT_TRUE(run.uncovered_numeric_value_distribution_.empty());
  EXPECT_TRUE(run.cover_.empty());
  EXPECT_TRUE(run.alternative_covers_.empty());
  EXPECT_EQ(run.uncovered_positive_weight_, 0u);
  EXPECT_TRUE(run.removed_rules_.empty());
  EXPECT_EQ(run.total_positive_weight_, 0u);
  EXPECT_EQ(run.total_negative_weight_, 0u);
  EXPECT_EQ(run.num_positives_, 0);
  EXPECT_EQ(run.num_negatives_, 0);
  EXPECT_EQ(run.average_star_size_, 0.0);
  EXPECT_EQ(run.num_stars_, 0);
  EXPECT_EQ(run.cpu_seconds_, 0.0);
  EXPECT_EQ(run.elapsed_seconds_, 0.0);
  EXPECT_EQ(run.attribute_selection_threshold_, 0.0);
  EXPECT_EQ(run.attribute_selection_tolerance_, 1.0);
  EXPECT_EQ(run.attribute_selection_method_, ATTRIBUTE_SELECTION_NONE);
  EXPECT_EQ(run.handling_unknown_values_, UNKNOWN_PROGRAM_SELECTED);
  EXPECT_EQ(run.max_extend_, 0);

  // A default group has no runs and the random seed shown; copying a default-built KyRuns
  // therefore sets this seed.
  const KyRuns runs;
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(runs.events_percentage_, 1.0);
  EXPECT_EQ(runs.testing_events_percentage_, 1.0);
  EXPECT_EQ(runs.split_events_, 0.0);
  EXPECT_EQ(runs.random_seed_, 975313573);
  EXPECT_EQ(runs.cross_validation_, 0);
  EXPECT_TRUE(runs.ignore_names_.empty());
  EXPECT_TRUE(runs.ignore_attributes_.empty());
  EXPECT_TRUE(runs.output_attributes_.empty());
  EXPECT_EQ(runs.attribute_selection_threshold_, 0.0);
  EXPECT_EQ(runs.attribute_selection_tolerance_, 1.0);
  EXPECT_EQ(runs.attribute_selection_method_, ATTRIBUTE_SELECTION_NONE);
  EXPECT_TRUE(runs.ci_.empty());
}

TEST(KyRunTest, CopyTakesEveryMemberWithOwnLEFsAndCI) {
  ProblemBuilder b;
  b.nominal("color", {"red", "blue"});
  KyRun run = b.run("[color=red]", "r");
  run.maxstar_ = 7;
  run.LEF_star_.addCriterion("MaxQ", 0.3);
  run.ci_.add(NamedMethod("m"));
  run.cover_ = b.rules({"[color=blue]"});
  run.value_distribution_[b.find("color")] = {{1, 2}};

  const KyRun copy(run);
  EXPECT_EQ(copy.name_, "r");
  EXPECT_EQ(copy.maxstar_, 7);
  EXPECT_EQ(copy.consequent_, run.consequent_);
  EXPECT_EQ(criteria(copy.LEF_star_), std::vector<std::string>{"MaxQ"});
  // Different criterion objects with the same names: the copy owns its own criteria rather than
  // sharing the source's.
  EXPECT_NE(copy.LEF_star_.begin()->get(), run.LEF_star_.begin()->get());
  ASSERT_EQ(copy.ci_.size(), 1u);
  // The construction method is reached through clone, so the copy holds a new object.
  EXPECT_NE(copy.ci_.front(), run.ci_.front());
  EXPECT_EQ(copy.cover_.size(), 1u);
  EXPECT_EQ(copy.value_distribution_, run.value_distribution_);

  // Assignment gives the same deep copy as construction: equal names, new method objects.
  KyRun assigned;
  assigned = run;
  EXPECT_EQ(assigned.name_, "r");
  EXPECT_EQ(criteria(assigned.LEF_star_), std::vector<std::string>{"MaxQ"});
  EXPECT_NE(assigned.ci_.front(), run.ci_.front());
}

class KyRunsTest : public ::testing::Test {
 protected:
  KyRunsTest() {
    color_ = b_.nominal("color", {"red", "blue"});
    size_ = b_.nominal("size", {"s", "l"});
    // b is added before a so that name-ordered iteration can be told apart from insertion order.
    source_["b"] = b_.run("[color=blue]", "b");
    source_["a"] = b_.run("[color=red]", "a");
    source_.events_percentage_ = 0.5;
    source_.testing_events_percentage_ = 0.25;
    source_.split_events_ = 0.75;
    source_.random_seed_ = 42;
    source_.cross_validation_ = 3;
    source_.ignore_names_ = {"ghost"};
    source_.ignore_attributes_ = {size_};
    source_.output_attributes_ = {color_};
    source_.attribute_selection_threshold_ = 0.4;
    source_.attribute_selection_tolerance_ = 0.5;
    source_.attribute_selection_method_ = ATTRIBUTE_SELECTION_PROMISE;
    source_.ci_.add(NamedMethod("m"));
  }

  ProblemBuilder b_;
  Attribute* color_;
  Attribute* size_;
  KyRuns source_;
};

TEST_F(KyRunsTest, RunsAreVisitedInNameOrder) {
  EXPECT_EQ(runNames(source_), (std::vector<std::string>{"a", "b"}));
}

TEST_F(KyRunsTest, CopyConstructionTakesEverything) {
  const KyRuns copy(source_);
  EXPECT_EQ(runNames(copy), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(copy.cross_validation_, 3);
  EXPECT_EQ(copy.attribute_selection_threshold_, 0.4);
  EXPECT_EQ(copy.attribute_selection_tolerance_, 0.5);
  EXPECT_EQ(copy.attribute_selection_method_, ATTRIBUTE_SELECTION_PROMISE);
  ASSERT_EQ(copy.ci_.size(), 1u);
  EXPECT_NE(copy.ci_.front(), source_.ci_.front());
  EXPECT_EQ(copy.random_seed_, 42);
  EXPECT_EQ(copy.output_attributes_, AttributeSet{color_});
}

TEST_F(KyRunsTest, AssignmentCopiesOnlyPartOfTheGroup) {
  KyRuns target;
  target["only-in-target"] = KyRun();
  target.cross_validation_ = 5;
  target.attribute_selection_method_ = ATTRIBUTE_SELECTION_GAIN_RATIO;
  target.ci_.add(NamedMethod("own"));
  const CIMethod* own = target.ci_.front();

  // The run only the target had is dropped, and the runs and event, seed and ignore/output
  // settings are the source's.
  target = source_;
  EXPECT_EQ(runNames(target), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(target.at("a").consequent_, source_.at("a").consequent_);
  EXPECT_EQ(target.events_percentage_, 0.5);
  EXPECT_EQ(target.testing_events_percentage_, 0.25);
  EXPECT_EQ(target.split_events_, 0.75);
  EXPECT_EQ(target.random_seed_, 42);
  EXPECT_EQ(target.ignore_names_, std::set<std::string>{"ghost"});
  EXPECT_EQ(target.ignore_attributes_, AttributeSet{size_});
  EXPECT_EQ(target.output_attributes_, AttributeSet{color_});
  // Folds, attribute selection and construction stay the target's own.
  EXPECT_EQ(target.cross_validation_, 5);
  EXPECT_EQ(target.attribute_selection_threshold_, 0.0);
  EXPECT_EQ(target.attribute_selection_tolerance_, 1.0);
  EXPECT_EQ(target.attribute_selection_method_, ATTRIBUTE_SELECTION_GAIN_RATIO);
  ASSERT_EQ(target.ci_.size(), 1u);
  // The very same method object survives: assignment neither clones the source's method nor
  // replaces the target's.
  EXPECT_EQ(target.ci_.front(), own);

  KyRuns fresh;
  // A default-built target keeps its defaults for the settings assignment skips, not the source's
  // 3, promise and method.
  fresh = source_;
  EXPECT_EQ(fresh.cross_validation_, 0);
  EXPECT_EQ(fresh.attribute_selection_method_, ATTRIBUTE_SELECTION_NONE);
  EXPECT_TRUE(fresh.ci_.empty());
}

TEST_F(KyRunsTest, SelfAssignmentChangesNothing) {
  const KyRuns& alias = source_;
  // Assigning through a const reference to itself must not clear the runs or methods before
  // reading them.
  source_ = alias;
  EXPECT_EQ(runNames(source_), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(source_.at("b").name_, "b");
  EXPECT_EQ(source_.ci_.size(), 1u);
  EXPECT_EQ(source_.cross_validation_, 3);
}

}  // namespace
