/*
 * Finds active objects by name, path or tag with a walk over the loaded scenes and then the
 * persistent one, where a visitor returning true ends the walk at the first match and one
 * returning false goes on to gather them all.
 */
#include "engine/scene/find.h"

namespace engine {

SceneObject* FindObject(std::string_view name) {
  // "a/b" paths name a child below a root object.
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    SceneObject* root = FindObject(name.substr(0, slash));
    if (!root) return nullptr;
    // For "a/b/c" the lookup above takes "a" and this one gets "b/c".
    Transform* t = root->transform()->Find(name.substr(slash + 1));
    return t && t->scene_object()->active_in_hierarchy() ? t->scene_object() : nullptr;
  }
  SceneObject* found = nullptr;
  detail::ForEachObject(false, [&](SceneObject* o) {
    if (o->name() == name) {
      found = o;
      return true;
    }
    return false;
  });
  return found;
}

SceneObject* FindWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  detail::ForEachObject(false, [&](SceneObject* o) {
    if (o->tag() == tag) {
      found = o;
      return true;
    }
    return false;
  });
  return found;
}

std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  detail::ForEachObject(false, [&](SceneObject* o) {
    if (o->tag() == tag) out.push_back(o);
    return false;
  });
  return out;
}

}  // namespace engine
