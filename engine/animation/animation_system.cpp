// Advances every active animator in phase 9 (Animate), in creation order.
#include "engine/animation/animator.h"
#include "engine/animation/clip_target.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace engine {
namespace {

class AnimationSystem : public EngineSystem {
 public:
  void Animate() override {
    const auto& all = Animator::All();
    AnimatorFramePass pass;
    // Animators made during this pass join on the next frame.
    size_t n = all.size();
    for (size_t i = 0; i < n && i < all.size(); ++i) {
      Animator* a = all[i];
      if (!a || !a->is_active_and_enabled()) continue;
      float dt = a->update_mode == AnimatorUpdateMode::UnscaledTime ? Time::unscaled_delta_time() : Time::delta_time();
      a->Update(dt);
    }
  }
};

VEXO_SYSTEM(AnimationSystem, 900);

}  // namespace
}  // namespace engine
