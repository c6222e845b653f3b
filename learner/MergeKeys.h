// The merge keys of a set of events (Event::toString(true, true)) as one
// rank per field, the fields being the episode (when given), the values in
// layout order and the significance: the rank of a field's text among the
// texts that field takes in the set. Comparing the ranks field by field
// compares the texts as wholes when no text of a field begins with another
// of that field followed by a character at or below the comma that joins
// the fields; keys are then equal exactly when their ranks are. Each
// distinct value is written once instead of once per event.
//
//   MergeKeys keys;
//   if (keys.build(events) && !keys.ascending()) {
//     for (size_t e : keys.order()) ...   // key order, equal keys in set order
//   }
#ifndef KYRN_LEARNER_MERGEKEYS_H_
#define KYRN_LEARNER_MERGEKEYS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "representation/EventSet.h"

class MergeKeys {
 public:
  MergeKeys() = default;

  // Ranks the keys of the events (at least one); false when they cannot be
  // ranked so: events on other layouts or on none, an episode given for
  // some only, or texts of a field as above. With `skipped`, an attribute of
  // the layout, the keys leave its value out: those of copies of the events
  // without that attribute.
  bool build(const EventSet& events, const Attribute* skipped = nullptr);
  // Whether the keys ascend strictly in set order: the set is merged and
  // in order already.
  bool ascending() const;
  // Whether events a and b have the same key.
  bool equal(size_t a, size_t b) const;
  // The events in ascending key order, of equal keys in set order: stable
  // counting sorts by the fields from the last to the first, neighbouring
  // fields of few ranks taken together as one digit.
  std::vector<size_t> order() const;

 private:
  // Field `field` from the ids in its place in the ranks and the texts of
  // the ids, each written from the first event holding it.
  bool rankField(size_t field);
  // A field whose text follows from a number of the event.
  template <typename Number, typename Text>
  bool rankNumbers(const EventSet& events, size_t field, Number number, Text text);
  // The value fields from `firstField` on, in layout order, in one pass
  // over the events: a discrete value by its value code, a numeric one by
  // its marker or its lower bound.
  bool rankValues(const EventSet& events, size_t firstField);
  // Field `field` from the ids in its place in the ranks and a sort key
  // per id in sort_keys_ that orders the ids as their texts, equal exactly
  // when the texts are.
  void rankBySortKeys(size_t field);
  // Ranks field `field` from the ids in `order` (ascending text), equal
  // neighbours (same(a, b)) sharing a rank.
  template <typename Same>
  void placeRanks(size_t field, const std::vector<uint32_t>& order, Same same);

  static constexpr uint32_t kNone = UINT32_MAX;
  const Attribute* skipped_ = nullptr;  // the attribute whose value the keys leave out
  size_t fields_ = 0;
  std::vector<uint32_t> ranks_;    // event e's field f at [e * fields_ + f]
  std::vector<uint32_t> sizes_;    // per field: how many ranks it has
  std::vector<std::string> texts_; // per id: its text
  std::vector<uint32_t> rank_of_;  // per id: its rank
  std::vector<uint64_t> sort_keys_; // per id: its numeric sort key
};

#endif  // KYRN_LEARNER_MERGEKEYS_H_
