/*
 * Builds the expression-defined attribute and prints it followed by its defining element list
 * after a marker.
 */
#include "construction/AttributeCIBasic.h"

AttributeCIBasic::AttributeCIBasic(Domain* domain, const std::string& name, int cost,
                                   double epsilon)
    : Attribute(domain, name, cost, epsilon) {}

void AttributeCIBasic::print(std::ostream& out) const {
  Attribute::print(out);
  out << " # " << elements_;
}
