/*
 * Delivers notifications to listeners grouped by event type. An entry either shares ownership of
 * its listener, tracks it as an engine object, or holds a bare pointer, and Alive decides from
 * that whether it may be called. Posting skips dead entries but leaves them in place;
 * RemoveRedundancies clears them out, and runs after each scene load.
 */
#include "game/foundation/events/event_manager.h"

#include "engine/core/delegate.h"
#include "engine/core/registry.h"

VEXO_REGISTER(EvenetManager, CustomEditorComponent) {
  b.Method("RemoveRedundancies", &EvenetManager::RemoveRedundancies);
}

bool EvenetManager::Entry::Alive() const {
  if (!listener) return false;
  if (keep) return true;
  if (object.id().valid()) {
    engine::Object* o = object.get();
    return o && !o->is_destroying();
  }
  // A listener that is neither shared nor an engine object cannot be tracked and counts as alive,
  // so its owner must remove it before deleting it.
  return true;
}

void EvenetManager::SingletonAwake() {
  engine::SceneManager::scene_loaded().Add(
      engine::Delegate<void(engine::Scene*, engine::LoadSceneMode)>::Bind<&EvenetManager::OnSceneLoaded>(this));
}

void EvenetManager::SingletonDestroy() {
  engine::SceneManager::scene_loaded().Remove(
      engine::Delegate<void(engine::Scene*, engine::LoadSceneMode)>::Bind<&EvenetManager::OnSceneLoaded>(this));
  listeners_.clear();
}

void EvenetManager::OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) { RemoveRedundancies(); }

void EvenetManager::Add(PersonEventType event_type, Entry entry) {
  auto& list = listeners_[event_type];
  if (!list) list = std::make_shared<List>();
  list->push_back(std::move(entry));
}

void EvenetManager::AddListener(PersonEventType event_type, IListener* listener) {
  if (!listener) return;
  Entry e;
  e.listener = listener;
  // Casts across from the interface to the engine base; on success the entry can notice when the
  // object is destroyed.
  if (auto* o = dynamic_cast<engine::Object*>(listener)) e.object = engine::Ref<engine::Object>(o);
  Add(event_type, std::move(e));
}

void EvenetManager::AddListener(PersonEventType event_type, std::shared_ptr<IListener> listener) {
  if (!listener) return;
  Entry e;
  // The raw pointer is read before the move leaves the shared one empty.
  e.listener = listener.get();
  e.keep = std::move(listener);
  Add(event_type, std::move(e));
}

void EvenetManager::PostNotification(PersonEventType event_type, engine::Component* sender, engine::Object* param) {
  auto it = listeners_.find(event_type);
  if (it == listeners_.end()) return;
  // Sharing the list keeps it valid if a listener calls RemoveEvent for this type during the walk.
  std::shared_ptr<List> list = it->second;
  // Walk from the last entry down, reading the list afresh at each step: a
  // listener may remove itself (or others) while it is called. A copy of the
  // entry keeps a plain listener alive for the length of its own call.
  for (size_t i = list->size(); i-- > 0;) {
    // If the call at index 4 of five entries removes three, two remain; index 3 is then out of
    // range and the walk resumes at 1.
    if (i >= list->size()) {
      if (list->empty()) break;
      i = list->size() - 1;
    }
    Entry e = (*list)[i];
    if (e.Alive()) e.listener->OnEvent(event_type, sender, param);
  }
}

void EvenetManager::RemoveEvent(PersonEventType event_type) { listeners_.erase(event_type); }

// Takes out the first match only; a listener added twice for this type stays registered once.
bool EvenetManager::RemoveListener(PersonEventType event_type, const IListener* to_remove) {
  auto it = listeners_.find(event_type);
  if (it == listeners_.end()) return false;
  auto& list = *it->second;
  for (auto e = list.begin(); e != list.end(); ++e)
    if (e->listener == to_remove) {
      list.erase(e);
      return true;
    }
  return false;
}

// Stops after one entry across all types, so a listener registered for several events needs a call
// for each, until false comes back.
bool EvenetManager::RemoveListener(const IListener* to_remove) {
  for (auto& [type, list] : listeners_)
    for (auto e = list->begin(); e != list->end(); ++e)
      if (e->listener == to_remove) {
        list->erase(e);
        return true;
      }
  return false;
}

void EvenetManager::RemoveRedundancies() {
  std::map<PersonEventType, std::shared_ptr<List>> kept;
  for (auto& [type, list] : listeners_) {
    // Going backwards keeps the indices still to be checked valid after an erase.
    for (size_t i = list->size(); i-- > 0;)
      if (!(*list)[i].Alive()) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    if (!list->empty()) kept.emplace(type, list);
  }
  listeners_ = std::move(kept);
}

// Dead entries are included until the next RemoveRedundancies.
size_t EvenetManager::ListenerCount(PersonEventType event_type) const {
  auto it = listeners_.find(event_type);
  return it == listeners_.end() ? 0 : it->second->size();
}
