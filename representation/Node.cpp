/*
 * Recursive walks from one value through the indices in its parent or child lists, each step
 * reading the shared node vector. No visited set is kept, so the hierarchy must be free of cycles
 * for the recursion to end.
 */
#include "representation/Node.h"

void Node::markAncestors(const std::vector<Node>& nodes, BitVector& bits, unsigned offset) const {
  for (unsigned parent : parents_) nodes[parent].markAncestors(nodes, bits, offset);
  bits.setBit(offset + index_);
}

void Node::clearAncestors(const std::vector<Node>& nodes, BitVector& bits, unsigned offset) const {
  for (unsigned parent : parents_) {
    // The parent's bit is cleared before recursing into it. The clear walks never touch the
    // starting value, whereas the mark walks set it last.
    bits.clearBit(offset + parent);
    nodes[parent].clearAncestors(nodes, bits, offset);
  }
}

void Node::markDescendants(const std::vector<Node>& nodes, BitVector& bits,
                           unsigned offset) const {
  for (unsigned child : children_) nodes[child].markDescendants(nodes, bits, offset);
  bits.setBit(offset + index_);
}

void Node::clearDescendants(const std::vector<Node>& nodes, BitVector& bits,
                            unsigned offset) const {
  for (unsigned child : children_) {
    bits.clearBit(offset + child);
    nodes[child].clearDescendants(nodes, bits, offset);
  }
}

void Node::markCompleteParents(const std::vector<Node>& nodes, BitVector& bits,
                               unsigned offset) const {
  // Leaves are never set here. allChildrenMarked also sets every complete inner descendant it
  // reaches before an incomplete child stops it.
  if (!children_.empty() && allChildrenMarked(nodes, bits, offset)) bits.setBit(offset + index_);
  for (unsigned parent : parents_) nodes[parent].markCompleteParents(nodes, bits, offset);
}

bool Node::allChildrenMarked(const std::vector<Node>& nodes, BitVector& bits,
                             unsigned offset) const {
  // Example: for a node with leaves 1 and 2 both set, both yield true and the node is set. If leaf
  // 1 is clear, leaf 2 is never checked.
  if (children_.empty()) return bits.getBit(offset + index_);
  for (unsigned child : children_) {
    if (!nodes[child].allChildrenMarked(nodes, bits, offset)) return false;
  }
  bits.setBit(offset + index_);
  return true;
}
