// The operator-combination search: arithmetic combinations of the numeric
// attributes, scored by attribute quality, become new expression-defined
// attributes between the iterations of the learn, test and construct loop.
// This part holds the settings the input gives it.
#ifndef KYRN_CONSTRUCTION_CIDCI_H_
#define KYRN_CONSTRUCTION_CIDCI_H_

#include <cstdint>
#include <list>
#include <string>

#include "construction/CIAdvanced.h"

class CIdci : public CIAdvanced {
 public:
  // The loop's defaults, attribute threshold 0.5, maximal cost 15, attribute
  // counter 0 and no enabled function.
  CIdci();
  ~CIdci() override = default;

  // A heap copy of every member.
  CIMethod* clone() const override;

  // A combination is kept only when it scores above this.
  double getAttributeThreshold() const { return attribute_threshold_; }
  void setAttributeThreshold(double threshold) { attribute_threshold_ = threshold; }
  int32_t getMaxcost() const { return maxcost_; }
  void setMaxcost(int32_t maxcost) { maxcost_ = maxcost; }
  // Number in the name of the next attribute made.
  int32_t getAttributeCounter() const { return attribute_counter_; }
  const std::list<std::string>& getFunctions() const { return functions_; }
  // Empties the enabled functions; true.
  bool clearFunctions();

 private:
  double attribute_threshold_;
  int32_t maxcost_;
  int32_t attribute_counter_;
  std::list<std::string> functions_;
};

#endif  // KYRN_CONSTRUCTION_CIDCI_H_
