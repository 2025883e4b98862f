#pragma once
// Objects, their ids and weak handles.
//
// Every destroyable thing derives from Object and gets an ObjectId (slot index
// plus generation) in one global table. Ref<T> is the only way to keep hold of
// an object past the current call: it reads as null once the object is gone,
// and a slot reused by a later object never makes an old Ref "come back".
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

struct TypeInfo;

namespace detail {
inline uint64_t g_structure_version = 1;
}
// Moves on whenever an object starts being destroyed, a component is attached
// to or detached from its object, or an object's parent or activity in the
// hierarchy changes: a lookup along the hierarchy (the body a collider sits
// on) stays good while this holds. Main thread only, like the objects.
inline uint64_t StructureVersion() { return detail::g_structure_version; }
inline void StructureChanged() { ++detail::g_structure_version; }

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never a live generation
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool valid() const { return generation != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects live in ObjectMemory: cache-line blocks in creation order.
  static void* operator new(size_t size);
  static void* operator new(size_t size, std::align_val_t align);
  static void operator delete(void* p, size_t size) noexcept;
  static void operator delete(void* p, size_t size, std::align_val_t align) noexcept;

  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

  // True from the moment Destroy() is called; such an object gets no more callbacks.
  bool is_destroying() const { return destroying_; }

  // The registered type of this object (null when its type is not registered).
  const TypeInfo* GetType() const;

  // Looks an id up; null when stale.
  static Object* Find(ObjectId id);
  // Number of live objects (for tests and leak checks).
  static size_t LiveCount();

 protected:
  // Called by Destroy/DestroyImmediate: tears down what this object owns
  // (components, children) and runs its destroy hooks. The memory is freed
  // by the owner afterwards, see DestroyNow().
  virtual void OnDestroyRequested() {}
  // Destroy() marks at once; scene objects mark their components and children too.
  virtual void MarkDestroying() {
    destroying_ = true;
    ++detail::g_structure_version;
  }
  // Frees the object; scene objects unlink from their parent first.
  virtual void Dispose() { delete this; }

 private:
  friend void Destroy(Object*, float);
  friend void DestroyImmediate(Object*);
  friend void DestroyNow(Object*);
  friend class DestroyQueue;
  ObjectId id_;
  std::string name_;
  bool destroying_ = false;
};

// Marks the object and removes it at the end of the frame (or after `delay`
// scaled seconds). Null and already-destroying objects are ignored.
void Destroy(Object* obj, float delay = 0);
// Removes the object now; safe inside Awake of one of its own components.
void DestroyImmediate(Object* obj);
// Destroys at once without the DestroyImmediate checks (owners tearing down children).
void DestroyNow(Object* obj);
// Runs the end-of-frame destroy queue (the engine calls this, phase 13).
void FlushDestroyQueue(float scaled_time);
// Destroys everything still queued, regardless of delay (engine shutdown).
void ClearDestroyQueue();

namespace detail {
struct LiveSlot {
  const Object* ptr = nullptr;
  uint32_t generation = 1;
};
// The table of every object's slot by ObjectId::index, as object.cpp keeps
// it; read inline, as every handle reads it (slot 0 never holds an object).
struct LiveTable {
  const LiveSlot* slots = nullptr;
  uint32_t size = 0;
};
inline LiveTable g_live;
inline bool IsAlive(ObjectId id, const void* ptr) {
  if (id.index >= g_live.size) return false;
  const LiveSlot& s = g_live.slots[id.index];
  return s.generation == id.generation && s.ptr == ptr;
}
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: handles are made from raw pointers everywhere
    if (p) id_ = static_cast<const Object*>(p)->id();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT

  T* get() const { return ptr_ && detail::IsAlive(id_, static_cast<const Object*>(ptr_)) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  ObjectId id() const { return id_; }
  void reset() {
    ptr_ = nullptr;
    id_ = {};
  }

 private:
  T* ptr_ = nullptr;
  ObjectId id_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
