// Rule ids: every rule made takes the next number of one process-wide
// counter, the final numbering, which the output shows.
//
// When parts of the program run on several threads in an order other than
// the sequential one (runs covered on worker threads while the next ones are
// prepared), the final numbering must still be the sequential program's. So
// the parts are given their sequential order up front (openRuleIdPart, in
// that order), and a thread working on a part (enterRuleIdPart) numbers its
// rules finally when every part before it has ended, and otherwise from 0
// in a series of its own. When a part ends (leaveRuleIdPart) after all
// parts before it, the parts that ended are placed in the final numbering
// one after another; renumberRule then gives a rule made in a series its
// final id. Rules are never compared by id, only shown, so a rule need only
// be renumbered before it is printed or copied into a kept result.
//
// The parts of the numbering go to one thread at a time: a thread numbers
// finally only while it works on the first open part, or while no part is
// open.
#ifndef KYRN_REPRESENTATION_RULEIDS_H_
#define KYRN_REPRESENTATION_RULEIDS_H_

#include <cstdint>

// A rule's id: a number in a series; series 0 is the final numbering.
struct RuleId {
  unsigned number;
  unsigned series;
};

// The next id of the calling thread's numbering.
RuleId nextRuleId();

// A place in the sequential order, handed out in that order.
typedef uint64_t RuleIdPart;

// Appends a part to the sequential order of the parts not yet numbered.
RuleIdPart openRuleIdPart();
// The calling thread numbers its rules in `part` (open, not entered
// before), finally when every part before it has been placed, else in a
// new series. True when it numbers finally. When memory runs out it throws
// std::bad_alloc and changes nothing.
bool enterRuleIdPart(RuleIdPart part);
// The part the calling thread works on ends; the thread numbers finally
// again (it must make no rule while a part it does not work on is open).
void leaveRuleIdPart();
// True while the calling thread works on a part.
bool inRuleIdPart();

// The final id of an id numbered in a series whose part has been placed;
// a final id is returned as it is.
RuleId finalRuleId(RuleId id);

#endif  // KYRN_REPRESENTATION_RULEIDS_H_
