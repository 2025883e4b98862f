// Plugs the mixer into the frame: the device opens at start in window mode,
// and sources advance (frame clock) and report their ends in the animation
// phase, on unscaled time so sound goes on while the game is paused.
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine_options.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace engine {
namespace {

class AudioSystem : public EngineSystem {
 public:
  void Start(const EngineOptions& options) override {
    if (!options.headless && options.audio) AudioMixer::OpenDevice();
  }
  void Animate() override { AudioMixer::Update(Time::unscaled_delta_time()); }
  void Shutdown() override { AudioMixer::Reset(); }
};

}  // namespace

VEXO_SYSTEM(AudioSystem, 960);

}  // namespace engine
