#include "driver/ReportReadBack.h"

#include "driver/fileopen.h"
#include "input/NameReadBack.h"
#include "input/ProblemStore.h"
#include "representation/EchoedText.h"

namespace {

// Whether the braces of `text` pair: read inside the Description block, it
// neither closes the block nor leaves it open.
bool bracesPair(const std::string& text) {
  int depth = 0;
  for (const char c : text) {
    if (c == '{') ++depth;
    if (c == '}' && --depth < 0) return false;
  }
  return depth == 0;
}

// Whether `domain` holds values one by one and has fewer than two of them,
// which the input language refuses.
bool tooFewValues(const Domain& domain) {
  const unsigned char type = domain.getType();
  return type != DOMAIN_CONTINUOUS && type != DOMAIN_INTEGER && domain.getSize() < 2;
}

ReadBackFault nameFault(const std::string& name) { return {"the name", &name, ""}; }

}  // namespace

ReadBackFault firstReadBackFault(const KyRuns& runs) {
  for (const std::string* file : {&definitionFileName, &eventsFileName, &testingEventsFileName}) {
    if (!bracesPair(*file)) return {"the file name", file, ""};
  }
  for (const auto& entry : domains) {
    const Domain& domain = entry.second;
    if (!readsAsName(domain.getName())) return nameFault(domain.getName());
    for (const std::string& value : domain.getValueNames()) {
      if (!readsAsValue(value)) return nameFault(value);
    }
    if (tooFewValues(domain)) {
      const char* reason = domain.getSize() == 1 ? " of one value" : " of no value";
      return {"the domain", &domain.getName(), reason};
    }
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
