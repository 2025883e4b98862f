#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
std::vector<Component*> g_components;
std::vector<Ref<Component>> g_pending_start;
std::vector<Lifecycle::StopListener> g_stop_listeners;
size_t g_nulls = 0;

}  // namespace

Component::~Component() { Lifecycle::Remove(this); }

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }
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

void Lifecycle::Add(Component* c) {
  c->lifecycle_slot_ = g_components.size();
  g_components.push_back(c);
}

void Lifecycle::Remove(Component* c) {
  size_t i = c->lifecycle_slot_;
  if (i < g_components.size() && g_components[i] == c) {
    g_components[i] = nullptr;
    ++g_nulls;
  }
}

void Lifecycle::Compact() {
  if (g_nulls == 0) return;
  std::erase(g_components, nullptr);
  for (size_t i = 0; i < g_components.size(); ++i) g_components[i]->lifecycle_slot_ = i;
  g_nulls = 0;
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

template <class F>
static void RunPhase(F&& hook) {
  size_t n = g_components.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = g_components[i];
    if (c && c->has_started() && c->is_active_and_enabled()) LogExceptions([&] { hook(c); });
  }
}

void Lifecycle::RunFixedUpdate() {
  RunPhase([](Component* c) { c->FixedUpdate(); });
}
void Lifecycle::RunUpdate() {
  RunPhase([](Component* c) { c->Update(); });
}
void Lifecycle::RunLateUpdate() {
  RunPhase([](Component* c) { c->LateUpdate(); });
}

size_t Lifecycle::Count() { return g_components.size() - g_nulls; }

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
