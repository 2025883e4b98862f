#pragma once
// Scene data's way to start a sound by name when the scene starts, such as a
// menu's music. The same music already playing in its group goes on
// untouched (duplicates are off), so coming back to a scene does not restart it.
#include <string>

#include "engine/core/component.h"

namespace Vexo::Audio {

class AudioPlayOnStart : public engine::Behaviour {
 public:
  std::string sound;
  int group = 2;  // MUSIC
  float volume = 1;
  bool loop = true;

  void Start() override;
};

}  // namespace Vexo::Audio
