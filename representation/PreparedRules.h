// Rules prepared for testing many events against them, as the choice of a
// minimal cover and the filling of unknown values from learnt covers do:
// each rule's complex is prepared once (PreparedCoverage), its exception
// part is tested as given. The answers are exactly those of
// Event::isCoveredByRule and Event::isCoveredByAnyRule.
//
//   PreparedRules prepared;
//   prepared.assign(cover);                 // reuses its storage
//   for (const Event& e : events) if (prepared.coversAny(e, false, false)) ...
//
// The rules must outlive the tests and stay unchanged meanwhile.
#ifndef KYRN_REPRESENTATION_PREPAREDRULES_H_
#define KYRN_REPRESENTATION_PREPAREDRULES_H_

#include <cstddef>
#include <memory>
#include <vector>

#include "representation/Event.h"
#include "representation/PreparedCoverage.h"
#include "representation/RuleSet.h"

class PreparedRules {
 public:
  // Prepares the rules of `rules`, in order.
  void assign(const RuleSet& rules);
  // Prepares the rules `rules` points to, in order.
  void assign(const std::vector<const Rule*>& rules);

  size_t size() const { return rules_.size(); }

  // Event::isCoveredByRule(rule i, unknownCovered, irrelevantCovered).
  bool covers(size_t i, const Event& event, bool unknownCovered, bool irrelevantCovered) const {
    if (!coverages_[i]->covers(event, unknownCovered, irrelevantCovered)) return false;
    const BasicComplex& exception = rules_[i]->getException();
    return exception.isEmpty() || !event.Event::isCoveredBy(exception, unknownCovered,
                                                            irrelevantCovered);
  }
  // Event::isCoveredByAnyRule over the rules, in order.
  bool coversAny(const Event& event, bool unknownCovered, bool irrelevantCovered) const {
    for (size_t i = 0; i < rules_.size(); ++i) {
      if (covers(i, event, unknownCovered, irrelevantCovered)) return true;
    }
    return false;
  }

 private:
  void add(const Rule& rule);

  std::vector<const Rule*> rules_;
  std::vector<std::unique_ptr<PreparedCoverage>> coverages_;  // one per rule, kept for reuse
};

#endif  // KYRN_REPRESENTATION_PREPAREDRULES_H_
