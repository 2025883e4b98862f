#include "engine/core/component.h"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
std::vector<Component*> g_components;
// One list per hook bit, each in the order components were added (the order
// of g_components), with its own count of holes.
std::vector<Component*> g_hook_lists[kHookCount];
size_t g_hook_nulls[kHookCount] = {};
std::vector<Ref<Component>> g_pending_start;
std::vector<Lifecycle::StopListener> g_stop_listeners;
size_t g_nulls = 0;
size_t g_visibility_listeners = 0;

}  // namespace

Component::~Component() { Lifecycle::Remove(this); }

uint32_t Component::FindTypeSlot() const {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, uint32_t> slots;
  uint32_t slot;
  {
    std::lock_guard lock(mutex);
    slot = slots.try_emplace(typeid(*this), static_cast<uint32_t>(slots.size())).first->second;
  }
  // Only kept once attached: before that a constructor may still be running,
  // and its type is not yet the final one.
  if (owner_) type_slot_ = slot + 1;
  return slot;
}

const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

void Component::RunAwakeAndEnable() {
  if (is_destroying() || owner_->is_destroying()) return;
  Ref<Component> self(this);
  if (!awoken_) {
    awoken_ = true;
    LogExceptions([&] { Awake(); });
    if (!self || is_destroying() || owner_->is_destroying()) return;
  }
  if (enabled() && !enabled_called_ && owner_->active_in_hierarchy()) RunEnable();
}

void Component::RunEnable() {
  enabled_called_ = true;
  Ref<Component> self(this);
  LogExceptions([&] { OnEnable(); });
  if (self && !started_) Lifecycle::QueueStart(this);
}

void Component::RunDisable() {
  if (!enabled_called_) return;
  enabled_called_ = false;
  LogExceptions([&] { OnDisable(); });
}

void Component::OnDestroyRequested() {
  Ref<Component> self(this);
  if (enabled_called_) {
    enabled_called_ = false;
    LogExceptions([&] { OnDisable(); });
  }
  if (!self) return;
  Lifecycle::NotifyStopped(this);
  if (awoken_) LogExceptions([&] { OnDestroy(); });
}

void Component::Dispose() {
  if (owner_) owner_->Detach(this);
  delete this;
}

void Behaviour::set_enabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (!owner_ || !owner_->active_in_hierarchy() || !awoken_ || is_destroying()) return;
  if (e)
    RunEnable();
  else
    RunDisable();
}

// ---- Lifecycle ----

std::vector<Component*>& Lifecycle::Components() { return g_components; }

std::vector<Component*>& Lifecycle::HookList(ComponentHook hook) {
  int bit = 0;
  while (bit < kHookCount - 1 && !(hook & (1 << bit))) ++bit;
  return g_hook_lists[bit];
}

void Lifecycle::Add(Component* c) {
  c->lifecycle_slot_ = g_components.size();
  g_components.push_back(c);
  if (c->hooks_ & kHookVisibility) ++g_visibility_listeners;
  for (int h = 0; h < kHookCount; ++h) {
    if (!(c->hooks_ & (1 << h))) continue;
    c->hook_slots_[h] = g_hook_lists[h].size();
    g_hook_lists[h].push_back(c);
  }
}

void Lifecycle::Remove(Component* c) {
  size_t i = c->lifecycle_slot_;
  if (i < g_components.size() && g_components[i] == c) {
    g_components[i] = nullptr;
    ++g_nulls;
    if (c->hooks_ & kHookVisibility) --g_visibility_listeners;
  }
  for (int h = 0; h < kHookCount; ++h) {
    auto& list = g_hook_lists[h];
    size_t j = c->hook_slots_[h];
    if ((c->hooks_ & (1 << h)) && j < list.size() && list[j] == c) {
      list[j] = nullptr;
      ++g_hook_nulls[h];
    }
  }
}

void Lifecycle::Compact() {
  if (g_nulls != 0) {
    std::erase(g_components, nullptr);
    for (size_t i = 0; i < g_components.size(); ++i) g_components[i]->lifecycle_slot_ = i;
    g_nulls = 0;
  }
  for (int h = 0; h < kHookCount; ++h) {
    if (g_hook_nulls[h] == 0) continue;
    auto& list = g_hook_lists[h];
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->hook_slots_[h] = i;
    g_hook_nulls[h] = 0;
  }
}

void Lifecycle::QueueStart(Component* c) {
  if (c->start_queued_) return;
  c->start_queued_ = true;
  g_pending_start.emplace_back(c);
}

void Lifecycle::RunStarts() {
  Compact();
  auto pending = std::move(g_pending_start);
  g_pending_start.clear();
  for (auto& r : pending) {
    Component* c = r.get();
    if (!c) continue;
    c->start_queued_ = false;
    if (c->started_ || !c->is_active_and_enabled()) continue;
    c->started_ = true;
    LogExceptions([&] { c->Start(); });
  }
}

// Components added during the walk wait for the next one; removed ones
// leave a hole that is skipped.
//
// Over a large scene each call would wait on memory for the component and
// for the transform it likely moves; the walk asks for both a few entries
// ahead. It reads only entries not yet visited, each still live (a removal
// leaves a hole at once), and a prefetch never faults.
template <class F>
static void RunPhase(ComponentHook which, F&& hook) {
  constexpr size_t kComponentAhead = 64;
  constexpr size_t kTransformAhead = 32;  // by then the component's line has come
  auto& list = Lifecycle::HookList(which);
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kComponentAhead < n) __builtin_prefetch(list[i + kComponentAhead]);
    if (i + kTransformAhead < n)
      if (const Component* ahead = list[i + kTransformAhead]; ahead && ahead->transform())
        ahead->transform()->PrefetchPose();
    Component* c = list[i];
    if (c && c->has_started() && c->is_active_and_enabled()) LogExceptions([&] { hook(c); });
  }
}

void Lifecycle::RunFixedUpdate() {
  RunPhase(kHookFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}
void Lifecycle::RunUpdate() {
  RunPhase(kHookUpdate, [](Component* c) { c->Update(); });
}
void Lifecycle::RunLateUpdate() {
  RunPhase(kHookLateUpdate, [](Component* c) { c->LateUpdate(); });
}

size_t Lifecycle::Count() { return g_components.size() - g_nulls; }
size_t Lifecycle::VisibilityListeners() { return g_visibility_listeners; }

void Lifecycle::AddStopListener(StopListener l) {
  if (std::find(g_stop_listeners.begin(), g_stop_listeners.end(), l) == g_stop_listeners.end())
    g_stop_listeners.push_back(l);
}

void Lifecycle::NotifyStopped(Component* c) {
  for (auto l : g_stop_listeners) l(c);
}

void Lifecycle::Reset() {
  g_pending_start.clear();
  Compact();
}

}  // namespace engine
