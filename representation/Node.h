// One value of a structured domain: its index and the indices of its parent
// (more general) and child (more specific) values. The marking operations
// walk the hierarchy depth first over a domain's node vector and set or
// clear the values' bits in a BitVector, value i being bit offset + i.
#ifndef KYRN_REPRESENTATION_NODE_H_
#define KYRN_REPRESENTATION_NODE_H_

#include <vector>

#include "representation/BitVector.h"

class Node {
 public:
  // A node for value `index` with no parents and no children.
  explicit Node(unsigned index) : index_(index) {}
  virtual ~Node() = default;

  unsigned getIndex() const { return index_; }
  // Value indices in the order the edges were added.
  const std::vector<unsigned>& getParents() const { return parents_; }
  std::vector<unsigned>& getParents() { return parents_; }
  const std::vector<unsigned>& getChildren() const { return children_; }
  std::vector<unsigned>& getChildren() { return children_; }

  // The walks below visit a value once per path that reaches it. `nodes` is
  // the domain's node vector; every bit offset + index must lie in `bits`.

  // Marks every ancestor (each parent's ancestors, then the parent), then
  // this value.
  void markAncestors(const std::vector<Node>& nodes, BitVector& bits, unsigned offset) const;
  // Clears every ancestor (each parent, then its ancestors); this value's
  // bit is untouched.
  void clearAncestors(const std::vector<Node>& nodes, BitVector& bits, unsigned offset) const;
  // Marks every descendant (each child's descendants, then the child), then
  // this value.
  void markDescendants(const std::vector<Node>& nodes, BitVector& bits, unsigned offset) const;
  // Clears every descendant (each child, then its descendants); this
  // value's bit is untouched.
  void clearDescendants(const std::vector<Node>& nodes, BitVector& bits, unsigned offset) const;
  // Closes the marking upwards from this value: an inner node whose leaves
  // are all marked becomes marked, then the walk repeats at every parent.
  void markCompleteParents(const std::vector<Node>& nodes, BitVector& bits,
                           unsigned offset) const;
  // A leaf yields its own bit. An inner node yields true when all its
  // children do (stopping at the first that does not) and then marks
  // itself; its own bit is never consulted.
  bool allChildrenMarked(const std::vector<Node>& nodes, BitVector& bits, unsigned offset) const;

 private:
  std::vector<unsigned> parents_;
  std::vector<unsigned> children_;
  unsigned index_;
};

#endif  // KYRN_REPRESENTATION_NODE_H_
