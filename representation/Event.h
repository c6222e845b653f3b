// One training or testing example: a BasicComplex with exactly one value per
// attribute, or one of the special values, plus the columns of its
// event-table row (number, significance, weight, key, episode).
//
// Value encoding per attribute:
//   value          discrete block                 continuous or integer
//   ordinary       only the value's bit           the point [v, v]
//   "?" unknown    the unknown bit (lastBit) set  both bounds +largest
//   "N/A"          no bit of the block            the empty range
//   "*"            every value bit set            the full range
// Storing a special value sets the meta-values flag, which sends coverage
// tests down the attribute-by-attribute path; events without special values
// take the word-wise subset test.
#ifndef KYRN_REPRESENTATION_EVENT_H_
#define KYRN_REPRESENTATION_EVENT_H_

#include <ostream>
#include <string>

#include "representation/BasicComplex.h"

class Event : public BasicComplex {
 public:
  // No layout; number 1, weight 1, significance 1.0, episode 0 (not given).
  Event();
  // Laid out on `positions` with no value on any attribute.
  explicit Event(SelectorPositions* positions);
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;
  // Takes the storage (event sets growing, events reordered); `other` is
  // left without bits and ranges.
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  ~Event() override = default;

  // Coverage of this event by `c`. Without special values: the word-wise
  // subset test of the bits plus the range test. With special values,
  // attribute by attribute: an attribute `c` does not constrain passes; "?"
  // gives unknownCovered, "*" irrelevantCovered; "N/A" fails a discrete
  // selector and passes a numeric one.
  bool isCoveredBy(const BasicComplex& c, bool unknownCovered,
                   bool irrelevantCovered) const final {
    if (c.BasicComplex::isEmpty()) return true;
    if (!meta_values_) return isCoveredBitwise(c, unknownCovered, irrelevantCovered);
    return isCoveredPerAttribute(c, unknownCovered, irrelevantCovered);
  }
  bool isCoveredOnAttribute(const BasicComplex& c, const Attribute* attr, bool unknownCovered,
                            bool irrelevantCovered) const override;
  bool isCoveredAtPosition(const BasicComplex& c, SelectorPositions::const_iterator pos,
                           bool unknownCovered, bool irrelevantCovered) const override;
  // As for complexes, each test being this event's own isCoveredBy.
  bool isCoveredByRule(const Rule& rule, bool unknownCovered,
                       bool irrelevantCovered) const override;
  bool isCoveredByAnyRule(const RuleSet& rules, bool unknownCovered,
                          bool irrelevantCovered) const override;

  // Clears every value, drops the layout and resets number, weight,
  // significance and episode; the meta-values flag and the key stay.
  void reset() override;
  // Attaches a layout and resizes; added attributes hold no value.
  void setSelectorPositions(SelectorPositions* positions) override;

  // Writes the event row: the values in layout order separated by
  // `separator` (", " when empty), then the weight, significance, number,
  // episode (when given) and key (when not empty); with special values
  // " # meta-values are present" and a line end.
  void print(std::ostream& out, const std::string& separator) const override;
  using BasicComplex::print;

  // Gives every attribute a random ordinary value (nothing for an event
  // without layout content). Numeric values stay finite and lie within the
  // domain's bounds; an open bound is replaced by one near the other bound.
  virtual void randomize();
  // Whether the two events cannot be told apart: events on different
  // layouts never match; without special values the bits and ranges are
  // equal; otherwise every attribute where both hold an ordinary value
  // shares a value.
  virtual bool matches(const Event& other) const;

  // Value setters: true on success, false without a change on refusal
  // (attribute without position, wrong kind, no such value, a value index at
  // or above the domain size, a value of a structured domain that is not a
  // leaf where only leaves are allowed). They leave the meta-values flag alone.
  virtual bool setValue(const Attribute* attr, const std::string& name);
  virtual bool setValue(const Attribute* attr, double value);
  virtual bool setValue(const Attribute* attr, int value);
  virtual bool setValueIndex(const Attribute* attr, unsigned index);
  // Discrete attributes: the named value becomes the only value (a leaf for
  // a structured domain). Numeric attributes: false.
  virtual bool setValueAt(SelectorPositions::const_iterator pos, const std::string& name);
  // Integer attributes take v truncated toward zero; continuous the point
  // [v, v]; discrete the value Domain::getValueIndex(double) finds.
  virtual bool setValueAt(SelectorPositions::const_iterator pos, double value);
  // Numeric: the point [v, v]; discrete: Domain::getValueIndex(int).
  virtual bool setValueAt(SelectorPositions::const_iterator pos, int value);
  virtual bool setValueIndexAt(SelectorPositions::const_iterator pos, unsigned index);
  // Adds the named value without clearing the others.
  virtual bool addValue(const Attribute* attr, const std::string& name);
  // Clears the value's bit.
  virtual bool removeValue(const Attribute* attr, double value);
  virtual bool removeValue(const Attribute* attr, int value);

