#include "driver/ProblemSections.h"

#include <algorithm>
#include <ios>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "input/ColumnType.h"
#include "input/ProblemStore.h"
#include "representation/NumberText.h"
#include "representation/Types.h"

namespace {

// The names of `attributes`, in creation order, separated by ", ".
void writeAttributeNames(std::ostream& out, const AttributeSet& attributes) {
  const char* separator = "";
  for (const Attribute* attribute : attributes) {
    out << separator << attribute->getName();
    separator = ", ";
  }
}

// Every layout attribute, then the meta columns in event-row order; the
// column names go to `header`.
void writeAllColumns(std::ostream& out, const SelectorPositions& layout, std::string& header) {
  for (const auto& entry : layout) {
    out << "\t" << *entry.first << std::endl;
    header += entry.first->getName();
    header += ", ";
  }
  out << std::endl;
  out << "\t# Meta Attributes" << std::endl
      << "\tFrequency" << std::endl
      << "\tSignificance" << std::endl
      << "\tIndex" << std::endl;
  header += "Frequency, Significance, Index";
  if (episodeColumnFlag) {
    out << "\tEpisode" << std::endl;
    header += ", Epispde";
  }
  if (keyColumnFlag) {
    out << "\tKey" << std::endl;
    header += ", Key";
  }
}

// The layout's attributes in the order of the input's attribute columns:
// creation order, except that a discretized attribute stands where the
// continuous attribute it replaced was declared.
std::vector<const Attribute*> columnAttributes(const SelectorPositions& layout) {
  typedef std::pair<unsigned, const Attribute*> Column;  // column's id, attribute
  std::vector<Column> columns;
  columns.reserve(layout.size());
  for (const auto& entry : layout) {
    const auto replaced = discretizedAttributes.find(entry.first);
    const Attribute* column =
        replaced != discretizedAttributes.end() ? replaced->second : entry.first;
    columns.emplace_back(column->getId(), entry.first);
  }
  std::stable_sort(columns.begin(), columns.end(),
                   [](const Column& a, const Column& b) { return a.first < b.first; });
  std::vector<const Attribute*> ordered;
  ordered.reserve(columns.size());
  for (const auto& column : columns) ordered.push_back(column.second);
  return ordered;
}

// One line per declared column, attributes taken from the layout in column
// order.
void writeDeclaredColumns(std::ostream& out, const SelectorPositions& layout) {
  const std::vector<const Attribute*> ordered = columnAttributes(layout);
  auto next = ordered.begin();
  for (ColumnType type : columnTypes) {
    switch (type) {
      case COLUMN_ATTRIBUTE:
        // More attribute columns than layout attributes: the surplus has
        // nothing to show.
        if (next == ordered.end()) break;
        out << "\t" << **next << std::endl;
        ++next;
        break;
      case COLUMN_FREQUENCY:
        out << "\tFrequency" << std::endl;
        break;
      case COLUMN_SIGNIFICANCE:
        out << "\tSignificance" << std::endl;
        break;
      case COLUMN_EPISODE:
        out << "\tEpisode" << std::endl;
        break;
      case COLUMN_KEY:
        out << "\tKey" << std::endl;
        break;
      case COLUMN_IGNORE:
        out << "\t" << "Ignore" << std::endl;
        break;
      default:
        break;
    }
  }
}

// The opening of a run block: three blanks, the name and the brace line.
void openRunBlock(std::ostream& out, const std::string& name) {
  out << "   " << name << "\n   {" << std::endl;
}

// The run's parameters and the closing brace of its block.
void closeRunBlock(std::ostream& out, const KyRun& run) {
  run.print(out);
  out << "\n   }\n" << std::endl;
}

// The run names of the group, in name order.
std::vector<std::string> runNames(const KyRuns& runs) {
  std::vector<std::string> names;
  names.reserve(runs.size());
  for (const auto& entry : runs) names.push_back(entry.first);
  return names;
}

// The fewest significant digits a test's real setting is written with.
constexpr std::streamsize kSettingDigits = 4;

// The text of a test's real setting: the fewest significant digits, from
// the stream's precision (and at least kSettingDigits) up, that read back as
// the value itself, so that the test read back decides as this one does.
// The stream's precision is left as it is.
std::string settingText(const std::ostream& out, double value) {
  std::ostringstream format;
  format.copyfmt(out);
  format.precision(std::max(out.precision(), kSettingDigits));
  return selfReadingText(format, value);
}

void writeTest(std::ostream& out, const std::string& name, const Test& test,
               const std::vector<std::string>& groupRuns) {
  out << "\t" << name << "\t{" << std::endl;
  out << "\t    evaluation_of_selector    = ";
  writeSelectorEvaluation(test.getSelectorEvaluation(), out) << std::endl;
  out << "\t    evaluation_of_conjunction = ";
  writeConjunctionEvaluation(test.getConjunctionEvaluation(), out) << std::endl;
  out << "\t    evaluation_of_disjunction = ";
  writeDisjunctionAggregation(test.getDisjunctionEvaluation(), out) << std::endl;
  out << "\t    method      = ";
  writeTestMethod(test.getMethod(), out) << std::endl;
  if (!test.getDefaultClass().empty()) {
    out << "\t    default_class      = " << test.getDefaultClass() << std::endl;
  }
  if (!test.getIgnoreEvents().empty()) {
    out << "\t     ignore_events " << std::endl << test.getIgnoreEvents() << std::endl;
  }
  out << "\t    tolerance   = " << settingText(out, test.getTolerance()) << std::endl;
  out << "\t    threshold   = " << settingText(out, test.getThreshold()) << std::endl;
  // Negative while unset: the test then computes its own, and a negative
  // value would not read back.
  if (test.getPriorProbabilityOther() >= 0.0) {
    out << "\t    prior_probalility_other = " << settingText(out, test.getPriorProbabilityOther())
        << std::endl;
  }
  if (test.getFullReport()) out << "\t    full_report = true " << std::endl;
  out << "\t    sda_probe       = " << test.getSdaProbe() << std::endl;
  out << "\t    sda_threshold   = " << settingText(out, test.getSdaThreshold()) << std::endl;
  // A test read without a runs line receives every run in name order, so
  // only that list may go unwritten.
  if (test.getRuns() != groupRuns) {
    out << "\t    runs = ";
    const char* separator = "";
    for (const std::string& run : test.getRuns()) {
      out << separator << run;
      separator = ", ";
    }
    out << std::endl;
  }
  out << "\t}" << std::endl << std::endl;
}

}  // namespace

