#include "construction/CICountingAttributeAuto.h"

#include <string>

#include "construction/CountableGroups.h"
#include "learner/KyRun.h"
#include "representation/BitVector.h"
#include "representation/EventSet.h"

bool CICountingAttributeAuto::createAttributes(SelectorPositions* positions, KyRuns& runs,
                                               EventSet&) {
  if (positions == nullptr) return true;
  for (const AttributeGroup& group : countableGroups(*positions, runs.output_attributes_)) {
    const Domain& shared = *group.domain;
    const std::string prefix = "Count_" + shared.getName();
    Domain counts(DOMAIN_LINEAR, prefix);
    counts.setSize(static_cast<unsigned>(group.members.size()) + 1);
    Domain* countDomain = appendDomain(counts);

    const unsigned size = shared.getSize();
    for (unsigned v = 0; v < size; ++v) {
      BitVector values(size);
      values.putBit(v, true);
      AttributeCounting counting(countDomain, prefix + "_Eq_" + shared.getValueName(v), 1, 0.5);
      counting.setCost(1);
      counting.getValueSet() = values;
      for (const auto& member : group.members) {
        counting.getCountedAttributes().push_back(member->first);
      }
      appendAttribute(counting);
    }
  }
  return true;
}

bool CICountingAttributeAuto::createAttributes(SelectorPositions* positions, KyRun& run,
                                               EventSet&, EventSet&) {
  // Only the exclusion of the run's output attributes goes into the call.
  KyRuns group;
  group.output_attributes_ = run.output_attributes_;
  EventSet noEvents;
  return createAttributes(positions, group, noEvents);
}

CIMethod* CICountingAttributeAuto::clone() const { return new CICountingAttributeAuto(*this); }

bool CICountingAttributeAuto::mayCreateCounting(const std::string& name) const {
  return hasCountingForm(name, "_Eq_");
}
