#pragma once
// Components and their lifecycle hooks.
//
// Lifecycle rules (the framework depends on them):
//  - Awake runs when the component is created on an active object, or when an
//    inactive object first becomes active; OnEnable follows at once when the
//    component is enabled. Awake runs whether or not the component is enabled.
//  - Instantiating a template or loading a scene creates every object first,
//    then runs Awake/OnEnable object by object (pre-order), component by
//    component (creation order), before returning / before the loaded notice.
//  - Start runs once, in phase 4 of the first frame after the component was
//    first enabled on an active object, before its first Update.
//  - Deactivating an object runs OnDisable on its enabled components and stops
//    their step routines and named invocations; disabling one component stops
//    neither.
//  - Update phases visit components in creation order; a component created or
//    activated during a phase joins from the next phase.
//  - OnDestroy runs only for components that got Awake; children go first.
//  - A destroying object gets no further hooks.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;
class Scene;
class Routine;

// A started step routine; stale once the routine ends or is stopped.
struct RoutineHandle {
  uint64_t id = 0;
  constexpr bool operator==(const RoutineHandle&) const = default;
  constexpr explicit operator bool() const { return id != 0; }
};

// Per-frame hooks the lifecycle walks from their own lists, so a frame costs
// per component that defines the hook rather than per component.
enum ComponentHook : uint8_t {
  kHookFixedUpdate = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
  kHookOnGUI = 8,
  kHookAll = 15,  // the walked hooks
  // OnBecameVisible or OnBecameInvisible: not walked, but only the objects
  // that have such a component need their renderers' bounds on frames that
  // draw nothing.
  kHookVisibility = 16,
};
constexpr int kHookCount = 4;

// Aligned to a cache line, so the fields every walk and most hooks read (the
// object's header, the state flags, the transform) share the first line.
class alignas(64) Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // The hooks of kHookAll and kHookVisibility that this component's type
  // defines; a type not told (made other than through AddComponent<T> or the
  // registry) is walked for every hook. Read when the component joins its object.
  uint8_t hooks() const { return hooks_; }
  // Dense number of this component's concrete type, for lookups by table
  // (ComponentCast); kept once the component sits on an object.
  uint32_t type_slot() const { return type_slot_ ? type_slot_ - 1 : FindTypeSlot(); }
  void set_hooks(uint8_t hooks) {
    if (!owner_) hooks_ = hooks;
  }

  SceneObject* scene_object() const { return owner_; }
  Transform* transform() const { return transform_; }
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;

  // Enabled for behaviours; always true for plain components.
  virtual bool enabled() const { return true; }
  // Object active in the hierarchy, component enabled, not being destroyed.
  bool is_active_and_enabled() const { return enabled_called_ && !is_destroying() && !owner_destroying_; }
  bool has_awoken() const { return awoken_; }
  bool has_started() const { return started_; }

  // Step routines and named invocations run on the component's runner
  // (engine/routines). They stop when the object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string_view method);  // a registered method returning Routine
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view method);
  void StopAllRoutines();
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Application notices.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Pointer hooks from colliders on this object.
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerUpAsButton() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  // Physics hooks, delivered after the physics step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
  virtual void OnParticleCollision(SceneObject* /*other*/) {}
  // Rendering notices.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnGUI() {}

 protected:
  void OnDestroyRequested() override;
  void Dispose() override;

 private:
  friend class SceneObject;
  friend class Lifecycle;
  friend class Behaviour;
  void RunAwakeAndEnable();  // object became active in hierarchy
  void RunEnable();
  void RunDisable();
  uint32_t FindTypeSlot() const;
  // Hot: what the per-frame walks test and what most hooks follow. They
  // fill the tail of Object's header, in the first cache line.
  bool started_ = false;
  bool enabled_called_ = false;    // OnEnable ran and no OnDisable since
  bool owner_destroying_ = false;  // the object's destroying flag, copied so walks need not read the object
  bool awoken_ = false;
  bool start_queued_ = false;
  uint8_t hooks_ = kHookAll | kHookVisibility;
  Transform* transform_ = nullptr;  // the object's, which never changes
  // Cold.
  SceneObject* owner_ = nullptr;
  size_t lifecycle_slot_ = 0;           // place in the lifecycle list, for removal in constant time
  size_t hook_slots_[kHookCount] = {};  // places in the per-hook lists
  mutable uint32_t type_slot_ = 0;      // slot + 1; 0 until known
};

// The hooks T defines (overrides anywhere below Component). A member that
// cannot be named plainly (overloaded, hidden) counts as defined.
template <class T>
constexpr uint8_t HooksOf() {
  uint8_t m = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
    m |= kHookFixedUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) m |= kHookUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
    m |= kHookLateUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>; }) m |= kHookOnGUI;
  if constexpr (
      !requires { requires std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()>; } ||
      !requires { requires std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>; })
    m |= kHookVisibility;
  return m;
}

class Behaviour : public Component {
 public:
  bool enabled() const override { return enabled_; }
  void set_enabled(bool enabled);

 private:
  bool enabled_ = true;
};

// Runs the per-frame phases over all live components.
class Lifecycle {
 public:
  static void RunStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  // Calls fn on every live, active and enabled component (application notices).
  template <class F>
  static void ForEachActive(F&& fn) {
    size_t n = Components().size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = Components()[i];
      if (c && c->is_active_and_enabled()) fn(c);
    }
  }
  // The components whose type defines `hook`, in the order they were added
  // (holes where some were removed, closed at the next RunStarts).
  static std::vector<Component*>& HookList(ComponentHook hook);
  // The same as ForEachActive over the components whose type defines `hook`.
  template <class F>
  static void ForEachActiveWith(ComponentHook hook, F&& fn) {
    std::vector<Component*>& list = HookList(hook);
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      if (c && c->is_active_and_enabled()) fn(c);
    }
  }
  static size_t Count();
  // Live components whose type has kHookVisibility.
  static size_t VisibilityListeners();
  // Called when a component stops being active and enabled through its
  // object's deactivation or destruction (routines and invocations stop).
  using StopListener = void (*)(Component*);
  static void AddStopListener(StopListener l);
  static void NotifyStopped(Component* c);
  static void Reset();

 private:
  friend class Component;
  friend class SceneObject;
  static std::vector<Component*>& Components();
  static void Add(Component* c);
  static void Remove(Component* c);
  static void QueueStart(Component* c);
  static void Compact();
};

}  // namespace engine
