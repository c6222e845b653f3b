// The iterative learn, test and construct loop. At the run-group level the
// method splits the events it is given into a learning part (the leading
// four fifths) and a testing part, then learns every run on the learning
// part and tests on the testing part, again and again. While the accuracy
// stays below the threshold, its construction step (generate) looks for new
// attributes between two iterations; each one found becomes an element, an
// expression-defined attribute that is replayed on both parts before the
// next iteration. Applied to events, the method replays every element.
#ifndef KYRN_CONSTRUCTION_CIADVANCED_H_
#define KYRN_CONSTRUCTION_CIADVANCED_H_

#include <cstdint>
#include <list>
#include <ostream>
#include <string>

#include "construction/CI.h"
#include "construction/CIBasicElements.h"

class CIBasic;

// One attribute found by a construction step: the expression-defined method
// holding its one definition, the attribute's name, and the method's serial
// number. Copies share the method, which is never deleted: it lives until
// the program ends, since layouts and events refer to what it creates.
struct CIAdvancedElement {
  CIBasic* method;
  std::string name;
  int32_t serial;  // 1, 2, ... in the order methods were made over the program run
};

class CIAdvanced : public CIMethod {
 public:
  // No element, threshold 1.0, at most 0 iterations.
  CIAdvanced();
  ~CIAdvanced() override = default;

  // The replay: for every element in order, writes "inserting: ", its name,
  // " = " and its method's serial number on standard output, lets the
  // method create its attribute (against the layout of the first event and
  // a run group without runs) and compute it in every event. True; an
  // empty set is left alone.
  bool apply(EventSet& events) override;
  // The loop (see the file comment), on copies of the events and of the run
  // group; neither argument is changed and `positions` is not read. The
  // copies are laid out on the first event's layout: an attribute listed
  // there that the events hold no value for reads "N/A" in them. Writes its
  // progress on standard output. False, after the first line only, for
  // fewer than 5 events; true otherwise, whatever the iterations did.
  bool createAttributes(SelectorPositions* positions, KyRuns& runs, EventSet& events) override;
  using CIMethod::createAttributes;
  // A heap copy: the same settings and elements (methods shared).
  CIMethod* clone() const override;
  // "  # Domains derived by DCI, HCI, or MCI " and a line end, then, four
  // blanks first, the domain each element's method created, one a line.
  void printDomains(std::ostream& out) const override;
  // "  # Attributes derived by DCI, HCI, or MCI " and a line end, then,
  // four blanks first, the attribute each element's method created, with
  // its definition as a comment, one a line.
  void printAttributes(std::ostream& out) const override;

  // The construction step, called between two iterations with the events
  // given to the loop and a run group freshly assigned from the given one.
  // It appends the elements it finds; true makes the loop replay every
  // element on both parts and go on, false ends the loop. Here: false.
  virtual bool generate(EventSet& events, KyRuns& runs);

  double getThreshold() const { return threshold_; }
  void setThreshold(double threshold) { threshold_ = threshold; }
  int32_t getMaxiter() const { return maxiter_; }
  void setMaxiter(int32_t maxiter) { maxiter_ = maxiter; }
  const std::list<CIAdvancedElement>& getElements() const { return elements_; }

 protected:
  // Appends an element named `name` whose method, made here with the one
  // definition name -> `definition` and the next serial number, lives until
  // the program ends.
  void addElement(const std::string& name, const CIBasicElements& definition);

 private:
  std::list<CIAdvancedElement> elements_;  // in the order they were found
  double threshold_;  // accuracy at which the loop stops
  int32_t maxiter_;   // largest number of iterations; 0 or less runs none
};

#endif  // KYRN_CONSTRUCTION_CIADVANCED_H_
