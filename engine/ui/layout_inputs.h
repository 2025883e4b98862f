#pragma once
// What a layout pass reads, folded into one number. Layout fields are
// public and written directly everywhere, so the pass cannot rely on setters
// to learn that something changed: it folds its inputs before running and
// skips when they match what its last, settled run left behind.
#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class LayoutInputs {
 public:
  void Add(uint64_t v) {
    h_ = (h_ ^ v) * 0x100000001b3ull;
    h_ ^= h_ >> 29;
  }
  // By id, not address: a new object may take a destroyed one's memory.
  void Add(const Object* o) { Add(o ? static_cast<uint64_t>(o->id().index) << 32 | o->id().generation : uint64_t{0}); }
  void Add(float f) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
  void Add(int i) { Add(static_cast<uint64_t>(static_cast<uint32_t>(i))); }
  void Add(bool b) { Add(static_cast<uint64_t>(b ? 1 : 2)); }
  void Add(Vector2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(std::string_view s) {
    Add(static_cast<uint64_t>(s.size()));
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    Add(h);
  }
  template <class E>
  requires std::is_enum_v<E>
  void Add(E e) { Add(static_cast<uint64_t>(e)); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
