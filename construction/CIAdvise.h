// Polynomial advice between two attributes: each request asks for the first
// attribute as a polynomial in the second, fitted through consecutive
// positive events of a run. Every fit builds and prints its interpolation
// system and hands it to the linear-system solver, which is disabled and
// ends the program: an advice that reaches a fit is the last thing the
// program does.
#ifndef KYRN_CONSTRUCTION_CIADVISE_H_
#define KYRN_CONSTRUCTION_CIADVISE_H_

#include <list>
#include <ostream>
#include <string>

#include "construction/CI.h"

class Attribute;
class EventSet;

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

  // Advice works at the run level only: the group level keeps the refusing
  // default.
  using CIMethod::createAttributes;

  // The advice run, on standard output: "IN ADVICE"; then per request, a
  // "Comparing <attribute> with <x> <y>" line for every layout attribute
  // visited until both named attributes are found (names compared without
  // regard to case), "TRIALS t" and "POWER p". A request whose names are not
  // both found gives false at once. Unless t is 0, a request is refused with
  // a "# -- CI: advise x y refused: ..." line and false when the run has
  // fewer than p + 1 positive events, p is negative, or x or y holds no
  // numeric value (not continuous, integer or discretized). Otherwise its
  // first fit takes p + 1 consecutive positive events from
  // randomBelow(P - p - 1) (no draw when that is 0), prints A (A[i][j] =
  // y_i^j) and b (b[i] = x_i) and ends the program in the solver. When no
  // fit ran, an expression method without definitions is added to the
  // run's own CI and the result is true. The negative events are not read.
  bool createAttributes(SelectorPositions* positions, KyRun& run, EventSet& positives,
                        EventSet& negatives) override;
  // A heap copy holding a copy of the requests.
  CIMethod* clone() const override;
  // Advice creates nothing to print: both write nothing.
  void printDomains(std::ostream& out) const override;
  void printAttributes(std::ostream& out) const override;

  const std::list<CIAdviseElement>& getElements() const { return elements_; }

 private:
  // The reason the request cannot run its fits on `positives`, or "".
  static std::string refusal(const CIAdviseElement& element, const Attribute& x,
                             const Attribute& y, const EventSet& positives);
  // Builds and prints the system of one fit and hands it to the solver,
  // which ends the program.
  [[noreturn]] static void fit(const CIAdviseElement& element, const Attribute& x,
                               const Attribute& y, const EventSet& positives);

  std::list<CIAdviseElement> elements_;
};

#endif  // KYRN_CONSTRUCTION_CIADVISE_H_
