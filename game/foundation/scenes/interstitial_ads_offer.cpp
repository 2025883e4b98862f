/*
 * Fills the exclusion set with scene names at construction; Scenes::None goes in as the text
 * "None", and ScenesList returns a copy.
 */
#include "game/foundation/scenes/interstitial_ads_offer.h"

#include "engine/core/registry.h"
#include "game/foundation/scenes/scenes.h"

namespace Vexo::SceneManagement {

VEXO_INITIALIZE_SCENE_OFFER(InterstitialAdsOffer);

InterstitialAdsOffer::InterstitialAdsOffer() {
  for (Scenes s : {Scenes::None, Scenes::MainMenu, Scenes::RateMeScene}) not_allowed_interstitial.insert(SceneName(s));
}

}  // namespace Vexo::SceneManagement
