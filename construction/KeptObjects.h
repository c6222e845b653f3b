// Objects that attribute construction makes and that layouts, events, rules
// and other methods refer to by pointer, such as count domains and counting
// attributes. They are kept at fixed addresses until the program ends, so a
// method, every clone of it and every layout extended by it may point at
// them whichever of these is destroyed first.
#ifndef KYRN_CONSTRUCTION_KEPTOBJECTS_H_
#define KYRN_CONSTRUCTION_KEPTOBJECTS_H_

#include <deque>

// A copy of `value` that lives until the program ends, at an address that
// never changes. Assigning through the pointer is allowed; the object is
// never destroyed before exit.
template <typename T>
T* keepUntilExit(const T& value) {
  // A deque keeps the addresses of its elements when it grows at the back.
  static std::deque<T> kept;
  kept.push_back(value);
  return &kept.back();
}

#endif  // KYRN_CONSTRUCTION_KEPTOBJECTS_H_
