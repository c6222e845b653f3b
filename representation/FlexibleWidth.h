// The width that flexible matching measures an event value outside a
// numeric condition against.
#ifndef KYRN_REPRESENTATION_FLEXIBLEWIDTH_H_
#define KYRN_REPRESENTATION_FLEXIBLEWIDTH_H_

#include "representation/Domain.h"
#include "representation/Range.h"

// The width of `condition`, a proper range on an attribute of `domain`.
// An open side (the largest double: a learnt one-sided condition holds one,
// and so does a ">=" or "<=" read back) counts up to the domain's bound; a
// closed side counts as it is, beyond the bounds too. So [x<=30] on a
// domain 0, 100 is 30 wide and [x=15..35] on a domain 0, 10 is 20 wide.
//
// Where counting an open side up to the bound leaves no width (the
// condition starts at the bound or lies wholly beyond it, as [x>=20] on a
// domain 0, 10), the width is that of the declared domain: the bounds then
// say how far values spread, where an open width would rate every value
// outside alike and a width of zero none. Without declared bounds an open
// side reaches the largest double and the width is as large as numbers go;
// so too for a domain declared as a single point. A closed condition keeps
// its own width: 0 for a single point.
//
// Half the width is returned (as halfDifference takes it): the whole width
// overflows where it passes the largest double, as from a bound near one
// end of the number line to the other end.
double flexibleHalfWidth(const Range& condition, const Domain& domain);

#endif  // KYRN_REPRESENTATION_FLEXIBLEWIDTH_H_
