#include "preparation/ContinuousDiscretization.h"

#include <sstream>
#include <utility>

#include "preparation/DiscretizationChiMerge.h"
#include "preparation/DiscretizedCondition.h"

namespace {

const char kDiscretizedSuffix[] = "_Discretized";

// A continuous attribute with a request, and the number of intervals asked.
struct Request {
  const std::string* key;
  Attribute* attribute;
  int intervals;
};

// The continuous entries of `attributes` that have a request, in key order.
std::vector<Request> findRequests(const DiscretizationProblem& problem) {
  std::vector<Request> found;
  for (auto& entry : problem.attributes) {
    const Domain* domain = entry.second.getDomain();
    if (domain == nullptr || domain->getType() != DOMAIN_CONTINUOUS) continue;
    const auto request = problem.requests.find(entry.first);
    if (request == problem.requests.end()) continue;
    found.push_back({&entry.first, &entry.second, request->second});
  }
  return found;
}

// "<key> : " and every cut point in default notation followed by ", ".
void printCutPoints(std::ostream& out, const std::string& key, const std::vector<double>& cuts) {
  out << key << " : ";
  for (double cut : cuts) {
    // Six significant digits, whatever format earlier output left on `out`.
    std::ostringstream text;
    text << cut;
    out << text.str() << ", ";
  }
  out << std::endl;
}

// Stores the domain and attribute that replace `continuous` and returns the
// attribute; null, storing nothing, when either name is taken already.
Attribute* storeDiscretized(DiscretizationProblem& problem, const Attribute& continuous,
                            const std::vector<double>& cuts) {
  const std::string name = continuous.getName() + kDiscretizedSuffix;
  if (problem.domains.count(name) != 0 || problem.attributes.count(name) != 0) return nullptr;
  Domain* domain = &problem.domains.emplace(name, Domain(name, cuts, 0)).first->second;
  const Attribute discretized(domain, continuous.getName(), continuous.getCost(),
                              continuous.getEpsilon());
  return &problem.attributes.emplace(name, discretized).first->second;
}

// Gives the event, laid out on a layout holding both attributes of every
// pair, the discretized value of each continuous one.
void convertEvent(Event& event, const std::vector<DiscretizedAttribute>& replaced) {
  for (const DiscretizedAttribute& pair : replaced) {
    if (event.isUnknown(pair.continuous)) {
      event.setUnknown(pair.discretized);
    } else if (event.isIrrelevant(pair.continuous)) {
      event.setIrrelevant(pair.discretized);
    } else if (!event.isNotApplicable(pair.continuous)) {
      double value;
      if (event.getValue(pair.continuous, value)) event.setValue(pair.discretized, value);
    }
    // "N/A" stays: the new block holds no bit.
  }
}

// Resizes a complex with content that points to `from` to the counts of
// `to` and points it there: the positions it had keep their conditions, the
// added blocks come out unconstrained. A complex without layout stays so.
// True when the complex moved.
bool relay(BasicComplex& complex, const SelectorPositions* from, SelectorPositions* to) {
  if (complex.isEmpty() || complex.getSelectorPositions() != from) return false;
  complex.setSelectorPositions(to);
  return true;
}

// Calls `visit` on every complex of the rule set, exception parts included.
template <typename Visit>
void forEachComplex(RuleSet& rules, const Visit& visit) {
  for (Rule& rule : rules) {
    visit(rule.getComplex());
    if (rule.hasException()) visit(rule.getException());
  }
}

// Calls `visit` on every complex of the problem that the input may have
// written conditions into: the runs' consequents and models, input
// hypotheses, ignore_events rules and rule sets read as learnt (covers,
// removed rules, alternative covers), and `otherRules`.
template <typename Visit>
void forEachRuleComplex(DiscretizationProblem& problem, const Visit& visit) {
  for (auto& entry : problem.runs) {
    KyRun& run = entry.second;
    visit(run.consequent_);
    visit(run.model_);
    forEachComplex(run.cover_, visit);
    forEachComplex(run.input_hypotheses_, visit);
    forEachComplex(run.ignore_events_, visit);
    forEachComplex(run.removed_rules_, visit);
    for (RuleSet& alternative : run.alternative_covers_) forEachComplex(alternative, visit);
  }
  for (RuleSet* rules : problem.otherRules) forEachComplex(*rules, visit);
}

// The set names the discretized attribute where it named the continuous one.
void replaceInSet(AttributeSet& set, const std::vector<DiscretizedAttribute>& replaced) {
  for (const DiscretizedAttribute& pair : replaced) {
    if (set.erase(pair.continuous) != 0) set.insert(pair.discretized);
  }
}

}  // namespace

std::vector<DiscretizedAttribute> discretizeContinuousAttributes(DiscretizationProblem& problem,
                                                                 std::ostream& out) {
  // The requests are collected before any attribute joins the table.
  const std::vector<Request> requests = findRequests(problem);
  SelectorPositions working = problem.layout;
  std::vector<DiscretizedAttribute> replaced;
  for (const Request& request : requests) {
    const DiscretizationChiMerge chimerge(request.attribute, problem.events, problem.runs,
                                          request.intervals);
    const std::vector<double>& cuts = chimerge.getCutPoints();
    printCutPoints(out, *request.key, cuts);
    // One cut point makes no interval, none no domain: the attribute stays
    // continuous.
    if (cuts.size() < 2) continue;
    Attribute* discretized = storeDiscretized(problem, *request.attribute, cuts);
    if (discretized == nullptr) continue;
    working.add(discretized);
    replaced.push_back({request.attribute, discretized});
  }
  if (replaced.empty()) return replaced;

  // The events and the rules are converted on the working layout, which
  // holds the continuous and the discretized attributes.
  for (EventSet* events : {&problem.events, &problem.tevents}) {
    for (Event& event : *events) {
      event.setSelectorPositions(&working);
      convertEvent(event, replaced);
    }
  }
  forEachRuleComplex(problem, [&](Complex& complex) {
    if (!relay(complex, &problem.layout, &working)) return;
    for (const DiscretizedAttribute& pair : replaced) {
      discretizeCondition(complex, pair.continuous, pair.discretized);
    }
  });

  // The continuous attributes leave; every other position and both counts
  // stay.
  SelectorPositions* layout = &problem.layout;
  *layout = working;
  for (const DiscretizedAttribute& pair : replaced) layout->erase(pair.continuous);

  for (EventSet* events : {&problem.events, &problem.tevents}) {
    for (Event& event : *events) event.setSelectorPositions(layout);
  }
  forEachRuleComplex(problem, [&](Complex& complex) { relay(complex, &working, layout); });

  replaceInSet(problem.runs.ignore_attributes_, replaced);
  replaceInSet(problem.runs.output_attributes_, replaced);
  for (auto& entry : problem.runs) {
    replaceInSet(entry.second.ignore_attributes_, replaced);
    replaceInSet(entry.second.output_attributes_, replaced);
  }
  return replaced;
}
