/*
 * Creates scene objects, attaches their components, and carries activation, awakening and
 * destruction through the hierarchy. A new object starts as a scene root and may then be moved
 * under a parent; from then on its scene is found through its root. Component callbacks can
 * destroy or switch off objects in the middle of a walk, so those walks hold Ref handles and
 * copied lists and test them again before each step. Destruction takes descendants first, then the
 * object's components, and Dispose frees the transform and the object.
 */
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
  transform_->transform_ = transform_;
  transform_->awoken_ = true;
  // The transform goes in first because OnDestroyRequested skips index 0 and leaves the transform
  // to Dispose.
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
  // Set directly, with no activation pass: the transform is the sole component so far and is
  // already marked awoken.
  o->active_in_hierarchy_ = true;
  return o;
}

SceneObject* SceneObject::CreateChild(Transform* parent, std::string name, bool ui) {
  SceneObject* o = Create(std::move(name), parent ? parent->scene_object()->scene() : nullptr, ui);
  // Create made it an active root. SetParent takes it out of the root list and switches it off if
  // the parent is inactive.
  if (parent) o->transform_->SetParent(parent, false);
  return o;
}

Scene* SceneObject::scene() const {
  // scene_ is kept on roots alone; SetParent clears it on children, so the answer comes from the
  // top of the tree.
  const SceneObject* root = transform_->root()->scene_object();
  return root->scene_;
}

// A counter, so holds can nest; each true needs a matching false before components awake on attach
// again.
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
  // The handle is taken before Attach, since Awake may destroy the component; the result is then
  // null.
  Ref<Component> r(c);
  Attach(c);
  return r.get();
}

void SceneObject::Attach(Component* c) {
  // The back-pointers and the destroying flag are set before Awake can run and read them. On an
  // inactive object, or while awake is held, the component waits for ApplyActiveInHierarchy or
  // AwakeTree.
  c->owner_ = this;
  c->transform_ = transform_;
  c->owner_destroying_ = is_destroying();
  components_.push_back(c);
  StructureChanged();
  Lifecycle::Add(c);
  if (active_in_hierarchy_ && !awake_held()) c->RunAwakeAndEnable();  // may destroy `this`
}

void SceneObject::Detach(Component* c) {
  std::erase(components_, c);
  StructureChanged();
}

void SceneObject::SetActive(bool active) {
  if (active == active_self_ || is_destroying()) return;
  active_self_ = active;
  Transform* p = transform_->parent();
  // Under an inactive parent, switching on changes active_self_ alone: the combined state stays
  // false and the walk ends at once.
  UpdateActiveInHierarchy(p ? p->scene_object()->active_in_hierarchy_ : true);
}

// Tree walks use an explicit stack, never recursion: a hierarchy built by code
// may be any depth. Each walk visits children in order, a whole subtree
// before the next sibling, and skips the children of an object that was
// destroyed (or switched off) by its own components meanwhile.
namespace {
using ChildSteps = std::vector<std::pair<Ref<SceneObject>, Ref<SceneObject>>>;  // (object, its parent)
void PushChildren(ChildSteps& stack, SceneObject* parent) {
  const auto& kids = parent->transform()->children();
  Ref<SceneObject> p(parent);
  // Pushed in reverse so the first child is popped first. For children [A, B], A is on top, and
  // A's own children are then stacked above B.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back(Ref<SceneObject>((*it)->scene_object()), p);
}
// Runs `visit(object, parent)` over the subtree below `top`, pre-order; a
// false result skips that object's children.
template <class Visit>
void WalkBelow(SceneObject* top, Visit visit) {
  ChildSteps stack;
  PushChildren(stack, top);
  while (!stack.empty()) {
    auto [child, parent] = std::move(stack.back());
    stack.pop_back();
    // Both handles are tested because an earlier visit may have destroyed the child or its parent
    // since they were pushed.
    if (child && parent && visit(child.get(), parent.get())) PushChildren(stack, child.get());
  }
}
}  // namespace

