/*
 * Tracks the polygon that a slot currently shows and hands it to a collider. Initialize() gathers
 * the box names and obtains the collider, then DoUpdate() recomputes points_ and current_ from the
 * slot's present attachment, starting from empty each time. The names are only a listing:
 * DoUpdate() doesn't consult them, so a box outside the list is still followed.
 */
#include "engine/skeleton/bounding_box_follower.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/skeleton/instances.h"

namespace engine {

BoundingBoxFollower::BoundingBoxFollower() { Instances<BoundingBoxFollower>::Add(this); }
BoundingBoxFollower::~BoundingBoxFollower() { Instances<BoundingBoxFollower>::Remove(this); }
const std::vector<BoundingBoxFollower*>& BoundingBoxFollower::All() { return Instances<BoundingBoxFollower>::All(); }

void BoundingBoxFollower::Initialize(bool overwrite) {
  if (initialized_ && !overwrite) return;
  // Set before the lookups, so a call that finds no skeleton or slot also counts; a later try
  // needs `overwrite`.
  initialized_ = true;
  names_.clear();
  SkeletonAnimation* sa = skeleton_animation.get();
  Skeleton* sk = sa ? sa->skeleton() : nullptr;
  if (!sk) return;
  int si = sk->FindSlotIndex(slot_name);
  if (si < 0) {
    Log::Warning("BoundingBoxFollower on '" + scene_object()->name() + "': no slot named '" + slot_name + "'");
    return;
  }
  // Shared by both skins: a name already listed from the current skin isn't listed again from the
  // default one.
  auto collect = [&](const Skin* skin) {
    if (!skin) return;
    for (auto& e : skin->GetAttachments(si))
      if (AttachmentAs<BoundingBoxAttachment>(e.attachment.get()) &&
          std::find(names_.begin(), names_.end(), e.name) == names_.end())
        names_.push_back(e.name);
  };
  collect(sk->skin());
  collect(sk->data()->default_skin());
  if (use_collider && !names_.empty() && !collider_) {
    collider_ = GetComponent<PolygonCollider2D>();
    if (!collider_) collider_ = scene_object()->AddComponent<PolygonCollider2D>();
  }
  DoUpdate();
}

void BoundingBoxFollower::DoUpdate() {
  points_.clear();
  current_.clear();
  SkeletonAnimation* sa = skeleton_animation.get();
  Skeleton* sk = sa ? sa->skeleton() : nullptr;
  Slot* slot = sk ? sk->FindSlot(slot_name) : nullptr;
  auto* bb = slot ? AttachmentAs<BoundingBoxAttachment>(slot->attachment()) : nullptr;
  PolygonCollider2D* col = collider_.get();
  // Fewer than three points enclose no area, so such a box counts as none shown.
  if (!bb || bb->vertices.size() < 3) {
    if (col && col->enabled()) col->set_enabled(false);
    return;
  }
  current_ = bb->name;
  Transform* skel = sa->transform();
  Transform* self = transform();
  points_.reserve(bb->vertices.size());
  for (Vector2 v : bb->vertices) {
    // Bone space to skeleton space, to world, to this object's space; the last step cancels this
    // object's own placement, since points_ is local to it.
    Vector2 s = slot->bone()->LocalToWorld(v);
    Vector3 w = skel->TransformPoint({s.x, s.y, 0});
    points_.push_back(Vector2(self->InverseTransformPoint(w)));
  }
  if (col) {
    if (col->points != points_) col->points = points_;
    col->is_trigger = is_trigger;
    if (!col->enabled()) col->set_enabled(true);
  }
}

VEXO_REGISTER(BoundingBoxFollower, engine::Behaviour) {
  b.Field("skeleton_animation", &BoundingBoxFollower::skeleton_animation)
      .Field("slot_name", &BoundingBoxFollower::slot_name)
      .Field("is_trigger", &BoundingBoxFollower::is_trigger)
      .Field("use_collider", &BoundingBoxFollower::use_collider);
}

}  // namespace engine
