// A complex's content kept in proportion to its conditions instead of its
// layout: the layout and the storage sizes, the words of the bit storage
// that differ from those of an unconstrained complex and the ranges that
// are not full. It gives back exactly the complex it was taken from
// (restore), and answers without restoring it what star generation and
// range tuning ask of many candidate rules: the attributes constrained and
// their counts, costs and complexities, coverage preparation
// (PreparedCoverage), intersections, equality and the content hash, each as
// the complex would.
//
// Only a complex on a layout with something in it, whose storage has the
// layout's sizes (as a complex made on a layout has), is kept so: fits().
#ifndef KYRN_REPRESENTATION_COMPACTCOMPLEX_H_
#define KYRN_REPRESENTATION_COMPACTCOMPLEX_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "representation/BasicComplex.h"
#include "representation/ComplexStorage.h"

class CompactComplex {
 public:
  // A word of the bit storage that differs from an unconstrained complex's
  // (every bit set; zero past the vector's bytes).
  struct Word {
    uint32_t index;
    uint64_t bits;
  };
  // A range that is not full.
  struct Bound {
    uint32_t index;
    Range range;
  };

  // No content (empty()).
  CompactComplex() = default;

  // `c` can be kept compact.
  static bool fits(const BasicComplex& c);
  // Complexes on `layout` are best kept compact where many are held: their
  // storage is large (many attributes).
  static bool worthKeeping(const SelectorPositions& layout) {
    return layout.getRangeCount() * sizeof(Range) + layout.getBitCount() / 8 >= kWideStorage;
  }
  // Takes the content of `c`, which must fit.
  void assign(const BasicComplex& c);
  // Takes the selector of `source` (which must fit) at `pos` alone: every
  // other attribute unconstrained, as a complex made on the layout with
  // `source`'s bits of the block (its unknown bit included) or its range.
  void assignSelector(const BasicComplex& source, SelectorPositions::const_iterator pos);
  // `c` becomes the complex the content was taken from: layout, storage
  // sizes, bits and ranges (a Complex keeps its selector statistics).
  void restore(BasicComplex& c) const;
  // No content; the storage is kept for the next assignment.
  void clear();
  bool empty() const { return layout_ == nullptr; }
  void swap(CompactComplex& other);

  SelectorPositions* getSelectorPositions() const { return layout_; }
  unsigned byteCount() const { return byte_count_; }
  unsigned wordCount() const { return (byte_count_ + 7) / 8; }
  unsigned bitCount() const { return bit_count_; }
  size_t rangeCount() const { return range_count_; }
  const std::vector<Word>& words() const { return words_; }
  const std::vector<Bound>& bounds() const { return bounds_; }
  // Word w of the bit storage (0 past it), and range `index`.
  uint64_t word(unsigned w) const;
  const Range& range(unsigned index) const;

  // `a` and `b` are on one layout with storage of the same sizes.
  static bool sameStorage(const CompactComplex& a, const CompactComplex& b) {
    return a.layout_ == b.layout_ && a.bit_count_ == b.bit_count_ &&
           a.byte_count_ == b.byte_count_ && a.range_count_ == b.range_count_;
  }
  // This becomes the intersection of `a` and `b` (with sameStorage), as
  // a.intersectInto(b, result) makes it of the complexes, and the answer is
  // that of intersectInto.
  bool intersect(const CompactComplex& a, const CompactComplex& b);
  // As BasicComplex::setSelectorAny for the attribute at `pos`.
  void setSelectorAny(SelectorPositions::const_iterator pos);
  // The bits of the block of the attribute at `pos` (its unknown bit
  // included) or its range, put into `target` (of this content's layout and
  // sizes) / taken from `source` (the same); nothing else of either changes.
  void selectorInto(BasicComplex& target, SelectorPositions::const_iterator pos) const;
  void takeSelector(const BasicComplex& source, SelectorPositions::const_iterator pos);

  // As BasicComplex::operator== of the complexes.
  bool operator==(const CompactComplex& other) const;
  bool operator!=(const CompactComplex& other) const { return !(*this == other); }
  // As this complex == `c`, and as `c` == this complex.
  bool equals(const BasicComplex& c) const;
  bool equalledBy(const BasicComplex& c) const;
  // BasicComplex::contentHash of the complex.
  uint64_t contentHash() const { return contentHashOf(layout_, View(*this)); }

  // The measures of BasicComplex, over the attributes constrained.
  unsigned getNumSelectors() const;
  double getAverageCost() const;
  int getComplexity(const int* weights) const;
  // As BasicComplex::constrainedPositions.
  void constrainedPositions(std::vector<SelectorPositions::const_iterator>& positions) const;
  // Calls visit(pos), in no particular order, for every attribute
  // constrained.
  template <typename Visit>
  void forEachConstrained(Visit visit) const {
    if (layout_ != nullptr) forEachConstrainedPosition(*layout_, View(*this), visit);
  }
 private:
  // The bits firstBit .. lastBit of the discrete attribute at `pos` as a
  // vector of their own (bit j is bit firstBit + j), and the position of
  // the block in it; for the measures of one selector.
  void blockAlone(const SelectorPosition& pos, BitVector& bits, SelectorPosition& local) const;

  // The bytes of storage from which a layout is wide.
  static constexpr size_t kWideStorage = 2048;

  // The storage view of ComplexStorage.h.
  class View {
   public:
    explicit View(const CompactComplex& c) : c_(c) {}
    unsigned byteCount() const { return c_.byte_count_; }
    size_t rangeCount() const { return c_.range_count_; }
    uint64_t word(unsigned w) const { return c_.word(w); }
    template <typename F>
    void forEachOpenWord(F f) const {
      for (const Word& w : c_.words_) f(w.index, w.bits);
    }
    template <typename F>
    void forEachOpenRange(F f) const {
      for (const Bound& b : c_.bounds_) f(b.index, b.range);
    }

   private:
    const CompactComplex& c_;
  };

  // Takes the layout and sizes of `c`.
  void takeSizes(const BasicComplex& c);
  // Word w of a vector of every bit set, of this content's byte count.
  uint64_t unconstrained(unsigned w) const { return unconstrainedWord(w, byte_count_); }
  // Sets word w, keeping it listed only when it differs from the
  // unconstrained word.
  void putWord(unsigned w, uint64_t bits);
  // Sets range `index`, keeping it listed only when it is not full.
  void putBound(uint32_t index, const Range& range);
  // An attribute constrained by both `a` and `b` is left without a value
  // by their intersection (BasicComplex::intersectionEmptiesSelector).
  static bool intersectionEmpties(const CompactComplex& a, const CompactComplex& b);

  SelectorPositions* layout_ = nullptr;  // not owned
  unsigned bit_count_ = 0;
  unsigned byte_count_ = 0;
  uint32_t range_count_ = 0;
  std::vector<Word> words_;    // ascending index
  std::vector<Bound> bounds_;  // ascending index
};

#endif  // KYRN_REPRESENTATION_COMPACTCOMPLEX_H_
