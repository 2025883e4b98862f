/*
 * Starts one named sound through a fluent audio request when the component starts, with the group,
 * volume and looping taken from scene data; an empty name plays nothing.
 */
#include "framework/audio/audio_play_on_start.h"

#include "engine/core/registry.h"
#include "framework/audio/audio_controller_base.h"

namespace Vexo::Audio {

void AudioPlayOnStart::Start() {
  if (sound.empty()) return;
  AudioControllerBase::Play(std::vector<std::string>{sound})
      .Group(group)
      .Volume(volume)
      .Loop(loop)
      .AllowDuplicate(false)
      .Start();
}

VEXO_REGISTER(AudioPlayOnStart, engine::Behaviour) {
  b.Field("sound", &AudioPlayOnStart::sound)
      .Field("group", &AudioPlayOnStart::group)
      .Field("volume", &AudioPlayOnStart::volume)
      .Field("loop", &AudioPlayOnStart::loop);
}

}  // namespace Vexo::Audio
