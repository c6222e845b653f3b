// A discrete domain that counting attributes may count, told by names
// alone. Which counting attributes a place's construction may make follows
// from these before any attribute is made, so definitions can be checked
// against them as they are read.
#ifndef KYRN_CONSTRUCTION_COUNTABLEDOMAIN_H_
#define KYRN_CONSTRUCTION_COUNTABLEDOMAIN_H_

#include <cstddef>
#include <string>
#include <vector>

struct CountableDomain {
  std::string name;                 // the domain's name
  std::vector<std::string> values;  // its value names, in value order
  std::size_t members;              // how many attributes share it (two or more)
};

typedef std::vector<CountableDomain> CountableDomains;

#endif  // KYRN_CONSTRUCTION_COUNTABLEDOMAIN_H_
