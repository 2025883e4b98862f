#pragma once
// Transforms: 3D local position, rotation and scale; parent and ordered children.
#include <vector>

#include "engine/core/component.h"

namespace engine {

class RectTransform;

class Transform : public Component {
 public:
  // Setting the value a transform has, bit for bit, changes nothing: its
  // version and world stamp stay, and so does whatever was worked out from them.
  Vector3 local_position() const { return local_position_; }
  void set_local_position(Vector3 p) {
    if (__builtin_memcmp(&p, &local_position_, sizeof p) == 0) return;
    local_position_ = p;
    Changed();
  }
  Quaternion local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quaternion q) {
    const Quaternion n = q.normalized();
    if (__builtin_memcmp(&n, &local_rotation_, sizeof n) == 0) return;
    local_rotation_ = n;
    Changed();
  }
  Vector3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_euler_angles(Vector3 e) { set_local_rotation(Quaternion::Euler(e)); }
  Vector3 local_scale() const { return local_scale_; }
  void set_local_scale(Vector3 s) {
    if (__builtin_memcmp(&s, &local_scale_, sizeof s) == 0) return;
    local_scale_ = s;
    Changed();
  }

  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  Vector3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
  Vector3 lossy_scale() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Matrix4x4 local_to_world() const;
  Matrix4x4 world_to_local() const { return local_to_world().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return local_to_world().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return world_to_local().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
  void Translate(Vector3 d) { set_local_position(local_position_ + d); }
  void Rotate(Vector3 euler) { set_local_rotation(local_rotation_ * Quaternion::Euler(euler)); }

  Transform* parent() const { return parent_; }
  // Moves under `parent` (null: scene root). keep_world keeps the world pose.
  void SetParent(Transform* parent, bool keep_world = true);
  const std::vector<Transform*>& children() const {
    if (child_holes_) CompactChildren();
    return children_;
  }
  int child_count() const { return static_cast<int>(children().size()); }
  Transform* GetChild(int i) const { return i >= 0 && i < child_count() ? children_[i] : nullptr; }
  Transform* Find(std::string_view name) const;  // direct child, or a "a/b/c" path
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform* other) const;
  Transform* root() const;

  // Bumped on every change of this transform (not its parents); cheap change tests.
  unsigned version() const { return version_; }
  // Changes whenever the world matrix may have (this transform or a parent
  // moved, or the parent changed); equal stamps mean the same world pose.
  uint64_t world_stamp() const { return WorldStamp(); }

  // Asks for the cache line of the pose ahead of a walk that will move it.
  void PrefetchPose() const { __builtin_prefetch(&local_position_, 1); }

  // This transform as a RectTransform, or null; no cast, so rect walks stay cheap.
  RectTransform* as_rect();
  const RectTransform* as_rect() const;

 protected:
  void Changed() { ++version_; }
  bool is_rect_ = false;

 private:
  friend class SceneObject;
  friend class Scene;
  // Removal leaves a hole found through the child's slot; the list closes
  // up on its next read, so destroying many children stays linear.
  static void AddChild(Transform* parent, Transform* child);
  static void RemoveChild(Transform* parent, Transform* child);
  void CompactChildren() const;
  // Brings the cached world matrix up to date; returns the stamp it has.
  uint64_t WorldStamp() const;
  // The pose and its version fill one cache line of their own: a move
  // touches that line alone.
  alignas(64) Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_ = Vector3::one();
  unsigned version_ = 0;
  Transform* parent_ = nullptr;
  mutable std::vector<Transform*> children_;
  mutable size_t child_holes_ = 0;
  mutable size_t sibling_slot_ = 0;  // index in the parent's children or the scene's roots
  // The world matrix as last worked out, valid while this transform's
  // version, parent and the parent's stamp are those it came from: UI and
  // scroll code ask for world points every frame, mostly of still objects.
  mutable Matrix4x4 world_;
  mutable uint64_t world_stamp_ = 0;  // 0: not worked out
  mutable uint64_t world_parent_stamp_ = 0;
  mutable const Transform* world_parent_ = nullptr;
  mutable unsigned world_version_ = 0;
};

// Layout data of UI objects; the UI module computes rectangles from it.
class RectTransform : public Transform {
 public:
  RectTransform() { is_rect_ = true; }
  Vector2 anchor_min{0.5f, 0.5f};
  Vector2 anchor_max{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 size_delta{100, 100};
  Vector2 anchored_position() const { return anchored_position_; }
  void set_anchored_position(Vector2 p) {
    anchored_position_ = p;
    ApplyLayout();
  }
  void set_anchors(Vector2 min, Vector2 max) {
    anchor_min = min;
    anchor_max = max;
    ApplyLayout();
  }
  void set_size_delta(Vector2 s) {
    size_delta = s;
    ApplyLayout();
  }
  // Places the local position from the parent's rect, the anchors, the pivot and
  // the anchored position (and does the same for RectTransform children).
  void ApplyLayout();
  // Rectangle in local space, from the parent's rect (or the given parent size at the root).
  Rect rect() const;
  // The same for a parent of the given size (walks that know it skip the climb to the root).
  Rect RectIn(Vector2 parent_size) const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  void SetSizeWithCurrentAnchors(int axis, float size);
  // For a layout pass that places the whole tree once when done (ApplyLayout):
  // the same changes for a parent of the given size, placing nothing.
  void SetSizeWithCurrentAnchorsIn(int axis, float size, Vector2 parent_size);
  void set_anchored_position_unplaced(Vector2 p) { anchored_position_ = p; }
  // Size of the root canvas when this rect has no RectTransform parent.
  static Vector2 root_size;

 private:
  // ApplyLayout below a parent whose rect is known, so a subtree costs linear time.
  void ApplyLayoutIn(const Rect& parent_rect);
  Vector2 anchored_position_;
};

inline RectTransform* Transform::as_rect() { return is_rect_ ? static_cast<RectTransform*>(this) : nullptr; }
inline const RectTransform* Transform::as_rect() const {
  return is_rect_ ? static_cast<const RectTransform*>(this) : nullptr;
}

}  // namespace engine
