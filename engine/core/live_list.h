#pragma once
// The list of live instances of a component type. It is never destroyed:
// a component still alive when the process exits (an engine left running,
// another static's destructor) deregisters after function statics are gone.
#include <vector>

namespace engine {

// Tag tells apart two lists of one type.
template <class T, class Tag = T>
std::vector<T*>& LiveList() {
  static auto* list = new std::vector<T*>();
  return *list;
}

}  // namespace engine
