#pragma once
// Building objects from scene data and templates, and writing them back
// (cloning goes through the same format).
//
// {"objects": [{"id": 1, "name": "A", "parent": 0, "active": true, "tag": "Untagged",
//   "layer": 0, "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//   "rect": {"anchor_min": [..], "anchor_max": [..], "pivot": [..], "size_delta": [..],
//            "anchored_position": [..]},
//   "components": [{"type": "SpriteRenderer", "enabled": true, ...fields}]}]}
// "type" and "enabled" are reserved in a component entry; fields take other names.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

// An object template from the resource folder ("*.template.json").
class Template : public Object {
 public:
  Template();
  ~Template() override;
  Json& doc() { return *doc_; }
  const Json& doc() const { return *doc_; }

 private:
  std::unique_ptr<Json> doc_;
};

struct BuildResult {
  std::vector<SceneObject*> roots;  // objects of the data without a parent in it, in order
  int errors = 0;
};

// Creates the objects of `doc` in `scene` (under `parent` when given), reads
// their fields, resolves references, then runs Awake/OnEnable. Unknown types
// and fields are logged naming `where` and the object; the rest loads.
BuildResult BuildObjects(const Json& doc, Scene* scene, Transform* parent, const std::string& where);

// Writes an object and its children in the same format (ids from 1 in pre-order).
Json SerializeTree(const SceneObject* root);

SceneObject* Instantiate(const Template* t, Transform* parent = nullptr);
SceneObject* Instantiate(const Template* t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
// Clones the component's object and returns the matching component of the copy.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr) {
  if (!original) return nullptr;
  SceneObject* copy = Instantiate(original->scene_object(), parent);
  if (!copy) return nullptr;
  auto mine = original->scene_object()->template GetComponents<T>();
  auto theirs = copy->GetComponents<T>();
  for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
    if (mine[i] == original) return theirs[i];
  return copy->GetComponent<T>();
}
// Loads the template at a resource path and instantiates it.
SceneObject* InstantiateResource(const std::string& path, Transform* parent = nullptr);

}  // namespace engine
