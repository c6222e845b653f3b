// Polynomial advice between two attributes: each request asks for the first
// attribute as a polynomial in the second, fitted through consecutive
// positive events of a run.
#ifndef KYRN_CONSTRUCTION_CIADVISE_H_
#define KYRN_CONSTRUCTION_CIADVISE_H_

#include <list>
#include <string>

#include "construction/CI.h"

// One advice request.
struct CIAdviseElement {
  std::string attribute1_;  // the attribute to be expressed
  std::string attribute2_;  // the attribute the polynomial is taken of
  int power_ = 1;           // degree of the polynomial
  int trials_ = 2;          // number of fits
  int cost_ = 1;            // the definition's cost option
  double epsilon_ = 0.5;    // the definition's epsilon option
};

class CIAdvise : public CIMethod {
 public:
  // Holds a copy of the requests, in order.
  explicit CIAdvise(const std::list<CIAdviseElement>& elements);
  ~CIAdvise() override = default;

  // A heap copy holding a copy of the requests.
  CIMethod* clone() const override;

  const std::list<CIAdviseElement>& getElements() const { return elements_; }

 private:
  std::list<CIAdviseElement> elements_;
};

#endif  // KYRN_CONSTRUCTION_CIADVISE_H_
