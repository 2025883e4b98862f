// Phase 9 (Animate), after the animators: skeletons advance and pose; bones'
// stand-in objects follow them; eye constraints move their eyes; overriding
// stand-ins push their bones; then bone followers and bounding-box followers
// read the final poses.
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/bounding_box_follower.h"
#include "engine/skeleton/eye_constraint.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/utility_bone.h"

namespace engine {
namespace {

template <class T, class F>
void Each(const std::vector<T*>& list, F&& f) {
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i)
    if (T* t = list[i]; t && t->is_active_and_enabled()) f(t);
}

class SkeletonSystem : public EngineSystem {
 public:
  void Animate() override {
    Each(SkeletonAnimation::All(),
         [](SkeletonAnimation* s) { s->Update(s->unscaled_time ? Time::unscaled_delta_time() : Time::delta_time()); });
    Each(UtilityBone::All(), [](UtilityBone* u) { u->FollowBone(); });
    Each(EyeConstraint::All(), [](EyeConstraint* e) { e->DoUpdate(Time::delta_time()); });
    Each(UtilityBone::All(), [](UtilityBone* u) { u->OverrideBone(); });
    Each(BoneFollower::All(), [](BoneFollower* f) { f->DoUpdate(); });
    Each(BoundingBoxFollower::All(), [](BoundingBoxFollower* f) { f->DoUpdate(); });
  }
};

VEXO_SYSTEM(SkeletonSystem, 910);

}  // namespace
}  // namespace engine
