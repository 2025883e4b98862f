#pragma once
// Scene objects: a name, tag, layer, active flag, a transform and components.
// A scene owns its root objects; an object owns its components and children.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
struct TypeInfo;

class SceneObject : public Object {
 public:
  // Creates an active object at the root of `scene` (null: the active scene).
  static SceneObject* Create(std::string name = "GameObject", Scene* scene = nullptr, bool ui = false);
  // A child of `parent` (local pose zero).
  static SceneObject* CreateChild(Transform* parent, std::string name = "GameObject", bool ui = false);

  Transform* transform() const { return transform_; }
  RectTransform* rect_transform() const { return transform_ ? transform_->as_rect() : nullptr; }
  Scene* scene() const;

  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    T* c = new T(std::forward<A>(args)...);
    c->set_hooks(HooksOf<T>());
    // Awake may destroy the new component, or this whole object at once (a
    // second scene singleton): only the handles are read afterwards.
    Ref<T> added(c);
    Ref<SceneObject> self(this);
    Attach(c);
    return self && !is_destroying() ? added.get() : nullptr;
  }
  // Adds a component created by the registry from its type; null when the type is not a component.
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (Component* c : components_)
      if (auto* t = ComponentCast<T>(c); t && !c->is_destroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = ComponentCast<T>(c); t && !c->is_destroying()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (T* t = ch->scene_object()->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      SceneObject* o = t->scene_object();
      if (!include_inactive && !o->active_in_hierarchy_) continue;
      if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<Component*>& components() const { return components_; }

  // Moves this root object into the persistent scene.
  void DontDestroyOnLoad();

  // Scene loading: while held, new components wait for AwakeTree().
  static void HoldAwake(bool hold);
  static bool awake_held();
  // Runs Awake/OnEnable for every component not yet awoken in the active part of the tree.
  void AwakeTree();

 protected:
  void OnDestroyRequested() override;
  void Dispose() override;
  void MarkDestroying() override;
  // Marks this object alone (not its subtree) and tells its components, whose
  // walks read their own flag rather than the object's.
  void MarkOwnDestroying();

 private:
  friend class Transform;
  friend class Scene;
  SceneObject(std::string name, bool ui);
  ~SceneObject() override;
  void Attach(Component* c);
  void Detach(Component* c);
  void UpdateActiveInHierarchy(bool parent_active);
  // This object's own part of the walks; false when its children are to be skipped.
  bool ApplyActiveInHierarchy(bool parent_active);
  bool AwakeOwn();
  void MoveToScene(Scene* s);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (Component* c : components_)
      if (auto* t = ComponentCast<T>(c); t && !c->is_destroying()) out.push_back(t);
    for (Transform* ch : transform_->children()) ch->scene_object()->CollectInChildren<T>(out, include_inactive);
  }
  friend class Component;
  Transform* transform_ = nullptr;
  std::vector<Component*> components_;
  Scene* scene_ = nullptr;  // for root objects; children ask their root
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool i) const {
  return owner_->GetComponentInChildren<T>(i);
}
template <class T>
T* Component::GetComponentInParent(bool i) const {
  return owner_->GetComponentInParent<T>(i);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool i) const {
  return owner_->GetComponentsInChildren<T>(i);
}

}  // namespace engine
