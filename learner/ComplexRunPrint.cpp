// The run-aware selector print of the report: each selector followed by the
// run's positive and negative weight per admitted value. It lives with the
// learner because it reads the run's value tables; the complex only declares it.
#include "learner/KyRun.h"
#include "representation/Complex.h"

namespace {

// One row "<label> :<pos>, <neg>; ".
void writeRow(std::ostream& out, const std::string& label, const WeightPair& weights) {
  out << label << " :" << weights.first << ", " << weights.second << "; ";
}

// The "?" row at `unknown` and the "*" row at `unknown + 2`, each only when
// one of its weights is not zero; the "N/A" entry is never written.
void writeSpecialRows(std::ostream& out, const std::vector<WeightPair>& weights,
                      size_t unknown) {
  for (const size_t k : {unknown, unknown + 2}) {
    if (k >= weights.size()) continue;
    if (weights[k].first == 0 && weights[k].second == 0) continue;
    out << (k == unknown ? "? : " : "* : ") << weights[k].first << ", " << weights[k].second
        << "; ";
  }
}

// The text of value j of a discrete domain in a statistics row.
std::string valueText(const Domain& domain, unsigned j, bool discretizedAsNames) {
  if (domain.getType() != DOMAIN_DISCRETIZED_CONTINUOUS) return domain.getValueName(j);
  if (discretizedAsNames) return domain.getValueName(j) + ".." + domain.getValueName(j);
  return domain.getIntervalLowName(j) + ".." + domain.getIntervalHighName(j);
}

}  // namespace

bool Complex::printSelectorStatistics(std::ostream& out, const KyRun& run,
                                      const Attribute* attr, bool discretizedAsNames) const {
  if (!printSelector(out, attr, run.display_selectors_coverage_, discretizedAsNames)) {
    return false;
  }
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos)) return false;
  if ((run.value_distribution_.empty() && run.numeric_value_distribution_.empty()) ||
      !run.display_values_coverage_) {
    return true;
  }
  out << " (# ";
  const SelectorPosition& p = pos->second;
  const auto discrete = run.value_distribution_.find(attr);
  if (p.isContinuous) {
    const auto numeric = run.numeric_value_distribution_.find(attr);
    if (numeric != run.numeric_value_distribution_.end()) {
      const Range& range = ranges_[p.rangeIndex];
      for (const auto& value : numeric->second) {
        if (value.first > range.getUpper()) break;
        if (value.first < range.getLower()) continue;
        out << value.first << " :" << value.second.first << ", " << value.second.second
            << "; ";
      }
      if (discrete != run.value_distribution_.end()) writeSpecialRows(out, discrete->second, 0);
    }
  } else if (discrete != run.value_distribution_.end()) {
    const Domain& domain = *attr->getDomain();
    const std::vector<WeightPair>& weights = discrete->second;
    const unsigned size = p.lastBit - p.firstBit;
    for (unsigned j = 0; j < size && j < weights.size(); ++j) {
      if (bits_.getBit(p.firstBit + j)) {
        writeRow(out, valueText(domain, j, discretizedAsNames), weights[j]);
      }
    }
    writeSpecialRows(out, weights, size);
  }
  out << " #)";
  return true;
}
