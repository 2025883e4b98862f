#pragma once
// Component lookups without a dynamic_cast per component: whether (and at
// which offset) a component of some concrete type is a T is worked out once
// per concrete type, then read from a small table: indexed by the type's
// dense slot for components, keyed by its type_info otherwise.
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T, class C>
std::conditional_t<std::is_const_v<C>, const T, T>* ComponentCast(C* c) {
  using Out = std::conditional_t<std::is_const_v<C>, const T, T>;
  if constexpr (std::is_same_v<T, std::remove_const_t<C>>) {
    return c;
  } else {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kNot = std::numeric_limits<std::ptrdiff_t>::min();
    constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::max();
    auto offset_of = [c] {
      auto* t = dynamic_cast<Out*>(c);
      return t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNot;
    };
    std::ptrdiff_t off;
    // Per thread, so no lock; the audio thread never looks components up,
    // but nothing breaks if some other thread does.
    if constexpr (requires { c->type_slot(); }) {
      thread_local std::vector<std::ptrdiff_t> by_slot;
      const size_t slot = c->type_slot();
      if (slot >= by_slot.size()) by_slot.resize(slot + 1, kUnknown);
      if (by_slot[slot] == kUnknown) by_slot[slot] = offset_of();
      off = by_slot[slot];
    } else {
      thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
      const std::type_info* type = &typeid(*c);
      auto it = offsets.find(type);
      if (it == offsets.end()) it = offsets.emplace(type, offset_of()).first;
      off = it->second;
    }
    if (off == kNot) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
    return reinterpret_cast<Out*>(reinterpret_cast<Byte*>(c) + off);
  }
}

}  // namespace engine
