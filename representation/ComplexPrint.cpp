// The input-language syntax of selectors, complexes and exception parts.
#include <string>

#include "representation/BoundText.h"
#include "representation/ComplexException.h"
#include "representation/NumberText.h"
#include "representation/SelectorBlock.h"

namespace {

// Calls write(first, last) for every maximal run of set value bits, in
// index order; `first` and `last` are value indices.
template <typename Write>
void forEachRun(const BitVector& bits, const SelectorPosition& p, Write write) {
  const unsigned size = p.lastBit - p.firstBit;
  unsigned j = 0;
  while (j < size) {
    if (!bits.getBit(p.firstBit + j)) {
      ++j;
      continue;
    }
    unsigned last = j;
    while (last + 1 < size && bits.getBit(p.firstBit + last + 1)) ++last;
    write(j, last);
    j = last + 1;
  }
}

// Writes "=" or "<>" and the values of a discrete selector.
void writeDiscreteValues(std::ostream& out, const Domain& domain, const BitVector& bits,
                         const SelectorPosition& p, unsigned admitted, bool discretizedAsNames) {
  const unsigned size = p.lastBit - p.firstBit;
  bool first = true;
  auto item = [&]() -> std::ostream& {
    if (!first) out << ",";
    first = false;
    return out;
  };
  switch (domain.getType()) {
    case DOMAIN_NOMINAL: {
      // More than three quarters admitted and at most four missing: list
      // the missing values after "<>".
      const bool negated = admitted > 0.75 * size && size - admitted < 5;
      out << (negated ? "<>" : "=");
      for (unsigned j = 0; j < size; ++j) {
        if (bits.getBit(p.firstBit + j) != negated) item() << domain.getValueName(j);
      }
      break;
    }
    case DOMAIN_LINEAR:
      out << "=";
      forEachRun(bits, p, [&](unsigned low, unsigned high) {
        item() << domain.getValueName(low);
        if (high > low) out << ".." << domain.getValueName(high);
      });
      break;
    case DOMAIN_DISCRETIZED_CONTINUOUS:
      out << "=";
      forEachRun(bits, p, [&](unsigned low, unsigned high) {
        if (discretizedAsNames) {
          item() << domain.getValueName(low) << ".." << domain.getValueName(high);
        } else {
          item() << domain.getIntervalLowName(low) << ".." << domain.getIntervalHighName(high);
        }
      });
      break;
    case DOMAIN_STRUCTURED:
      // "=" only before a value: a condition that admits no leaf is
      // written as the bare name, which admits no value.
      forEachWrittenStructuredValue(domain, bits, p, [&](unsigned j) {
        out << (first ? "=" : ",") << domain.getValueName(j);
        first = false;
      });
      break;
    default:
      break;
  }
}

// How a numeric condition is written: ">=" lower, "<=" upper, or both.
enum class NumericForm { AtLeast, AtMost, Between };

// A side is written open only where it is open: at the largest double,
// which a learnt one-sided condition holds and which the reader puts on
// the open side of ">=" and "<=". A side at the domain's declared bound is
// a bound like any other ([x=50..100] on a domain 0, 100 leaves out the
// events above 100, which may occur), so the condition is written with
// both ends; so is one with both ends beyond the bounds.
NumericForm numericForm(double lower, double upper) {
  if (lower == -Range::kMax) return NumericForm::AtMost;
  if (upper == Range::kMax) return NumericForm::AtLeast;
  return NumericForm::Between;
}

// Writes a numeric selector, whose range is proper. Integer bounds are
// rounded inward: the lower one up, the upper one down, which admits the
// same integers, and written in whole digits ([n>=1200000]), which read
// back as themselves. Each other learnt bound is written so that it reads
// back on or outside itself and short of the value it keeps out, with more
// digits than 4 where needed, and a bound read from the input as itself
// (BoundText.h). A point is written once ([i=18], not [i=18..18]):
// read back, both forms give the same interval, and the single value
// reprints as itself.
void writeNumericSelector(std::ostream& out, const Attribute& attr, const Range& range) {
  const double lower = range.getLower();
  const double upper = range.getUpper();
  const bool integer = attr.getDomain()->getType() == DOMAIN_INTEGER;
  const double low = integer ? integerBound(lower, true) : lower;
  const double high = integer ? integerBound(upper, false) : upper;
  out << "[" << attr.getName();
  switch (numericForm(lower, upper)) {
    case NumericForm::AtLeast:
      out << ">=" << (integer ? wholeNumberText(low) : lowerBoundText(out, low));
      break;
    case NumericForm::AtMost:
      out << "<=" << (integer ? wholeNumberText(high) : upperBoundText(out, high));
      break;
    case NumericForm::Between: {
      const IntervalTexts texts = integer
                                      ? IntervalTexts{wholeNumberText(low), wholeNumberText(high)}
                                      : intervalTexts(out, low, high);
      out << "=" << texts.lower;
      if (texts.upper != texts.lower) out << ".." << texts.upper;
      break;
    }
  }
}

// Appends ",<percentage>%" of a known pair when either count is positive.
void writeShare(std::ostream& out, int a, int b) {
  if (a < 0 || b < 0 || (a == 0 && b == 0)) return;
  out << "," << static_cast<long long>(a) * 100 / (static_cast<long long>(a) + b) << "%";
}

void writeCoverage(std::ostream& out, const SelectorEvaluation& e) {
  bool written = false;
  if (e.positives_ >= 0) {
    out << " : " << e.positives_;
    written = true;
  }
  if (e.negatives_ >= 0) {
    out << (written ? "," : " : ") << e.negatives_;
    written = true;
  }
  writeShare(out, e.positives_, e.negatives_);
  if (e.cumulative_positives_ >= 0) out << "," << e.cumulative_positives_;
  if (e.cumulative_negatives_ >= 0) out << "," << e.cumulative_negatives_;
  writeShare(out, e.cumulative_positives_, e.cumulative_negatives_);
}

}  // namespace

