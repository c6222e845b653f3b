// Attributes defined by arithmetic expressions: the method holds named
// definitions, each an element list in postfix order, and makes one
// continuous attribute per definition. Applied to events, it enters its
// attributes into the events' layout and stores each attribute's value,
// computed by the expression calculator, in every event.
#ifndef KYRN_CONSTRUCTION_CIBASIC_H_
#define KYRN_CONSTRUCTION_CIBASIC_H_

#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "construction/AttributeCIBasic.h"
#include "construction/CI.h"
#include "construction/CIBasicElements.h"
#include "representation/Domain.h"

class CIBasic : public CIMethod {
 public:
  // The class attributes of a run or run group, ordered by creation id.
  typedef std::set<Attribute*, AttributePtrLessPredicate> OutputAttributes;

  // Holds copies of the definitions (new attribute name -> elements); no
  // domain or attribute yet.
  explicit CIBasic(const std::map<std::string, CIBasicElements>& definitions);
  // Holds the single definition name -> elements.
  CIBasic(const std::string& name, const CIBasicElements& elements);
  ~CIBasic() override = default;

  // For every created attribute, in creation order: enters it into the
  // layout of the first event (where it is not yet), attaches every event to
  // that layout and stores the attribute's value in it. The value is "N/A"
  // where an operand is "?", "N/A" or "*", where the layout has no place for
  // an operand, where the expression fails (a zero divisor) and where it
  // comes out NaN or infinite. False, changing nothing, for an empty set or
  // when nothing was created.
  bool apply(EventSet& events) override;
  // Create the attributes of all definitions against the run group's /
  // the run's output attributes (see createAll below); the events are not
  // read.
  bool createAttributes(SelectorPositions* positions, KyRuns& runs, EventSet& events) override;
  bool createAttributes(SelectorPositions* positions, KyRun& run, EventSet& positives,
                        EventSet& negatives) override;
  // A heap copy holding copies of the definitions and sharing the created
  // domains and attributes.
  CIMethod* clone() const override;
  // Whether one of the definitions is named `name`.
  bool mayCreate(const std::string& name) const override;
  // "  # Derived basic domains " and a line end, then every created domain
  // on a line of its own.
  void printDomains(std::ostream& out) const override;
  // "  # Derived basic attributes " and a line end, then every created
  // attribute with its definition as a comment, on a line of its own.
  void printAttributes(std::ostream& out) const override;

  // Creates the attribute of one definition: true at once when an attribute
  // named `name` was created before. Otherwise every operand must be
  // acceptable: an attribute operand needs a position in `positions`, must
  // not be in `outputs` and needs a continuous or integer domain; a name
  // operand is resolved among the attributes this method created (no
  // position needed), or else as the first attribute of that exact name in
  // `positions`, and then tested alike. The first refused operand makes the
  // result false, with nothing created. The attribute gets a new continuous
  // domain of the same name, cost 1 and epsilon 0.5 unless the last cost /
  // epsilon element says otherwise (cost truncated toward zero), and a copy
  // of the elements. Prints nothing; the layout is not changed.
  virtual bool createAttribute(SelectorPositions* positions, const OutputAttributes& outputs,
                               const std::string& name, const CIBasicElements& elements);

  // Empties the definitions, the attributes and the domains; true. The
  // attributes and domains themselves stay alive (layouts may point to
  // them), unless the method makes trial attributes.
  bool clear();

  // Makes the attributes created from now on trial attributes: they and
  // their domains are released with this method and its clones (or by
  // clear()) instead of living until the program ends. For a method whose
  // attributes enter only layouts and events that are gone before it.
  // Clones keep the setting.
  void makeTrialAttributes() { keep_until_exit_ = false; }

  // The definitions by new attribute name (ascending byte order).
  const std::map<std::string, CIBasicElements>& getDefinitions() const { return definitions_; }
  // The created domains and attributes, in creation order. They are shared
  // with every clone and live until the program ends (trial attributes:
  // until the last method holding them is gone).
  const std::list<std::shared_ptr<Domain>>& getDomains() const { return new_domains_; }
  const std::list<std::shared_ptr<AttributeCIBasic>>& getAttributes() const {
    return new_attributes_;
  }

 private:
  // What stops a definition's attribute from being created.
  struct OperandProblem {
    enum Kind {
      kNone,        // every operand is acceptable
      kRefused,     // an operand fails a test
      kAwaits,      // a name operand names a definition of this method not yet created
      kNoSuchName   // a name operand names no attribute at all
    };
    Kind kind = kNone;
    std::string name;  // the name operand, for kAwaits and kNoSuchName
  };

  // Walks the definitions in ascending name order again and again, each
  // walk creating those whose operands all resolve, until a walk creates
  // nothing. Then writes, in name order, one line on standard output for
  // every definition left without an attribute because of a name operand.
  // True when every definition has its attribute.
  bool createAll(SelectorPositions* positions, const OutputAttributes& outputs);
  // Checks the operands of `elements` in order and stops at the first
  // problem; resolves each name operand into its element's attribute field.
  OperandProblem checkOperands(const SelectorPositions* positions,
                               const OutputAttributes& outputs,
                               CIBasicElements& elements) const;
  // The attribute this method created under `name`, or null.
  AttributeCIBasic* findCreated(const std::string& name) const;

  std::list<std::shared_ptr<Domain>> new_domains_;
  std::list<std::shared_ptr<AttributeCIBasic>> new_attributes_;
  std::map<std::string, CIBasicElements> definitions_;
  bool keep_until_exit_ = true;  // false for trial attributes
};

#endif  // KYRN_CONSTRUCTION_CIBASIC_H_
