#include "driver/ReportReadBack.h"

#include <vector>

#include "driver/fileopen.h"
#include "input/NameReadBack.h"
#include "input/ProblemStore.h"
#include "representation/EchoedText.h"

namespace {

// The name of a file read at which the braces of the Description block go
// wrong, or null when they pair. The block writes the names one after the
// other, and its other text holds no brace, so a brace may pair with one
// of another name: the first `}` that would close the block gives its
// name, else the first `{` that no later `}` closes, which would leave the
// block open.
const std::string* fileNameUnpairingBraces() {
  std::vector<const std::string*> opened;  // the name of each `{` still open
  for (const std::string* name : {&definitionFileName, &eventsFileName, &testingEventsFileName}) {
    for (const char c : *name) {
      if (c == '{') opened.push_back(name);
      if (c != '}') continue;
      if (opened.empty()) return name;
      opened.pop_back();
    }
  }
  return opened.empty() ? nullptr : opened.front();
}

// Whether `domain` holds values one by one and has only one, which the
// input language refuses (it asks two at least). A C4.5 column that never
// varies gives such a domain; none has no value, as every reader refuses
// an attribute without values.
bool holdsOneValue(const Domain& domain) {
  const unsigned char type = domain.getType();
  return type != DOMAIN_CONTINUOUS && type != DOMAIN_INTEGER && domain.getSize() == 1;
}

ReadBackFault nameFault(const std::string& name) { return {"the name", &name, ""}; }

}  // namespace

ReadBackFault firstReadBackFault(const KyRuns& runs) {
  if (const std::string* file = fileNameUnpairingBraces()) return {"the file name", file, ""};
  for (const auto& entry : domains) {
    const Domain& domain = entry.second;
    if (!readsAsName(domain.getName())) return nameFault(domain.getName());
    for (const std::string& value : domain.getValueNames()) {
      if (!readsAsValue(value)) return nameFault(value);
    }
    if (holdsOneValue(domain)) return {"the domain", &domain.getName(), " of one value"};
  }
  for (const auto& entry : selectorPositions) {
    if (!readsAsName(entry.first->getName())) return nameFault(entry.first->getName());
  }
  for (const auto& entry : runs) {
    if (!readsAsName(entry.first)) return nameFault(entry.first);
  }
  return {};
}

void warnNotReadBack(std::ostream& err, const KyRuns& runs) {
  const ReadBackFault fault = firstReadBackFault(runs);
  if (fault.text == nullptr) return;
  err << "Warning: the report does not read back: the input language cannot restate "
      << fault.what << " '" << echoedText(*fault.text) << "'" << fault.reason << '\n';
}
