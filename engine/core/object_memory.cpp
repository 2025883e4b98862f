#include "engine/core/object_memory.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFromHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFromHeap = true;
#else
constexpr bool kFromHeap = false;
#endif
#else
constexpr bool kFromHeap = false;
#endif

constexpr size_t kChunk = size_t{2} << 20;
constexpr size_t kClasses = ObjectMemory::kLargest / ObjectMemory::kAlignment;

struct FreeBlock {
  FreeBlock* next;
};

// Never torn down: objects still alive at exit free into it after statics are gone.
struct Pool {
  FreeBlock* free[kClasses] = {};
  char* next = nullptr;  // the rest of the current chunk
  char* end = nullptr;
};
Pool& P() {
  static auto* pool = new Pool();
  return *pool;
}

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / ObjectMemory::kAlignment; }

void* HeapBlock(size_t size) { return ::operator new (size, std::align_val_t{ObjectMemory::kAlignment}); }
void FreeHeapBlock(void* p) { ::operator delete (p, std::align_val_t{ObjectMemory::kAlignment}); }

// The first chunk stays on small pages, so a small scene's objects cost no
// more resident memory than they fill; from the second on, huge pages.
char* NewChunk(bool first) {
  void* chunk = std::aligned_alloc(kChunk, kChunk);
  if (!chunk) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (!first) madvise(chunk, kChunk, MADV_HUGEPAGE);  // a hint; without it the chunk stays on small pages
#else
  (void)first;
#endif
  return static_cast<char*>(chunk);
}

}  // namespace

void* ObjectMemory::Allocate(size_t size) {
  if (kFromHeap || size > kLargest) return HeapBlock(size);
  Pool& pool = P();
  const size_t c = ClassOf(size);
  if (FreeBlock* b = pool.free[c]) {
    pool.free[c] = b->next;
    return b;
  }
  const size_t bytes = (c + 1) * kAlignment;
  if (static_cast<size_t>(pool.end - pool.next) < bytes) {
    // The few bytes left in the old chunk stay unused.
    pool.next = NewChunk(pool.end == nullptr);
    pool.end = pool.next + kChunk;
  }
  void* p = pool.next;
  pool.next += bytes;
  return p;
}

void ObjectMemory::Free(void* p, size_t size) noexcept {
  if (!p) return;
  if (kFromHeap || size > kLargest) return FreeHeapBlock(p);
  Pool& pool = P();
  const size_t c = ClassOf(size);
  pool.free[c] = new (p) FreeBlock{pool.free[c]};
}

}  // namespace engine
