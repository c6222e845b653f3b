// Automatic counting attributes: one counting attribute per value of every
// discrete domain that two or more attributes share.
#ifndef KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEAUTO_H_
#define KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEAUTO_H_

#include "construction/CICountingAttribute.h"

class CICountingAttributeAuto : public CICountingAttribute {
 public:
  // No settings.
  CICountingAttributeAuto() = default;
  ~CICountingAttributeAuto() override = default;

  // A heap copy.
  CIMethod* clone() const override;
};

#endif  // KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEAUTO_H_
