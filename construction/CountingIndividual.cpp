/*
 * Builds the private two-attribute layout that counting individuals are Events over, setting each
 * domain's size before either attribute is added.
 */
#include "construction/CountingIndividual.h"

CountingIndividualLayout::CountingIndividualLayout(unsigned memberCount, unsigned valueCount)
    : member_count_(memberCount),
      value_count_(valueCount),
      members_domain_(DOMAIN_NOMINAL, "Attributes_domain"),
      values_domain_(DOMAIN_NOMINAL, "Values_domain"),
      members_(&members_domain_, "Attributes", 1, 0.5),
      values_(&values_domain_, "Values", 1, 0.5) {
  members_domain_.setSize(memberCount);
  values_domain_.setSize(valueCount);
  // "Attributes" is added first so its block comes first, which memberBit and valueBit rely on.
  positions_.add(&members_);
  positions_.add(&values_);
}