  // Special values; the setters set the meta-values flag. False when the
  // attribute has no position.
  virtual bool setUnknown(const Attribute* attr);
  virtual bool isUnknown(const Attribute* attr) const;
  virtual bool setNotApplicable(const Attribute* attr);
  virtual bool isNotApplicable(const Attribute* attr) const;
  virtual bool setIrrelevant(const Attribute* attr);
  virtual bool isIrrelevant(const Attribute* attr) const;
  // The same tests at a position.
  bool isUnknownAt(SelectorPositions::const_iterator pos) const;
  bool isNotApplicableAt(SelectorPositions::const_iterator pos) const;
  bool isIrrelevantAt(SelectorPositions::const_iterator pos) const;

  // Writes one value: "?", "N/A", "*", a number (at stream precision 4,
  // which stays set) or a value name. False without layout or position.
  virtual bool printValue(std::ostream& out, const Attribute* attr) const;

  // Getters; true when a value was delivered.
  virtual bool getValue(const Attribute* attr, std::string& out) const;
  virtual bool getValue(const Attribute* attr, double& out) const;
  // Discrete: "?", "N/A", "*" or the name of the first set value.
  virtual bool getValueAt(SelectorPositions::const_iterator pos, std::string& out) const;
  // Discretized: the representative value of the first set bit's interval;
  // numeric: the lower bound of the range; other discrete attributes: false.
  virtual bool getValueAt(SelectorPositions::const_iterator pos, double& out) const;
  // Discrete: -1 for "?", -2 for "N/A", -3 for "*", else the first set
  // value's index.
  virtual bool getValueIndexAt(SelectorPositions::const_iterator pos, int& out) const;
  // The n-th attribute of the layout (from 0); the string forms first empty
  // `out`.
  virtual bool getValueByNumber(unsigned n, std::string& out) const;
  virtual bool getValueByNumber(unsigned n, double& out) const;
  virtual bool getValueIndexByNumber(unsigned n, int& out) const;
  // The first layout attribute named exactly `name`.
  virtual bool getValueByName(std::string name, std::string& out) const;
  virtual bool getValueByName(std::string name, double& out) const;
  virtual bool getValueIndexByName(std::string name, int& out) const;

  // The merge key: [episode ","] values joined by "," ("?", "N/A", "*",
  // "%10.5f" numbers, value names) [",", significance "%f"]. Weight, number
  // and key column are left out.
  std::string toString(bool withEpisode, bool withSignificance) const;
  // The text the merge key holds for the value at `pos` of the layout.
  std::string keyValueText(SelectorPositions::const_iterator pos) const;
  // Recomputes the meta-values flag from the stored values and returns it.
  bool updateHasMetaValues();
  bool hasMetaValues() const { return meta_values_; }

  int getNumber() const { return number_; }
  void setNumber(int number) { number_ = number; }
  int getWeight() const { return weight_; }
  int& getWeightRef() { return weight_; }
  void setWeight(int weight) { weight_ = weight; }
  double getSignificance() const { return significance_; }
  double& getSignificanceRef() { return significance_; }
  void setSignificance(double significance) { significance_ = significance; }
  int getEpisode() const { return episode_; }
  bool isEpisodeGiven() const { return episode_given_; }
  // Also marks the episode as given.
  void setEpisode(int episode) {
    episode_ = episode;
    episode_given_ = true;
  }
  const std::string& getKey() const { return key_; }
  void setKey(const std::string& key) { key_ = key; }

 private:
  bool isCoveredPerAttribute(const BasicComplex& c, bool unknownCovered,
                             bool irrelevantCovered) const;
  // The layout entry of `attr`, or the layout's end (or no layout).
  bool findEntry(const Attribute* attr, SelectorPositions::const_iterator& pos) const;
  // The n-th entry / the first entry named `name`.
  bool findEntryByNumber(unsigned n, SelectorPositions::const_iterator& pos) const;
  bool findEntryByName(const std::string& name, SelectorPositions::const_iterator& pos) const;
  // Makes value `index` the only bit of the block; false when the index is
  // not a value of the domain.
  bool setOnlyValue(const SelectorPosition& p, int index);

  bool meta_values_;
  int number_;
  double significance_;
  int weight_;
  std::string key_;
  int episode_;
  bool episode_given_;
};

#endif  // KYRN_REPRESENTATION_EVENT_H_
