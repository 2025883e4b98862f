#include "engine/core/object.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object_memory.h"
#include "engine/core/registry.h"

namespace engine {
namespace {
using Slot = detail::LiveSlot;
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero id is never live
  std::vector<uint32_t> free;
  size_t live = 0;
  // Handles read the slots through detail::g_live.
  void Publish() const {
    detail::g_live.slots = slots.data();
    detail::g_live.size = static_cast<uint32_t>(slots.size());
  }
};
// Never destroyed, so handles read at exit still find a table.
Table& T() {
  static Table* t = [] {
    auto* table = new Table();
    table->Publish();
    return table;
  }();
  return *t;
}

struct Pending {
  Ref<Object> obj;
  float due;
};
std::vector<Pending>& Queue() {
  static std::vector<Pending> q;
  return q;
}
float g_now = 0;  // scaled time of the last flush, for delayed destroys
}  // namespace

void* Object::operator new(size_t size) { return ObjectMemory::Allocate(size); }
void* Object::operator new(size_t size, std::align_val_t align) {
  if (static_cast<size_t>(align) > ObjectMemory::kAlignment) return ::operator new(size, align);
  return ObjectMemory::Allocate(size);
}
void Object::operator delete(void* p, size_t size) noexcept { ObjectMemory::Free(p, size); }
void Object::operator delete(void* p, size_t size, std::align_val_t align) noexcept {
  if (static_cast<size_t>(align) > ObjectMemory::kAlignment) return ::operator delete(p, align);
  ObjectMemory::Free(p, size);
}

Object::Object() {
  auto& t = T();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
    t.Publish();
  }
  t.slots[index].ptr = this;
  id_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  auto& t = T();
  if (id_.index < t.slots.size() && t.slots[id_.index].ptr == this) {
    auto& s = t.slots[id_.index];
    s.ptr = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(id_.index);
    --t.live;
  }
}

const TypeInfo* Object::GetType() const { return TypeRegistry::Find(typeid(*this)); }

Object* Object::Find(ObjectId id) {
  if (id.index == 0 || id.index >= detail::g_live.size) return nullptr;
  const Slot& s = detail::g_live.slots[id.index];
  return s.generation == id.generation ? const_cast<Object*>(s.ptr) : nullptr;
}

size_t Object::LiveCount() { return T().live; }

void DestroyNow(Object* obj) {
  if (!obj) return;
  Ref<Object> keep(obj);
  obj->destroying_ = true;
  StructureChanged();
  obj->OnDestroyRequested();
  if (keep) obj->Dispose();
}

void Destroy(Object* obj, float delay) {
  if (!obj || obj->destroying_) return;
  if (delay <= 0) obj->MarkDestroying();  // a delayed destroy still lives until due
  Queue().push_back({Ref<Object>(obj), g_now + std::max(0.0f, delay)});
}

void DestroyImmediate(Object* obj) {
  if (!obj) return;
  if (obj->destroying_) {
    // Already queued: run it now; the queue entry will read as null.
  }
  DestroyNow(obj);
}

void FlushDestroyQueue(float scaled_time) {
  g_now = scaled_time;
  auto& q = Queue();
  if (q.empty()) return;
  // One stable pass: due entries leave in queue order, the rest keep theirs.
  std::vector<Pending> due;
  size_t kept = 0;
  for (size_t i = 0; i < q.size(); ++i) {
    if (q[i].due <= scaled_time || q[i].obj.get() == nullptr)
      due.push_back(q[i]);
    else
      q[kept++] = q[i];
  }
  q.resize(kept);
  for (auto& p : due) {
    if (Object* o = p.obj.get()) DestroyNow(o);
  }
}

void ClearDestroyQueue() {
  auto q = std::move(Queue());
  Queue().clear();
  for (auto& p : q)
    if (Object* o = p.obj.get()) DestroyNow(o);
  g_now = 0;
}

}  // namespace engine
