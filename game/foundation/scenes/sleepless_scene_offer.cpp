/*
 * Walks the values 2 to 40 and drops those whose SceneName is merely their number, so
 * AstronomerNew (42) and TicketBooth (43) stay out.
 */
#include "game/foundation/scenes/sleepless_scene_offer.h"

#include "engine/core/registry.h"
#include "game/foundation/scenes/scenes.h"

namespace Vexo::SceneManagement {

VEXO_INITIALIZE_SCENE_OFFER(SleeplessSceneOffer);

SleeplessSceneOffer::SleeplessSceneOffer() {
  for (int v = 2; v <= 40; ++v) {
    std::string name = SceneName(static_cast<Scenes>(v));
    if (name != std::to_string(v)) slepless_scenes.insert(name);  // 14 and 15 name no scene
  }
}

}  // namespace Vexo::SceneManagement
