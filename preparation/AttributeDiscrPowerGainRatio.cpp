/*
 * Rates a discrete attribute by gain ratio over the classes that the runs' consequents define,
 * counting event weights. Class weights and per-value tallies give the class entropy, the
 * conditional entropy and the split information. evaluateForRun turns one run into two classes and
 * passes them to evaluate.
 */
#include "preparation/AttributeDiscrPowerGainRatio.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "learner/KyRun.h"
#include "preparation/ClassMembership.h"
#include "preparation/ValueTallies.h"

namespace {

// share * log2(share) of part / whole; 0 for an empty part.
double entropyTerm(int64_t part, int64_t whole) {
  // An empty part adds nothing, as the limit of share*log2(share) at 0.
  if (part <= 0) return 0.0;
  const double share = static_cast<double>(part) / static_cast<double>(whole);
  return share * std::log2(share);
}

}  // namespace

double AttributeDiscrPowerGainRatio::evaluate(Attribute* attr, EventSet& events, KyRuns& runs) {
  const unsigned char type = attr->getDomain()->getType();
  // Numeric attributes and empty event sets get the neutral 1.0.
  if (type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER || events.empty()) return 1.0;
  const ClassMembership classes(runConsequents(runs), events);
  const size_t classCount = classes.classCount();

  int64_t total = 0;                               // T
  std::vector<int64_t> classWeights(classCount);  // W(c)
  for (size_t e = 0; e < events.size(); ++e) {
    const int weight = events[e].getWeight();
    total += weight;
    for (size_t c = 0; c < classCount; ++c) {
      // An event in several classes adds its weight to each of them.
      if (classes.contains(e, c)) classWeights[c] += weight;
    }
  }
  // With no weight the rating is 0, and nothing below divides by a zero total.
  if (total == 0) return 0.0;

  const ValueTallies tallies(attr, events, classes, ValueTextRule::NumberWhenDiscretized);
  double classInfo = 0.0;  // HC
  for (size_t c = 0; c < classCount; ++c) classInfo -= entropyTerm(classWeights[c], total);
  double conditionalInfo = 0.0;  // HCA
  double splitInfo = 0.0;        // HA
  for (unsigned v = 0; v < tallies.valueCount(); ++v) {
    const int64_t count = tallies.total(v);
    if (count <= 0) continue;
    double within = 0.0;
    for (size_t c = 0; c < classCount; ++c) within += entropyTerm(tallies.classWeight(v, c), count);
    conditionalInfo -= static_cast<double>(count) / static_cast<double>(total) * within;
    splitInfo -= entropyTerm(count, total);
  }
  // When all weight lies on one value, splitInfo is 0: the attribute splits nothing and rates 0.
  if (splitInfo == 0.0) return 0.0;
  // E.g. classes weighing 5 and 5 (HC 1) and two pure values of weight 5 each (HCA 0, HA 1) give a
  // ratio of 1.
  return (classInfo - conditionalInfo) / splitInfo;
}

double AttributeDiscrPowerGainRatio::evaluateForRun(Attribute* attr, EventSet& events,
                                                    KyRun& run) {
  // The negative class keeps the run's consequent, with negateSelector applied to each attribute
  // it has a selector on.
  KyRun negative;
  negative.consequent_ = run.consequent_;
  if (SelectorPositions* layout = negative.consequent_.getSelectorPositions()) {
    for (const auto& entry : *layout) {
      if (negative.consequent_.hasSelector(entry.first)) {
        negative.consequent_.negateSelector(entry.first);
      }
    }
  }
  KyRuns classes;
  classes[run.name_] = run;
  classes[run.name_ + "_neg"] = negative;
  return evaluate(attr, events, classes);
}
