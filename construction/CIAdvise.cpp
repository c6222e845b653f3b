/*
 * Fits one attribute as a polynomial in another from consecutive positive events of a run. The
 * run-level createAttributes finds both named attributes in the layout and checks for enough
 * positive numeric data. It then builds an interpolation system with one row per event and hands
 * it to LinSys. fit is declared never to return, so the first request that reaches it is the last
 * one handled.
 */
#include "construction/CIAdvise.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>

#include "construction/CIBasic.h"
#include "construction/LinSys.h"
#include "learner/KyRun.h"
#include "representation/Attribute.h"
#include "representation/CompareNoCase.h"
#include "representation/Domain.h"
#include "representation/EventSet.h"
#include "representation/Random.h"
#include "representation/SelectorPositions.h"

namespace {

// Whether events hold a number for the attribute.
bool isNumeric(const Attribute& attribute) {
  // Unlike the expression method's test, discretized continuous domains count as numeric here.
  switch (attribute.getDomain()->getType()) {
    case DOMAIN_DISCRETIZED_CONTINUOUS:
    case DOMAIN_CONTINUOUS:
    case DOMAIN_INTEGER:
      return true;
    default:
      return false;
  }
}

// Walks the layout for the two attributes the request names, writing one
// "Comparing " line per attribute visited, until both are found.
void findAttributes(const SelectorPositions* positions, const CIAdviseElement& element,
                    Attribute*& x, Attribute*& y) {
  x = nullptr;
  y = nullptr;
  if (positions == nullptr) return;
  for (const auto& entry : *positions) {
    Attribute* attribute = entry.first;
    std::cout << "Comparing " << attribute->getName() << " with " << element.attribute1_ << " "
              << element.attribute2_ << std::endl;
    // A name matching the first request name is taken as x even if it also matches the second, so
    // y is sought only among other attributes.
    if (compareNoCase(attribute->getName(), element.attribute1_) == 0) {
      x = attribute;
    } else if (compareNoCase(attribute->getName(), element.attribute2_) == 0) {
      y = attribute;
    }
    if (x != nullptr && y != nullptr) return;
  }
}

}  // namespace

CIAdvise::CIAdvise(const std::list<CIAdviseElement>& elements) : elements_(elements) {}

bool CIAdvise::createAttributes(SelectorPositions* positions, KyRun& run, EventSet& positives,
                                EventSet&) {
  std::cout << "IN ADVICE" << std::endl;
  for (const CIAdviseElement& element : elements_) {
    Attribute* x = nullptr;
    Attribute* y = nullptr;
    findAttributes(positions, element, x, y);
    // A missing attribute ends the whole call at once: later requests are not looked at and
    // nothing is added to the run's CI.
    if (x == nullptr || y == nullptr) return false;
    const unsigned trials = static_cast<unsigned>(element.trials_);
    std::cout << "TRIALS " << trials << std::endl;
    std::cout << "POWER " << static_cast<unsigned>(element.power_) << std::endl;
    // Zero trials skip both the checks and the fit.
    if (trials == 0) continue;
    const std::string reason = refusal(element, *x, *y, positives);
    if (!reason.empty()) {
      std::cout << "# -- CI: advise " << element.attribute1_ << " " << element.attribute2_
                << " refused: " << reason << std::endl;
      return false;
    }
    // The first fit ends the program.
    fit(element, *x, *y, positives);
  }
  // Reached only when the list is empty or every request had zero trials, since fit never returns.
  run.ci_.add(CIBasic(std::map<std::string, CIBasicElements>()));
  return true;
}

std::string CIAdvise::refusal(const CIAdviseElement& element, const Attribute& x,
                              const Attribute& y, const EventSet& positives) {
  // A fit reads power + 1 consecutive positive events.
  const int64_t points = static_cast<int64_t>(element.power_) + 1;
  if (static_cast<int64_t>(positives.size()) < points) {
    return "fewer than " + std::to_string(points) + " positive events";
  }
  if (element.power_ < 0) return "power below 0";
  if (!isNumeric(x)) return element.attribute1_ + " has no numeric value";
  if (!isNumeric(y)) return element.attribute2_ + " has no numeric value";
  return "";
}

void CIAdvise::fit(const CIAdviseElement& element, const Attribute& x, const Attribute& y,
                   const EventSet& positives) {
  const int n = element.power_ + 1;
  // The bound is P - n, so any start below it keeps rows start to start + n - 1 inside the set:
  // with 10 positives and power 2 the bound is 7, and the last row read is at most index 8.
  const unsigned start =
      randomBelow(static_cast<unsigned>(positives.size()) - static_cast<unsigned>(n));
  LinSys system(n);
  for (int i = 0; i < n; ++i) {
    const Event& event = positives[start + static_cast<unsigned>(i)];
    double xValue = 0.0;
    double yValue = 0.0;
    event.getValue(&y, yValue);
    event.getValue(&x, xValue);
    // Row i is 1, y, y^2, ... of event i and b(i) its x, so a solution holds coefficients c with x
    // = sum of c_j y^j; y = 2, n = 3 gives the row 1, 2, 4.
    for (int j = 0; j < n; ++j) system.a(i, j) = static_cast<float>(std::pow(yValue, j));
    system.b(i) = static_cast<float>(xValue);
  }
  system.printA(std::cout);
  system.printB(std::cout);
  system.solve();
}

CIMethod* CIAdvise::clone() const { return new CIAdvise(*this); }

void CIAdvise::printDomains(std::ostream&) const {}

void CIAdvise::printAttributes(std::ostream&) const {}
