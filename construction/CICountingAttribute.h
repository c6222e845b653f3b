// Counting attributes: a counting attribute's value in an event is the
// number of its counted attributes whose value lies in its counted value
// set. CICountingAttribute is the base of the two kinds that choose the
// counting attributes, CICountingAttributeAuto and CICountingAttributeGA;
// the base itself chooses nothing.
#ifndef KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTE_H_
#define KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTE_H_

#include "construction/CI.h"

class CICountingAttribute : public CIMethod {
 public:
  CICountingAttribute() = default;
  ~CICountingAttribute() override = default;

  // A heap copy.
  CIMethod* clone() const override;
};

#endif  // KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTE_H_
