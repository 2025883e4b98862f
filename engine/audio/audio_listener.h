#pragma once
// The one listener: a master volume and a pause for every source that does
// not ignore it. The component marks the hearing object in scene data; the
// volume and pause are global.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  static float volume();
  static void set_volume(float volume);
  static bool pause();
  static void set_pause(bool paused);
};

}  // namespace engine
