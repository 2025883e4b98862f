// Steps every tween once per frame, in the animation phase.
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

class TweenSystem : public EngineSystem {
 public:
  void Animate() override { Tweens::Update(Time::delta_time(), Time::unscaled_delta_time()); }
  void Shutdown() override { Tweens::Reset(); }
};

}  // namespace

VEXO_SYSTEM(TweenSystem, 930);

}  // namespace engine
