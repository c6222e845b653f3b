// The encoding of one candidate of the genetic search for counting
// attributes: an individual is an Event over a private layout of two
// discrete attributes, "Attributes" (one value per member of the attribute
// group) and "Values" (one value per value of the group's domain). Its
// value bits are, for nA members and nV values:
//   0 .. nA-1              member i is counted
//   nA                     unknown bit of "Attributes": no meaning
//   nA+1 .. nA+nV          value index j (bit nA+1+j) is counted
//   nA+nV+1                unknown bit of "Values": no meaning
// An individual's fitness is its significance.
#ifndef KYRN_CONSTRUCTION_COUNTINGINDIVIDUAL_H_
#define KYRN_CONSTRUCTION_COUNTINGINDIVIDUAL_H_

#include "representation/Attribute.h"
#include "representation/Domain.h"
#include "representation/Event.h"
#include "representation/SelectorPositions.h"

class CountingIndividualLayout {
 public:
  // The nominal size-defined domains "Attributes_domain" (nA values) and
  // "Values_domain" (nV values), the attributes "Attributes" and then
  // "Values" over them (cost 1, epsilon 0.5, two new creation ids), and the
  // layout holding both, "Attributes" first.
  CountingIndividualLayout(unsigned memberCount, unsigned valueCount);
  // Events point at the layout: it never moves.
  CountingIndividualLayout(const CountingIndividualLayout&) = delete;
  CountingIndividualLayout& operator=(const CountingIndividualLayout&) = delete;

  SelectorPositions* positions() { return &positions_; }
  // An individual on the layout with all nA + nV + 2 bits clear.
  Event individual() { return Event(&positions_); }

  unsigned memberCount() const { return member_count_; }
  unsigned valueCount() const { return value_count_; }
  // The bit that counts member i / value index j.
  unsigned memberBit(unsigned i) const { return i; }
  unsigned valueBit(unsigned j) const { return member_count_ + 1 + j; }

 private:
  unsigned member_count_;
  unsigned value_count_;
  Domain members_domain_;
  Domain values_domain_;
  Attribute members_;
  Attribute values_;
  SelectorPositions positions_;
};

#endif  // KYRN_CONSTRUCTION_COUNTINGINDIVIDUAL_H_
