#pragma once
// Fills the voice player's character lists from voice keys, in the player's
// language, so a scene names its lines by key.
#include <string>
#include <vector>

#include "engine/core/component.h"

class VoiceLists : public engine::Behaviour {
 public:
  std::vector<std::string> yaHochy, davayteIgrat, orveleSpeek, murvi;
  void Awake() override;
};
