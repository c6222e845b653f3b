// Counting attributes chosen by a steady-state genetic search within one
// run: the settings of the search.
#ifndef KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEGA_H_
#define KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEGA_H_

#include <cstdint>

#include "construction/CICountingAttribute.h"

class CICountingAttributeGA : public CICountingAttribute {
 public:
  // Population 10, 50 generations, 5 offspring per generation, 5 counting
  // attributes kept.
  CICountingAttributeGA();
  ~CICountingAttributeGA() override = default;

  // A heap copy with the same settings.
  CIMethod* clone() const override;

  // Each stores its value as the unsigned count it sets, without a range
  // test; the input checks the numbers before.
  void setPopulationSize(int32_t size) { population_size_ = static_cast<uint32_t>(size); }
  void setGenerations(int32_t generations) { generations_ = static_cast<uint32_t>(generations); }
  void setOffspring(int32_t offspring) { offspring_ = static_cast<uint32_t>(offspring); }
  void setMaxAttributes(int32_t count) { max_attributes_ = static_cast<uint32_t>(count); }

  uint32_t getPopulationSize() const { return population_size_; }
  uint32_t getGenerations() const { return generations_; }
  uint32_t getOffspring() const { return offspring_; }
  uint32_t getMaxAttributes() const { return max_attributes_; }

 private:
  uint32_t population_size_;
  uint32_t generations_;
  uint32_t offspring_;
  uint32_t max_attributes_;
};

#endif  // KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTEGA_H_
