// Runs particles and trails once a frame in the animation phase.
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"

namespace engine {
namespace {

class EffectsSystem : public EngineSystem {
 public:
  void Animate() override {
    // Copied into Refs because FrameStep runs collision hooks, which may create or destroy systems
    // and so change the list behind All(). A destroyed entry then tests as null.
    std::vector<Ref<ParticleSystem>> systems(ParticleSystem::All().begin(), ParticleSystem::All().end());
    for (auto& ps : systems)
      if (ps && ps->is_active_and_enabled())
        ps->FrameStep(ps->use_unscaled_time ? Time::unscaled_delta_time() : Time::delta_time());
    // Listed after the particle steps, so trails that those hooks added or removed are already
    // accounted for.
    std::vector<Ref<TrailRenderer>> trails(TrailRenderer::All().begin(), TrailRenderer::All().end());
    for (auto& t : trails)
      if (t && t->is_active_and_enabled()) t->Record(Time::time());
  }
};

}  // namespace

VEXO_SYSTEM(EffectsSystem, 950);

}  // namespace engine
