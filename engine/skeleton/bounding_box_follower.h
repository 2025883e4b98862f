#pragma once
// Follows the bounding-box attachment a slot shows: the polygon of the
// current one, in this object's local space (points()), empty while the slot
// shows something else. Kept current by the skeleton system after skeletons
// update. With `use_collider`, a PolygonCollider2D on this object (added
// when missing) takes the polygon and is enabled only while one is shown.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

class BoundingBoxFollower : public Behaviour {
 public:
  BoundingBoxFollower();
  ~BoundingBoxFollower() override;

  Ref<SkeletonAnimation> skeleton_animation;
  std::string slot_name;
  bool is_trigger = false;
  bool use_collider = true;

  // Collects the names of the slot's bounding boxes in the current skin (and the
  // default skin); again after a skin change or repack when `overwrite`.
  void Initialize(bool overwrite = false);
  const std::vector<std::string>& attachment_names() const { return names_; }
  // Name of the bounding box shown now, or empty.
  const std::string& current_attachment_name() const { return current_; }
  const std::vector<Vector2>& points() const { return points_; }
  bool has_polygon() const { return !points_.empty(); }
  PolygonCollider2D* collider() const { return collider_.get(); }

  void Start() override { Initialize(false); }
  void DoUpdate();

  static const std::vector<BoundingBoxFollower*>& All();

 private:
  bool initialized_ = false;
  std::vector<std::string> names_;
  std::string current_;
  std::vector<Vector2> points_;
  Ref<PolygonCollider2D> collider_;
};

}  // namespace engine
