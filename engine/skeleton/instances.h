#pragma once
// Live instances of a component type in creation order, for the skeleton
// system's passes. Removed entries read as null until the next All().
#include <algorithm>
#include <vector>

#include "engine/core/live_list.h"

namespace engine {

template <class T>
class Instances {
 public:
  static void Add(T* t) { List().push_back(t); }
  static void Remove(T* t) {
    for (auto& p : List())
      if (p == t) p = nullptr;
  }
  // Compacts, then returns the list; walk it by index (entries may turn null meanwhile).
  static const std::vector<T*>& All() {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), nullptr), l.end());
    return l;
  }

 private:
  static std::vector<T*>& List() { return LiveList<T>(); }
};

}  // namespace engine
