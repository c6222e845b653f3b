// Automatic counting attributes: one counting attribute per value of every
// discrete domain that two or more attributes share.
#ifndef KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEAUTO_H_
#define KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEAUTO_H_

#include <string>

#include "construction/CICountingAttribute.h"

class CICountingAttributeAuto : public CICountingAttribute {
 public:
  // No settings.
  CICountingAttributeAuto() = default;
  ~CICountingAttributeAuto() override = default;

  // For every group of the layout's attributes sharing a nominal, linear,
  // structured or discretized domain D (output attributes of `runs` left
  // out; groups in the layout order of their first member): the linear
  // count domain "Count_" + D's name with the values 0 to n (n members),
  // and for every value v of D the counting attribute "Count_" + D's name +
  // "_Eq_" + v's text (cost 1, epsilon 0.5, a new creation id) counting v
  // in the members. Appends them to what earlier calls made; the layout,
  // the events and the run group stay unchanged. True.
  bool createAttributes(SelectorPositions* positions, KyRuns& runs, EventSet& events) override;
  // The same, leaving out the run's output attributes. True.
  bool createAttributes(SelectorPositions* positions, KyRun& run, EventSet& positives,
                        EventSet& negatives) override;
  // A heap copy sharing the count domains and counting attributes.
  CIMethod* clone() const override;
  // Whether `name` is that of a counting attribute it makes over
  // `countable`: "Count_", a domain's name, "_Eq_" and one of its values.
  bool mayCreateCounting(const std::string& name,
                         const CountableDomains& countable) const override;
  // For every domain of `countable` with two values or more, the count
  // domain "Count_" + its name (the counts 0 to its members), shared by
  // one counting attribute per value.
  void addCountDomains(const CountableDomains& countable, CountableDomains& made) const override;
};

#endif  // KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEAUTO_H_
