// The gain-ratio measure: the information an attribute's value gives about
// the class, relative to the information of its own value distribution.
#ifndef KYRN_PREPARATION_ATTRIBUTEDISCRPOWERGAINRATIO_H_
#define KYRN_PREPARATION_ATTRIBUTEDISCRPOWERGAINRATIO_H_

#include "preparation/AttributeDiscrPower.h"

class AttributeDiscrPowerGainRatio : public AttributeDiscrPower {
 public:
  // (HC - HCA) / HA over the runs' classes: HC the class information, HCA
  // the class information within the values, HA the split information, all
  // taken against T, the weight of every event (those in no class or
  // counted for no value included). An event is counted for a value as by
  // ValueTextRule::NumberWhenDiscretized; "?" and "N/A" count for none. 0.0
  // when HA or T is 0 (no event counted for any value, a constant
  // attribute): such an attribute tells no class apart. 1.0 for a
  // continuous or integer attribute and for an empty event set.
  double evaluate(Attribute* attr, EventSet& events, KyRuns& runs) override;
  // evaluate over two classes: the run's own (under its name) and its
  // negation (under its name + "_neg"), whose consequent inverts the value
  // bits of every discrete selector of the run's consequent (the unknown
  // bit kept; numeric selectors kept as they are).
  double evaluateForRun(Attribute* attr, EventSet& events, KyRun& run) override;
};

#endif  // KYRN_PREPARATION_ATTRIBUTEDISCRPOWERGAINRATIO_H_