bool SceneObject::ApplyActiveInHierarchy(bool parent_active) {
  bool now = parent_active && active_self_;
  // An unchanged result prunes the subtree, as descendants depend on this object only through this
  // flag.
  if (now == active_in_hierarchy_) return false;
  active_in_hierarchy_ = now;
  StructureChanged();
  Ref<SceneObject> self(this);
  if (now) {
    if (!awake_held()) {
      // Callbacks may add or remove components, so the loop uses a copy. It stops as soon as one
      // of them destroys this object or switches it off.
      std::vector<Ref<Component>> comps(components_.begin(), components_.end());
      for (auto& c : comps) {
        if (!self || !active_in_hierarchy_) return false;
        if (c) c->RunAwakeAndEnable();
      }
    }
  } else {
    std::vector<Ref<Component>> comps(components_.begin(), components_.end());
    for (auto& c : comps) {
      if (!self) return false;
      if (Component* k = c.get()) {
        k->RunDisable();
        Lifecycle::NotifyStopped(k);
      }
    }
  }
  return static_cast<bool>(self);
}

void SceneObject::UpdateActiveInHierarchy(bool parent_active) {
  if (!ApplyActiveInHierarchy(parent_active)) return;
  WalkBelow(this, [](SceneObject* o, SceneObject* parent) {
    // The parent's flag is read at visit time, so a child follows any change a callback made
    // meanwhile.
    return o->ApplyActiveInHierarchy(parent->active_in_hierarchy_);
  });
}

bool SceneObject::AwakeOwn() {
  if (!active_in_hierarchy_) return false;
  Ref<SceneObject> self(this);
  std::vector<Ref<Component>> comps(components_.begin(), components_.end());
  for (auto& c : comps) {
    if (!self || !active_in_hierarchy_) return false;
    if (c) c->RunAwakeAndEnable();
  }
  // The last component's Awake may have destroyed this object (a second singleton).
  return self && active_in_hierarchy_;
}

void SceneObject::AwakeTree() {
  if (!AwakeOwn()) return;
  WalkBelow(this, [](SceneObject* o, SceneObject*) { return o->AwakeOwn(); });
}

void SceneObject::MarkDestroying() {
  // Flags the whole subtree with a plain stack; the visiting order does not matter here.
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->MarkOwnDestroying();
    for (Component* c : o->components_) c->MarkDestroying();
    for (Transform* t : o->transform_->children()) stack.push_back(t->scene_object());
  }
}

void SceneObject::MarkOwnDestroying() {
  // The qualified call bypasses this class's override, which would mark the whole subtree.
  Object::MarkDestroying();
  for (Component* c : components_) c->owner_destroying_ = true;
}

void SceneObject::OnDestroyRequested() {
  MarkOwnDestroying();  // DestroyNow marked the object alone
  // Children first, then our own components (the transform last). The
  // subtree goes in post-order, so each object is childless when it goes.
  std::vector<Ref<SceneObject>> order;
  // Each entry is an object and the index of its next child. An object enters `order` once its
  // children are used up: with children A (holding A1) and B, the order is A1, A, B.
  std::vector<std::pair<SceneObject*, size_t>> stack{{this, 0}};
  while (!stack.empty()) {
    SceneObject* o = stack.back().first;
    const auto& kids = o->transform_->children();
    if (size_t next = stack.back().second++; next < kids.size()) {
      SceneObject* k = kids[next]->scene_object();
      k->MarkOwnDestroying();  // as if reached from its parent's destroy
      stack.emplace_back(k, 0);
      continue;
    }
    if (o != this) order.emplace_back(o);
    stack.pop_back();
  }
  // Destroying one object may take others in the list with it; their handles then read null and
  // are skipped.
  for (auto& k : order)
    if (k) DestroyNow(k.get());
  // Starts after the transform, which stays usable while the other components are torn down.
  std::vector<Ref<Component>> comps(components_.begin() + 1, components_.end());
  for (auto& c : comps)
    if (c) DestroyNow(c.get());
}

void SceneObject::Dispose() {
  // Unlinking comes first because it needs the transform's parent and slot; `delete this` has to
  // be last.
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
  // A child always shares its root's scene, so only a root can move; a null or unchanged target
  // does nothing.
  if (transform_->parent() || scene_ == s || !s) return;
  if (scene_) scene_->RemoveRoot(this);
  scene_ = s;
  s->AddRoot(this);
}

// Called on a child, this moves the whole tree it belongs to.
void SceneObject::DontDestroyOnLoad() { transform_->root()->scene_object()->MoveToScene(Scene::Persistent()); }

}  // namespace engine
