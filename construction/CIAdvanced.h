// The iterative learn, test and construct loop: its settings. The loop stops
// once an iteration's accuracy reaches the threshold, or after the largest
// number of iterations.
#ifndef KYRN_CONSTRUCTION_CIADVANCED_H_
#define KYRN_CONSTRUCTION_CIADVANCED_H_

#include <cstdint>

#include "construction/CI.h"

class CIAdvanced : public CIMethod {
 public:
  // Threshold 1.0, at most 0 iterations.
  CIAdvanced();
  ~CIAdvanced() override = default;

  // A heap copy with the same settings.
  CIMethod* clone() const override;

  double getThreshold() const { return threshold_; }
  void setThreshold(double threshold) { threshold_ = threshold; }
  int32_t getMaxiter() const { return maxiter_; }
  void setMaxiter(int32_t maxiter) { maxiter_ = maxiter; }

 protected:
  double threshold_;  // accuracy at which the loop stops
  int32_t maxiter_;   // largest number of iterations; 0 or less runs none
};

#endif  // KYRN_CONSTRUCTION_CIADVANCED_H_
