#include "input/NameTables.h"

#include <map>

#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "representation/EchoedText.h"

namespace {

// Inserts a default-constructed entry under name and assigns value to it (so
// the entry is a member-wise copy); a present name is an input error.
template <typename Value>
Value* addUnique(std::map<std::string, Value>& table, const Value& value, const std::string& name,
                 const char* duplicateText) {
  auto inserted = table.emplace(name, Value());
  if (!inserted.second) yyerror(echoedText(name) + duplicateText);
  inserted.first->second = value;
  return &inserted.first->second;
}

}  // namespace

Domain* addDomain(const Domain& domain, const std::string& name) {
  return addUnique(domains, domain, name, " domain was already defined");
}

Attribute* addAttribute(const Attribute& attribute, const std::string& name) {
  return addUnique(attributes, attribute, name, " attribute was already defined");
}
