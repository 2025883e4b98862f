#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
int g_hold_awake = 0;
}

SceneObject::SceneObject(std::string name, bool ui) {
  set_name(std::move(name));
  transform_ = ui ? new RectTransform() : new Transform();
  transform_->set_hooks(ui ? HooksOf<RectTransform>() : HooksOf<Transform>());
  transform_->owner_ = this;
  transform_->owner_object_ = this;
  transform_->awoken_ = true;
  components_.push_back(transform_);
  Lifecycle::Add(transform_);
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Scene* scene, bool ui) {
  if (!scene) scene = Scene::Active();
  if (!scene) scene = Scene::Add("Untitled", -1, "");
  auto* o = new SceneObject(std::move(name), ui);
  o->scene_ = scene;
  scene->AddRoot(o);
  o->active_in_hierarchy_ = true;
  return o;
}

SceneObject* SceneObject::CreateChild(Transform* parent, std::string name, bool ui) {
  SceneObject* o = Create(std::move(name), parent ? parent->scene_object()->scene() : nullptr, ui);
  if (parent) o->transform_->SetParent(parent, false);
  return o;
}

Scene* SceneObject::scene() const {
  const SceneObject* root = transform_->root()->scene_object();
  return root->scene_;
}

void SceneObject::HoldAwake(bool hold) { g_hold_awake += hold ? 1 : -1; }
bool SceneObject::awake_held() { return g_hold_awake > 0; }

Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.make_object) return nullptr;
  Object* o = type.make_object();
  auto* c = dynamic_cast<Component*>(o);
  if (!c) {
    delete o;
    return nullptr;
  }
  Ref<Component> r(c);
  Attach(c);
  return r.get();
}

void SceneObject::Attach(Component* c) {
  c->owner_ = this;
  c->owner_object_ = this;
  components_.push_back(c);
  Lifecycle::Add(c);
  if (active_in_hierarchy_ && !awake_held()) c->RunAwakeAndEnable();  // may destroy `this`
}

void SceneObject::Detach(Component* c) { std::erase(components_, c); }

void SceneObject::SetActive(bool active) {
  if (active == active_self_ || is_destroying()) return;
  active_self_ = active;
  Transform* p = transform_->parent();
  UpdateActiveInHierarchy(p ? p->scene_object()->active_in_hierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parent_active) {
  bool now = parent_active && active_self_;
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  Ref<SceneObject> self(this);
  if (now) {
    if (!awake_held()) {
      std::vector<Ref<Component>> comps(components_.begin(), components_.end());
      for (auto& c : comps) {
        if (!self || !active_in_hierarchy_) return;
        if (c) c->RunAwakeAndEnable();
      }
    }
  } else {
    std::vector<Ref<Component>> comps(components_.begin(), components_.end());
    for (auto& c : comps) {
      if (!self) return;
      if (Component* k = c.get()) {
        k->RunDisable();
        Lifecycle::NotifyStopped(k);
      }
    }
  }
  if (!self) return;
  std::vector<Transform*> kids = transform_->children();
  std::vector<Ref<SceneObject>> refs;
  for (Transform* t : kids) refs.emplace_back(t->scene_object());
  for (auto& r : refs) {
    if (!self) return;
    if (r) r->UpdateActiveInHierarchy(active_in_hierarchy_);
  }
}

void SceneObject::AwakeTree() {
  if (!active_in_hierarchy_) return;
  Ref<SceneObject> self(this);
  std::vector<Ref<Component>> comps(components_.begin(), components_.end());
  for (auto& c : comps) {
    if (!self || !active_in_hierarchy_) return;
    if (c) c->RunAwakeAndEnable();
  }
  // The last component's Awake may have destroyed this object (a second singleton).
  if (!self || !active_in_hierarchy_) return;
  std::vector<Ref<SceneObject>> refs;
  for (Transform* t : transform_->children()) refs.emplace_back(t->scene_object());
  for (auto& r : refs) {
    if (!self) return;
    if (r) r->AwakeTree();
  }
}

void SceneObject::MarkDestroying() {
  Object::MarkDestroying();
  for (Component* c : components_) c->MarkDestroying();
  for (Transform* t : transform_->children()) t->scene_object()->MarkDestroying();
}

void SceneObject::OnDestroyRequested() {
  // Children first, then our own components (the transform last).
  std::vector<Ref<SceneObject>> kids;
  for (Transform* t : transform_->children()) kids.emplace_back(t->scene_object());
  for (auto& k : kids)
    if (k) DestroyNow(k.get());
  std::vector<Ref<Component>> comps(components_.begin() + 1, components_.end());
  for (auto& c : comps)
    if (c) DestroyNow(c.get());
}

void SceneObject::Dispose() {
  if (Transform* p = transform_->parent())
    Transform::RemoveChild(p, transform_);
  else if (scene_)
    scene_->RemoveRoot(this);
  Lifecycle::Remove(transform_);
  components_.clear();
  delete transform_;
  delete this;
}

void SceneObject::MoveToScene(Scene* s) {
  if (transform_->parent() || scene_ == s || !s) return;
  if (scene_) scene_->RemoveRoot(this);
  scene_ = s;
  s->AddRoot(this);
}

void SceneObject::DontDestroyOnLoad() { transform_->root()->scene_object()->MoveToScene(Scene::Persistent()); }

}  // namespace engine
