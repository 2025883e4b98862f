#pragma once
// The game's keep-screen-awake offer: the screen never dims in the game's
// own scenes (the Scenes values 2 to 40) and dims after 60 s elsewhere, so
// cartoons and voice lines play on without a touch.
#include <set>
#include <string>

#include "framework/scene_management/sleepless_offer.h"

namespace Vexo::SceneManagement {

class SleeplessSceneOffer : public SleeplessSceneBaseOffer {
 public:
  SleeplessSceneOffer();
  std::set<std::string> ScenesList() override { return slepless_scenes; }

  std::set<std::string> slepless_scenes;
};

}  // namespace Vexo::SceneManagement
