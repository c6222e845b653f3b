// Discretization of the continuous attributes the input asks for: each is
// replaced, in the problem's layout and in every event, by an attribute of
// the same name over a discretized domain built from its ChiMerge cut
// points.
//
//   DiscretizationProblem problem{domains, attributes, layout, events,
//                                 tevents, runs, requests, {}};
//   std::vector<DiscretizedAttribute> replaced =
//       discretizeContinuousAttributes(problem, std::cout);
//
// It runs once, after the problem is read and before events are split,
// subsampled or folded and before any learning.
#ifndef KYRN_PREPARATION_CONTINUOUSDISCRETIZATION_H_
#define KYRN_PREPARATION_CONTINUOUSDISCRETIZATION_H_

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "representation/Attribute.h"
#include "representation/Domain.h"
#include "representation/EventSet.h"
#include "representation/RuleSet.h"
#include "representation/SelectorPositions.h"

// The problem tables discretization reads and changes.
struct DiscretizationProblem {
  std::map<std::string, Domain>& domains;        // by name; the new domains join
  std::map<std::string, Attribute>& attributes;  // by name; the new attributes join
  SelectorPositions& layout;  // the problem's layout; events and complexes point to it
  EventSet& events;           // training events: the cut points come from them
  EventSet& tevents;          // testing events
  KyRuns& runs;               // the classes, and complexes and attribute sets to follow
  const std::map<std::string, int>& requests;  // attribute name -> intervals (>= 2)
  // Further rule sets on the problem's layout that must follow it (the
  // tests' ignore_events rules).
  std::vector<RuleSet*> otherRules;
};

// A continuous attribute and the discretized attribute that replaced it.
struct DiscretizedAttribute {
  Attribute* continuous;
  Attribute* discretized;
};

// For every entry of `attributes`, in key order, whose domain is continuous
// and whose key has a request, runs ChiMerge (DiscretizationChiMerge) on the
// training events with the classes of `runs` and the requested number of
// intervals, and writes one line to `out`: the key, " : ", then every cut
// point in default notation (six significant digits) followed by ", ".
//
// With at least two cut points, and when neither `domains` nor `attributes`
// holds the name "<attribute name>_Discretized" yet, the attribute is
// discretized:
//   - the domain "<name>_Discretized" (ranges form: interval i holds
//     [c(i), c(i+1)), the last one its upper cut point too) and the
//     attribute of key "<name>_Discretized", named <name>, with the cost
//     and epsilon of the continuous one, join the tables and the layout
//     (a new block after all others, in key order of the requests);
//   - every training and testing event gets the new attribute's value from
//     its continuous value: the interval holding it (values beyond the cut
//     points go to the nearer outer interval); "?", "N/A" and "*" stay what
//     they are;
//   - the continuous attribute leaves the layout; nothing is renumbered and
//     both counts stay, so the events keep their old value in its place;
//   - every run's and the group's ignore and output attribute sets name the
//     new attribute instead of the continuous one.
// Otherwise the attribute stays continuous and nothing changes for it.
//
// When some attribute was discretized, the events and every non-empty
// complex laid out on the problem's layout are laid out on the new layout:
//   - the runs' consequents and models and the rules (exception parts
//     included) of their covers, input hypotheses, ignore_events, removed
//     rules and alternative covers, and of `otherRules`, have each
//     condition on a discretized continuous attribute carried over to its
//     discretized attribute (discretizeCondition: the intervals that hold
//     some value of the condition's range), and that continuous attribute
//     freed.
// The continuous attributes and their domains stay in the tables.
//
// Returns the discretized attributes in key order; empty when nothing
// changed.
std::vector<DiscretizedAttribute> discretizeContinuousAttributes(DiscretizationProblem& problem,
                                                                 std::ostream& out);

#endif  // KYRN_PREPARATION_CONTINUOUSDISCRETIZATION_H_
