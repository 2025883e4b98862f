#pragma once
// Finding objects across the loaded scenes and the persistent scene.
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace detail {
// Calls fn on every object (pre-order, scenes in load order, persistent last); stops when fn returns true.
template <class F>
bool VisitObjects(SceneObject* o, bool include_inactive, F& fn) {
  if (o->is_destroying() || (!include_inactive && !o->active_in_hierarchy())) return false;
  if (fn(o)) return true;
  for (Transform* c : o->transform()->children())
    if (VisitObjects(c->scene_object(), include_inactive, fn)) return true;
  return false;
}
template <class F>
void ForEachObject(bool include_inactive, F fn) {
  std::vector<Scene*> scenes = Scene::Loaded();
  scenes.push_back(Scene::Persistent());
  for (Scene* s : scenes)
    for (SceneObject* o : std::vector<SceneObject*>(s->root_objects()))
      if (VisitObjects(o, include_inactive, fn)) return;
}
}  // namespace detail

// Active objects only, as the engine these scenes were made for does.
SceneObject* FindObject(std::string_view name);
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);

template <class T>
T* FindObjectOfType(bool include_inactive = false) {
  T* found = nullptr;
  detail::ForEachObject(include_inactive, [&](SceneObject* o) {
    for (Component* c : o->components())
      if (auto* t = ComponentCast<T>(c); t && !c->is_destroying() && (include_inactive || c->enabled())) {
        found = t;
        return true;
      }
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool include_inactive = false) {
  std::vector<T*> out;
  detail::ForEachObject(include_inactive, [&](SceneObject* o) {
    for (Component* c : o->components())
      if (auto* t = ComponentCast<T>(c); t && !c->is_destroying() && (include_inactive || c->enabled()))
        out.push_back(t);
    return false;
  });
  return out;
}

}  // namespace engine