bool Complex::printSelector(std::ostream& out, const Attribute* attr, bool withCoverage,
                            bool discretizedAsNames) const {
  SelectorPositions::const_iterator pos;
  if (!findEntry(attr, pos) || isEmpty()) return false;
  const SelectorPosition& p = pos->second;
  // Every numeric position sets the precision, written or not: the figures
  // printed after a complex take it.
  if (p.isContinuous) out.precision(4);
  // The one test of whether a selector is written, the one hasAnySelector
  // makes for the whole complex.
  if (!hasSelectorAt(pos)) return false;
  if (p.isContinuous) {
    writeNumericSelector(out, *pos->first, ranges_[p.rangeIndex]);
  } else {
    const unsigned admitted = countValueBits(bits_, p);
    out << "[" << pos->first->getName();
    writeDiscreteValues(out, *pos->first->getDomain(), bits_, p, admitted, discretizedAsNames);
  }
  if (withCoverage) {
    const auto evaluation = selector_evaluations_.find(attr);
    if (evaluation != selector_evaluations_.end()) writeCoverage(out, evaluation->second);
  }
  out << "]";
  return true;
}

void Complex::printSelectors(std::ostream& out, const std::string& separator,
                             const KyRun* run) const {
  for (const auto& entry : *selector_positions_) {
    const bool written = run == nullptr ? printSelector(out, entry.first, true, false)
                                        : printSelectorStatistics(out, *run, entry.first, false);
    if (written) out << separator;
  }
}

namespace {

const std::string& orBlank(const std::string& separator) {
  static const std::string kBlank(" ");
  return separator.empty() ? kBlank : separator;
}

}  // namespace

void Complex::print(std::ostream& out, const std::string& separator) const {
  if (selector_positions_ == nullptr || isEmpty()) return;
  printSelectors(out, orBlank(separator), nullptr);
}

void Complex::print(std::ostream& out, const KyRun& run, const std::string& separator) const {
  if (selector_positions_ == nullptr || isEmpty()) return;
  printSelectors(out, orBlank(separator), &run);
}

void ComplexException::printWith(std::ostream& out, const std::string& separator,
                                 const KyRun* run) const {
  if (selector_positions_ == nullptr || isEmpty()) return;
  const std::string& sep = orBlank(separator);
  out << "|_" << sep;
  printSelectors(out, sep, run);
  if (p_ >= 0) out << ": p=" << p_;
  if (n_ >= 0) out << (p_ >= 0 ? ", n=" : ": n=") << n_ << sep;
}

void ComplexException::print(std::ostream& out, const std::string& separator) const {
  printWith(out, separator, nullptr);
}

void ComplexException::print(std::ostream& out, const KyRun& run,
                             const std::string& separator) const {
  printWith(out, separator, &run);
}
