// Attribute quality measures for attribute selection: how well one
// attribute tells the classes apart. Measures hold no state; callers create
// one per use and may delete it through a base pointer.
#ifndef KYRN_PREPARATION_ATTRIBUTEDISCRPOWER_H_
#define KYRN_PREPARATION_ATTRIBUTEDISCRPOWER_H_

class Attribute;
class EventSet;
class KyRun;
class KyRuns;

// The neutral measure: every attribute rates 1.0. Larger ratings mean a
// more useful attribute.
class AttributeDiscrPower {
 public:
  AttributeDiscrPower() = default;
  virtual ~AttributeDiscrPower() = default;

  // The attribute's power to tell all classes (runs) of the group apart.
  virtual double evaluate(Attribute* attr, EventSet& events, KyRuns& runs);
  // Its power to tell the run's class from all other events.
  virtual double evaluateForRun(Attribute* attr, EventSet& events, KyRun& run);
};

#endif  // KYRN_PREPARATION_ATTRIBUTEDISCRPOWER_H_
