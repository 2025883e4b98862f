#pragma once
// Component lookups without a dynamic_cast per component: whether (and at
// which offset) a component of some concrete type is a T is worked out once
// per concrete type, then read from a small table keyed by its type_info.
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class T, class C>
std::conditional_t<std::is_const_v<C>, const T, T>* ComponentCast(C* c) {
  using Out = std::conditional_t<std::is_const_v<C>, const T, T>;
  if constexpr (std::is_same_v<T, std::remove_const_t<C>>) {
    return c;
  } else {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kNot = std::numeric_limits<std::ptrdiff_t>::min();
    // Per thread, so no lock; the audio thread never looks components up,
    // but nothing breaks if some other thread does.
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*c);
    auto it = offsets.find(type);
    if (it == offsets.end()) {
      auto* t = dynamic_cast<Out*>(c);
      std::ptrdiff_t off = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNot;
      it = offsets.emplace(type, off).first;
    }
    if (it->second == kNot) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
    return reinterpret_cast<Out*>(reinterpret_cast<Byte*>(c) + it->second);
  }
}

}  // namespace engine
