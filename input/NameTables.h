// The two insertions into the problem store's name tables. Both refuse a
// name that is already stored.
#ifndef KYRN_INPUT_NAMETABLES_H_
#define KYRN_INPUT_NAMETABLES_H_

#include <string>

#include "representation/Attribute.h"
#include "representation/Domain.h"

// Stores a copy of domain in `domains` under name and returns the stored
// entry, whose address stays valid for the whole run. A name that is already
// there (compared exactly, letter case included) ends the input through
// yyerror with the name followed by " domain was already defined"; nothing
// is stored then. The caller keeps its own domain.
Domain* addDomain(const Domain& domain, const std::string& name);

// The same for `attributes`, with " attribute was already defined". The
// stored copy keeps the creation id of the given attribute, so it sorts
// where the given one would.
Attribute* addAttribute(const Attribute& attribute, const std::string& name);

#endif  // KYRN_INPUT_NAMETABLES_H_
