// The run parameter echo: KyRun::print writes a run's learning parameters as
// run options of the input language, so a report read back gives the run
// the same settings. Values are written as stored; doubles take whatever
// format the stream holds (the complex and rule printers leave their own
// precision on it), with more digits where that format's text would not read
// back as a number (a value near the largest double).
#include <ostream>

#include "learner/KyRun.h"
#include "learner/LEF.h"
#include "representation/NumberText.h"
#include "representation/Types.h"

namespace {

const char* boolWord(bool value) { return value ? "true" : "false"; }

// "     <option> = true|false" and an end of line.
void printFlag(std::ostream& out, const char* option, bool value) {
  out << "     " << option << " = " << boolWord(value) << std::endl;
}

// The four quality settings that modes pd and atf share.
void printQualitySettings(std::ostream& out, const KyRun& run) {
  out << "     minimum_q_percentage = " << selfReadingText(out, run.minimum_q_percentage_)
      << std::endl
      << "     w                    = " << selfReadingText(out, run.w_) << std::endl
      << "     rule_improvement_np_coverage_percentage = "
      << selfReadingText(out, run.rule_improvement_np_coverage_percentage_) << std::endl
      << "     rule_improvement_np_coverage_probe      = "
      << run.rule_improvement_np_coverage_probe_ << std::endl;
}

// The mode line and its parameters; false for MODE_TEST, after which
// nothing more of the run is written.
bool printMode(std::ostream& out, const KyRun& run) {
  switch (run.mode_) {
    case MODE_TF:
      out << "     mode = tf" << std::endl
          << "     minimum_u = " << run.minimum_u_ << std::endl
          << std::endl;
      return true;
    case MODE_ATF:
      out << "     mode                 = atf" << std::endl;
      printQualitySettings(out, run);
      out << std::endl;
      return true;
    case MODE_PD:
      out << "     mode                 = pd" << std::endl;
      printQualitySettings(out, run);
      out << "     negatives_percentage                    = "
          << selfReadingText(out, run.negatives_percentage_) << std::endl
          << std::endl;
      return true;
    case MODE_TEST:
      out << "     mode = test" << std::endl;
      return false;
    default:
      return true;
  }
}

// The ignored attributes, then the ignored names that named no attribute,
// as one comma-separated list; nothing when both are empty.
void printIgnoreList(std::ostream& out, const KyRun& run) {
  if (run.ignore_attributes_.empty() && run.ignore_names_.empty()) return;
  out << "     ignore_attributes = ";
  const char* separator = "";
  for (const Attribute* attribute : run.ignore_attributes_) {
    out << separator << attribute->getName();
    separator = ", ";
  }
  for (const std::string& name : run.ignore_names_) {
    out << separator << name;
    separator = ", ";
  }
  out << std::endl;
}

// The attribute-selection lines (indented by three blanks): the threshold
// and the tolerance only when they differ from their defaults 0 and 1.
void printAttributeSelection(std::ostream& out, const KyRun& run) {
  if (run.attribute_selection_threshold_ > 0.0) {
    out << "   attribute_selection_threshold = "
        << selfReadingText(out, run.attribute_selection_threshold_) << std::endl;
  }
  if (run.attribute_selection_tolerance_ != 1.0) {
    out << "   attribute_selection_tolerance = "
        << selfReadingText(out, run.attribute_selection_tolerance_) << std::endl;
  }
  switch (run.attribute_selection_method_) {
    case ATTRIBUTE_SELECTION_NONE:
      out << "   attribute_selection_method = none" << std::endl;
      break;
    case ATTRIBUTE_SELECTION_PROMISE:
      out << "   attribute_selection_method = promise" << std::endl;
      break;
    case ATTRIBUTE_SELECTION_GAIN_RATIO:
      out << "   attribute_selection_method = gain_ratio" << std::endl;
      break;
    default:
      break;
  }
}

}  // namespace

void KyRun::print(std::ostream& out) const {
  if (model_.getNumSelectors() > 0) out << "\n     model = " << model_ << std::endl;
  if (!ignore_events_.empty()) {
    out << "\n     ignore_events " << std::endl << ignore_events_ << std::endl;
  }
  printIgnoreList(out, *this);

  if (learn_rules_mode_ == LEARN_RULES_MULTI_SEED) {
    out << "     learn_rules_mode = multi_seed" << std::endl
        << "     number_of_seeds = " << number_of_seeds_ << std::endl;
  } else {
    out << "     learn_rules_mode = standard" << std::endl;
  }
  out << std::endl;

  out << "     maxstar = " << maxstar_ << "     maxrule = " << maxrule_ << "     ambiguity = ";
  writeAmbiguityHandling(ambiguity_, out) << std::endl;
  out << "     trim = ";
  writeTrimType(trim_, out) << std::endl;
  printFlag(out, "exceptions", exceptions_);
  out << std::endl;

  if (!printMode(out, *this)) return;

  if (optimize_ruleset_) {
    out << "     optimize_ruleset = true" << std::endl
        << "     continuous_optimization_probe = " << continuous_optimization_probe_
        << std::endl;
  } else {
    out << "     optimize_ruleset = false" << std::endl;
  }
  out << std::endl;

  printFlag(out, "truncate", truncate_);
  printFlag(out, "display_selectors_coverage", display_selectors_coverage_);
  printFlag(out, "display_values_coverage", display_values_coverage_);
  printFlag(out, "display_events_covered", display_events_covered_);
  printFlag(out, "display_alternative_covers", display_alternative_covers_);
  if (display_alternative_covers_) {
    out << "     max_alternatives = " << max_alternatives_ << std::endl;
  }

  printAttributeSelection(out, *this);

  out << "     handling_unknown_values = ";
  writeUnknownValueHandling(handling_unknown_values_, out) << std::endl;
  out << std::endl;

  printRunLEFs(out, *this);
}
