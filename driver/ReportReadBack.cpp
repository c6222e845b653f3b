#include "driver/ReportReadBack.h"

#include "input/NameReadBack.h"
#include "input/ProblemStore.h"
#include "representation/EchoedText.h"

const std::string* firstNameNotReadBack(const KyRuns& runs) {
  for (const auto& entry : domains) {
    const Domain& domain = entry.second;
    if (!readsAsName(domain.getName())) return &domain.getName();
    for (const std::string& value : domain.getValueNames()) {
      if (!readsAsValue(value)) return &value;
    }
  }
  for (const auto& entry : selectorPositions) {
    if (!readsAsName(entry.first->getName())) return &entry.first->getName();
  }
  for (const auto& entry : runs) {
    if (!readsAsName(entry.first)) return &entry.first;
  }
  return nullptr;
}

void warnNameNotReadBack(std::ostream& err, const KyRuns& runs) {
  const std::string* name = firstNameNotReadBack(runs);
  if (name == nullptr) return;
  err << "Warning: the report does not read back: the input language cannot restate the name '"
      << echoedText(*name) << "'" << '\n';
}
