#include "construction/CICountingAttributeAuto.h"

#include <cstddef>
#include <string>
#include <utility>

#include "construction/CountableGroups.h"
#include "learner/KyRun.h"
#include "representation/BitVector.h"
#include "representation/EventSet.h"

namespace {

// The count domain of the counting attributes over the domain named
// `counted` that `members` attributes share: linear, "Count_" + its name,
// the counts 0 to members.
Domain countDomain(const std::string& counted, std::size_t members) {
  Domain counts(DOMAIN_LINEAR, "Count_" + counted);
  counts.setSize(static_cast<unsigned>(members) + 1);
  return counts;
}

// The name of the counting attribute that counts `value` of the domain
// named `counted`.
std::string countingName(const std::string& counted, const std::string& value) {
  return "Count_" + counted + "_Eq_" + value;
}

}  // namespace

bool CICountingAttributeAuto::createAttributes(SelectorPositions* positions, KyRuns& runs,
                                               EventSet&) {
  if (positions == nullptr) return true;
  for (const AttributeGroup& group : countableGroups(*positions, runs.output_attributes_)) {
    const Domain& shared = *group.domain;
    Domain* counts = appendDomain(countDomain(shared.getName(), group.members.size()));

    const unsigned size = shared.getSize();
    for (unsigned v = 0; v < size; ++v) {
      BitVector values(size);
      values.putBit(v, true);
      AttributeCounting counting(counts, countingName(shared.getName(), shared.getValueName(v)), 1,
                                 0.5);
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

bool CICountingAttributeAuto::mayCreateCounting(const std::string& name,
                                                const CountableDomains& countable) const {
  for (const CountableDomain& domain : countable) {
    for (const std::string& value : domain.values) {
      if (name == countingName(domain.name, value)) return true;
    }
  }
  return false;
}

void CICountingAttributeAuto::addCountDomains(const CountableDomains& countable,
                                              CountableDomains& made) const {
  for (const CountableDomain& domain : countable) {
    // The counting attributes over one domain share its count domain.
    if (domain.values.size() < 2) continue;
    const Domain counts = countDomain(domain.name, domain.members);
    CountableDomain told{counts.getName(), {}, domain.values.size()};
    for (unsigned v = 0; v < counts.getSize(); ++v) told.values.push_back(counts.getValueName(v));
    made.push_back(std::move(told));
  }
}
