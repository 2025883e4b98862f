#pragma once
// Memory for engine objects (Object's own operator new and delete).
//
// A frame walks objects, their transforms and components one after another;
// from the general heap a large scene's objects lie on many small pages, and
// the walk waits on address translation more than on the data. Here blocks
// of whole cache lines are carved in creation order from 2 MiB chunks that
// the kernel may back with huge pages (all but the first); a freed block
// waits on its size's free list for the next object of that size. Main thread only, like the
// object table. Under AddressSanitizer every block comes from the heap, so
// its checks (use after free, overflow, leaks) see each object.
#include <cstddef>

namespace engine {

class ObjectMemory {
 public:
  static constexpr size_t kAlignment = 64;  // every block starts a cache line
  static constexpr size_t kLargest = 1024;  // bigger objects come from the heap

  static void* Allocate(size_t size);
  // `size` is the one the block was allocated with.
  static void Free(void* p, size_t size) noexcept;
};

}  // namespace engine
