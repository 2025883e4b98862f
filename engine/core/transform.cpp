/*
 * Maintains the transform hierarchy: cached world matrices, reparenting, sibling order and the
 * anchor layout of RectTransform. World values are derived from local ones through the parent
 * chain, and setters convert back to local before storing. Child lists use the same slots and
 * holes as a scene's roots, so code that needs true indices calls children() or root_objects()
 * first. Layout runs downward, turning anchors and the parent's rect into local positions.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

Vector2 RectTransform::root_size{1920, 1080};

uint64_t Transform::WorldStamp() const {
  static uint64_t next_stamp = 0;
  // Climbs to the root on each call, which also refreshes the parent's world_ before it is used
  // below.
  const uint64_t parent_stamp = parent_ ? parent_->WorldStamp() : 0;
  // The cache holds while the own version, the parent and the parent's stamp are unchanged. Stamps
  // are unique and start at 1, so 0 means never computed, or no parent.
  if (world_stamp_ && world_version_ == version_ && world_parent_ == parent_ && world_parent_stamp_ == parent_stamp)
    return world_stamp_;
  Matrix4x4 m = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
  world_ = parent_ ? parent_->world_ * m : m;
  world_version_ = version_;
  world_parent_ = parent_;
  world_parent_stamp_ = parent_stamp;
  world_stamp_ = ++next_stamp;
  return world_stamp_;
}

Matrix4x4 Transform::local_to_world() const {
  WorldStamp();
  return world_;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->local_to_world().MultiplyPoint(local_position_) : local_position_;
}

void Transform::set_position(Vector3 p) {
  set_local_position(parent_ ? parent_->world_to_local().MultiplyPoint(p) : p);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_; }

// World rotation is parent * local, so the parent's inverse goes on the left.
void Transform::set_rotation(Quaternion q) { set_local_rotation(parent_ ? parent_->rotation().inverse() * q : q); }

Vector3 Transform::lossy_scale() const {
  // A per-axis product up the chain, rotations left out: 2 under 3 reads as 6.
  return parent_ ? Vector3::Scale(parent_->lossy_scale(), local_scale_) : local_scale_;
}

void Transform::SetParent(Transform* parent, bool keep_world) {
  // Only an object with children can close a cycle; the walk up is skipped for leaves.
  if (parent == parent_ || parent == this || (parent && !children_.empty() && parent->IsChildOf(this))) return;
  SceneObject* obj = scene_object();
  // The world pose and scene are read while the old parent is still linked, since all of them are
  // found through it.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossy_scale();
  Scene* scene = obj->scene();
  if (parent_) {
    RemoveChild(parent_, this);
  } else if (scene) {
    scene->RemoveRoot(obj);
  }
  parent_ = parent;
  StructureChanged();
  if (parent) {
    AddChild(parent, this);
    obj->scene_ = nullptr;
  } else {
    // A detached object becomes a root of the scene its old root was in.
    obj->scene_ = scene;
    if (scene) scene->AddRoot(obj);
  }
  if (keep_world) {
    set_position(wp);
    set_rotation(wr);
    Vector3 ps = parent ? parent->lossy_scale() : Vector3::one();
    // Divides the parent's scale out: world 6 under a parent of 3 gives local 2. A zero parent
    // scale leaves the value undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    set_local_scale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  // Activity follows the new parent; a root counts as having an active one.
  obj->UpdateActiveInHierarchy(parent ? parent->scene_object()->active_in_hierarchy() : true);
  Changed();
}

Transform* Transform::Find(std::string_view name) const {
  auto slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* c : children()) {
    if (c->scene_object()->name() == head) {
      if (slash == std::string_view::npos) return c;
      // Several children may share a name, so a failed descent tries the next one: "Arm/Hand"
      // returns the first Hand found under any Arm.
      if (Transform* t = c->Find(name.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    parent_->children();  // closes holes, so the slot is the index
    return static_cast<int>(sibling_slot_);
  }
  if (Scene* s = scene_object()->scene()) {
    s->root_objects();
    return static_cast<int>(sibling_slot_);
  }
  return 0;
}

void Transform::AddChild(Transform* parent, Transform* child) {
  child->sibling_slot_ = parent->children_.size();
  parent->children_.push_back(child);
}

void Transform::RemoveChild(Transform* parent, Transform* child) {
  auto& list = parent->children_;
  size_t i = child->sibling_slot_;
  // Falls back to a search when the remembered slot does not hold the child; a transform not in
  // the list is ignored.
  if (i >= list.size() || list[i] != child) {
    auto it = std::find(list.begin(), list.end(), child);
    if (it == list.end()) return;
    i = static_cast<size_t>(it - list.begin());
  }
  list[i] = nullptr;
  ++parent->child_holes_;
}

void Transform::CompactChildren() const {
  std::erase(children_, nullptr);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->sibling_slot_ = i;
  child_holes_ = 0;
}

template <class V, class T, class SlotOf>
static void MoveTo(V& list, T item, int index, SlotOf slot_of) {
  // The item is taken out first, so `index` is its final position: moving A to 2 in [A, B, C]
  // gives [B, C, A]. Values out of range are clamped to the ends.
  std::erase(list, item);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
  for (size_t i = 0; i < list.size(); ++i) slot_of(list[i]) = i;
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    // Closes holes first, because MoveTo writes a slot through every entry and a null one would
    // crash.
    parent_->children();
    MoveTo(parent_->children_, this, index, [](Transform* t) -> size_t& { return t->sibling_slot_; });
  } else if (Scene* s = scene_object()->scene()) {
    s->root_objects();
    MoveTo(s->roots_, scene_object(), index, [](SceneObject* o) -> size_t& { return o->transform()->sibling_slot_; });
  }
  Changed();
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform, so it counts as its own child; SetParent relies on the walk to
  // refuse cycles.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// ---- RectTransform ----

Rect RectTransform::rect() const {
  Vector2 ps = root_size;
  // A parent without a rect counts as root_size, as does having no parent.
  if (auto* p = parent() ? parent()->as_rect() : nullptr) ps = p->rect().size();
  return RectIn(ps);
}

Rect RectTransform::RectIn(Vector2 ps) const {
  // The anchors take a share of the parent and size_delta adds to it. Anchors 0 to 1 in a width of
  // 1920 with size_delta -20 give 1900; a pivot of 0.5 then puts x at -950.
  float w = (anchor_max.x - anchor_min.x) * ps.x + size_delta.x;
  float h = (anchor_max.y - anchor_min.y) * ps.y + size_delta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::ApplyLayout() {
  // Centred on the origin: 1920 by 1080 starts at (-960, -540).
  Rect pr{-root_size.x / 2, -root_size.y / 2, root_size.x, root_size.y};
  if (auto* p = parent() ? parent()->as_rect() : nullptr) pr = p->rect();
  ApplyLayoutIn(pr);
}

void RectTransform::ApplyLayoutIn(const Rect& pr) {
  // The reference point lies between the anchors at the pivot's fraction. Anchors 0 to 1 with
  // pivot 0.5 give 0.5, which in a parent from -960 with width 1920 lands on 0.
  Vector2 a{anchor_min.x + (anchor_max.x - anchor_min.x) * pivot.x,
            anchor_min.y + (anchor_max.y - anchor_min.y) * pivot.y};
  Vector2 ref{pr.x + a.x * pr.width, pr.y + a.y * pr.height};
  Vector3 lp = local_position();
  set_local_position({ref.x + anchored_position_.x, ref.y + anchored_position_.y, lp.z});
  // The size is passed down, so children need not climb the chain through rect(). A child that is
  // a plain Transform ends the pass for its subtree.
  const Rect own = RectIn(pr.size());
  for (Transform* c : children())
    if (auto* rc = c->as_rect()) rc->ApplyLayoutIn(own);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  Matrix4x4 m = local_to_world();
  // Corners run from minimum x and y along y first, then around the rect.
  out[0] = m.MultiplyPoint({r.x, r.y, 0});
  out[1] = m.MultiplyPoint({r.x, r.y_max(), 0});
  out[2] = m.MultiplyPoint({r.x_max(), r.y_max(), 0});
  out[3] = m.MultiplyPoint({r.x_max(), r.y, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 ps = root_size;
  if (auto* p = parent() ? parent()->as_rect() : nullptr) ps = p->rect().size();
  SetSizeWithCurrentAnchorsIn(axis, size, ps);
  ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchorsIn(int axis, float size, Vector2 ps) {
  // Solves RectIn for size_delta: a width of 500 with anchors 0 to 1 in 1920 needs -1420. Any axis
  // other than 0 means height.
  if (axis == 0)
    size_delta.x = size - (anchor_max.x - anchor_min.x) * ps.x;
  else
    size_delta.y = size - (anchor_max.y - anchor_min.y) * ps.y;
}

}  // namespace engine
