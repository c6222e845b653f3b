#include "driver/HypothesesBlocks.h"

#include <cstdint>
#include <string>

namespace {

// Written after every selector of a rule's complex and exception.
const char kSelectorSeparator[] = "\n       ";
// Puts the covered-event lists of a rule on their own indented lines.
const char kEventSeparator[] = "\n         ";

// The header of a hypotheses block: the run's total positive and negative
// weights, and the distinct event counts when both differ from the weights.
void printEventCounts(std::ostream& out, const KyRun& run) {
  out << "  positive_events           = " << run.total_positive_weight_ << std::endl
      << "  negative_events           = " << run.total_negative_weight_ << std::endl;
  if (static_cast<int64_t>(run.total_positive_weight_) != run.num_positives_ &&
      static_cast<int64_t>(run.total_negative_weight_) != run.num_negatives_) {
    out << "  positive_distinct_events  = " << run.num_positives_ << std::endl
        << "  negative_distinct_events  = " << run.num_negatives_ << std::endl;
  }
}

// "   <-- ", the complex and the exception with the run's selector display,
// and the statistics; an end of line.
void printRuleLine(std::ostream& out, const Rule& rule, const KyRun& run) {
  out << "   <-- ";
  rule.getComplex().print(out, run, kSelectorSeparator);
  rule.getException().print(out, run, kSelectorSeparator);
  rule.printStatistics(out);
  out << std::endl;
}

// One list of covered events: keyword, count comment and rows in braces;
// nothing for an empty list.
void printCoveredList(std::ostream& out, const char* keyword, const char* countComment,
                      const EventSet& covered) {
  if (covered.empty()) return;
  out << kEventSeparator << keyword << kEventSeparator << countComment << covered.size()
      << kEventSeparator << "{" << kEventSeparator;
  covered.print(out, kEventSeparator);
  out << "}" << std::endl;
}

// The training events the rule covers ("?" not satisfying a selector, "*"
// satisfying it), split by the run's consequent into positives and
// negatives.
void printCoveredEvents(std::ostream& out, const Rule& rule, const KyRun& run,
                        const EventSet& events) {
  EventSet positives;
  EventSet negatives;
  for (const Event& event : events) {
    if (!event.isCoveredByRule(rule, false, true)) continue;
    if (event.isCoveredBy(run.consequent_, false, true)) {
      positives.push_back(event);
    } else {
      negatives.push_back(event);
    }
  }
  printCoveredList(out, "covered_positives", "# number of distinct covered positives = ",
                   positives);
  printCoveredList(out, "covered_negatives", "# number of distinct covered negatives = ",
                   negatives);
}

void printInputBlock(std::ostream& out, const std::string& name, KyRun& run) {
  RuleSet& rules = run.input_hypotheses_;
  if (!run.value_distribution_.empty() || !run.numeric_value_distribution_.empty()) {
    rules.coverage(run.value_distribution_, run.numeric_value_distribution_,
                   run.total_positive_weight_, run.total_negative_weight_);
  }
  out << "Input_Hypotheses " << name << "\n{\n";
  out << "  # -- Number of rules in the cover = " << rules.size() << std::endl;
  out << "  # -- Number of conditions         = " << rules.numSelectors() << std::endl;
  out << "  # -- Complexity for this cover    = "
      << rules.complexity(run.complexity_weights_.data()) << std::endl;
  out << std::endl;
  printEventCounts(out, run);
  out << std::endl;
  out << run.consequent_ << std::endl;
  unsigned number = 0;
  for (const Rule& rule : rules) {
    out << "       # Rule " << ++number << std::endl;
    printRuleLine(out, rule, run);
    out << std::endl;
  }
  out << "}" << std::endl << std::endl;
}

// The rules moved out of the cover and the alternative covers, in comments.
void printAlternatives(std::ostream& out, KyRun& run) {
  if (!run.removed_rules_.empty()) {
    out << "\n  # -- " << run.removed_rules_.size()
        << " Rule(s) Eliminated because not necessary" << std::endl;
    for (const Rule& rule : run.removed_rules_) out << "  # -- " << rule << std::endl;
  }
  out << std::endl;
  unsigned number = 0;
  for (RuleSet& alternative : run.alternative_covers_) {
    out << "(# Alternative ruleset " << ++number << std::endl;
    out << "    Number of rules      = " << alternative.size() << std::endl;
    out << "    Number of conditions = " << alternative.numSelectors() << std::endl;
    out << "    Complexity           = "
        << alternative.complexity(run.complexity_weights_.data()) << std::endl;
    out << std::endl;
    out << run.consequent_ << std::endl;
    out << alternative;
    out << "#)" << std::endl;
  }
  out << std::endl;
}

void printOutputBlock(std::ostream& out, const std::string& name, KyRun& run,
                      const EventSet& events) {
  RuleSet& cover = run.cover_;
  out << "Output_Hypotheses " << name << "\n{\n";
  out << "  # -- This learning took = " << std::endl;
  out << "  # -- System (CPU) time  = " << run.cpu_seconds_ << std::endl;
  out << "  # -- User (Total) time  = " << run.elapsed_seconds_ << std::endl;
  out << "  # -- Number of rules in the cover = " << cover.size() << std::endl;
  out << "  # -- Number of conditions         = " << cover.numSelectors() << std::endl;
  out << "  # -- Complexity for this cover    = "
      << cover.complexity(run.complexity_weights_.data()) << std::endl;
  out << "  # -- Average number of rules kept from each stars = " << run.average_star_size_
      << std::endl;
  out << "  # -- Uncovered Positives = " << run.uncovered_positive_weight_ << std::endl;
  out << std::endl;
  printEventCounts(out, run);
  if (!run.alternative_covers_.empty() && run.display_alternative_covers_) {
    printAlternatives(out, run);
  }
  out << run.consequent_ << std::endl;
  unsigned number = 0;
  for (const Rule& rule : cover) {
    out << "       # Rule " << ++number << std::endl;
    printRuleLine(out, rule, run);
    if (run.display_events_covered_) {
      printCoveredEvents(out, rule, run, events);
      out << std::endl;
    }
    out << std::endl;
  }
  out << std::endl << "}\n\n";
}

// Whether `a` and `b` hold rules of the same conditions in the same order.
bool sameRules(const RuleSet& a, const RuleSet& b) {
  if (a.size() != b.size()) return false;
  auto other = b.begin();
  for (const Rule& rule : a) {
    if (rule.getComplex() != other->getComplex() || rule.getException() != other->getException()) {
      return false;
    }
    ++other;
  }
  return true;
}

// Whether the run gets an output block. A run in MODE_TEST is not learnt,
// and its tests take its cover when that holds rules, else its input
// hypotheses; it gets one only for a cover given apart from those (by an
// output_hypotheses block), so that the report restates the rules tested.
bool writesOutputBlock(const KyRun& run) {
  if (run.cover_.empty()) return false;
  return run.mode_ != MODE_TEST || !sameRules(run.cover_, run.input_hypotheses_);
}

}  // namespace

void writeHypothesesBlocks(std::ostream& out, const EventSet& events, KyRuns& runs,
                           bool learnt) {
  for (auto& entry : runs) {
    if (!entry.second.input_hypotheses_.empty()) printInputBlock(out, entry.first, entry.second);
  }
  for (auto& entry : runs) {
    KyRun& run = entry.second;
    if (writesOutputBlock(run)) {
      printOutputBlock(out, entry.first, run, events);
    } else if (learnt && run.mode_ != MODE_TEST && run.cover_.empty() &&
               !run.consequent_.isEmpty()) {
      // Its learning failed: no positive or no negative event was left, or
      // no rule was found.
      out << "# -- No rules learnt for run " << entry.first << "\n\n";
    }
  }
}
