#include "engine/core/object_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/scene_object.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

bool LineAligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % ObjectMemory::kAlignment == 0; }

// Blocks of every size class, past the largest and over several chunks:
// each filled to its full size keeps its own bytes, so none overlaps
// another, and freed blocks serve the next round alike.
TEST(ObjectMemoryTest, BlocksOfEverySizeAreAlignedAndNeverOverlap) {
  const size_t sizes[] = {1, 8, 63, 64, 65, 136, 320, 384, 1000, 1023, 1024, 1025, 4000};
  struct Block {
    unsigned char* p;
    size_t size;
    unsigned char fill;
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<Block> blocks;
    for (int i = 0; i < 20000; ++i) {  // several chunks
      const size_t size = sizes[i % std::size(sizes)];
      auto* p = static_cast<unsigned char*>(ObjectMemory::Allocate(size));
      ASSERT_TRUE(LineAligned(p)) << size;
      const auto fill = static_cast<unsigned char>(i * 7 + 1);
      std::memset(p, fill, size);
      blocks.push_back({p, size, fill});
    }
    for (const Block& b : blocks)
      ASSERT_EQ(std::count(b.p, b.p + b.size, b.fill), static_cast<std::ptrdiff_t>(b.size))
          << "a block of " << b.size << " was overwritten";
    for (const Block& b : blocks) ObjectMemory::Free(b.p, b.size);
  }
}

// Above the pool's alignment a type gets its own from the heap.
class alignas(256) WideComponent : public Behaviour {
 public:
  unsigned char bytes[256] = {};
};

TEST(ObjectMemoryTest, ObjectsKeepTheirTypesAlignment) {
  testing::TestEngine te;
  SceneObject* o = SceneObject::Create("Holder");
  auto* wide = o->AddComponent<WideComponent>();
  auto* plain = o->AddComponent<Behaviour>();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 256, 0u);
  EXPECT_TRUE(LineAligned(plain));
  EXPECT_TRUE(LineAligned(o));
  EXPECT_TRUE(LineAligned(o->transform()));
  DestroyImmediate(o);
}

}  // namespace
}  // namespace engine
