#pragma once
// The game's interstitial offer: none after the main menu or the rate-me scene.
#include "services/ads/interstitial_ads_base_offer.h"

namespace Vexo::SceneManagement {

class InterstitialAdsOffer : public ADS::Core::InterstitialAdsBaseOffer {
 public:
  InterstitialAdsOffer();
  std::set<std::string> ScenesList() override { return not_allowed_interstitial; }
  std::set<std::string> not_allowed_interstitial;
};

}  // namespace Vexo::SceneManagement