const SelectorPositions& reportLayout(const EventSet& events, const EventSet& tevents) {
  const SelectorPositions* layout = nullptr;
  if (!events.empty()) {
    layout = events.front().getSelectorPositions();
  } else if (!tevents.empty()) {
    layout = tevents.front().getSelectorPositions();
  }
  return layout != nullptr ? *layout : selectorPositions;
}

void writeDomainsSection(std::ostream& out, const KyRuns& runs) {
  if (domains.empty()) return;
  out << "domains\n{" << std::endl;
  for (const auto& entry : domains) out << "\t" << entry.second << std::endl;
  runs.ci_.printDomains(out);
  for (const auto& entry : runs) entry.second.ci_.printDomains(out);
  out << "}\n\n\n";
}

void writeAttributesSection(std::ostream& out, const SelectorPositions& layout,
                            const KyRuns& runs, bool showEvents, std::string& header) {
  out << "attributes\n{" << std::endl;
  if (showEvents) {
    writeAllColumns(out, layout, header);
  } else {
    writeDeclaredColumns(out, layout);
  }
  runs.ci_.printAttributes(out);
  for (const auto& entry : runs) entry.second.ci_.printAttributes(out);
  out << "}\n\n\n";
}

void writeRunsSection(std::ostream& out, const KyRuns& runs) {
  out << "runs\n{\n";
  if (!runs.output_attributes_.empty()) {
    out << " output_attributes = ";
    writeAttributeNames(out, runs.output_attributes_);
    out << std::endl;
  }
  if (!runs.ignore_attributes_.empty()) {
    out << " ignore_attributes = ";
    writeAttributeNames(out, runs.ignore_attributes_);
    out << std::endl;
  }
  out << " random_seed = " << runs.random_seed_ << std::endl << std::endl;

  // Definitions already written for their generated runs.
  std::set<std::string> writtenDefinitions;
  for (const auto& entry : runs) {
    const KyRun& run = entry.second;
    const auto origin = generatedRunOrigins.find(entry.first);
    if (origin != generatedRunOrigins.end() && run.output_attributes_.size() == 1) {
      // The first generated run in name order stands for its definition.
      if (!writtenDefinitions.insert(origin->second).second) continue;
      openRunBlock(out, origin->second);
      out << "     consequent = [ " << (*run.output_attributes_.begin())->getName() << " = *]"
          << std::endl;
      closeRunBlock(out, run);
      continue;
    }
    openRunBlock(out, entry.first);
    // A consequent that states no condition (a run given only a model) has
    // no text to write: its line is left out, as for an empty one.
    if (run.consequent_.hasAnySelector()) {
      out << "     consequent = " << run.consequent_ << std::endl;
    }
    closeRunBlock(out, run);
  }
  out << "}\n\n\n";
}

void writeTestsSection(std::ostream& out, const Tests& tests, const KyRuns& runs) {
  if (tests.empty()) return;
  const std::vector<std::string> groupRuns = runNames(runs);
  out << "tests\n{" << std::endl;
  for (const auto& entry : tests) writeTest(out, entry.first, entry.second, groupRuns);
  out << "}" << std::endl << std::endl;
}

void writeEventsSections(std::ostream& out, const EventSet& events, const EventSet& tevents,
                         const std::string& header) {
  if (!events.empty()) {
    out << "events\n{" << std::endl;
    out << "# " << header << std::endl;
    out << events;
    out << std::endl;
    out << "}" << std::endl << std::endl;
  }
  if (!tevents.empty()) {
    out << "# " << header << std::endl;
    out << "tevents\n{" << std::endl;
    out << tevents;
    out << std::endl;
    out << "}" << std::endl << std::endl;
  }
}
