#pragma once
// Interstitials between scenes: the scene loader asks this offer last, while
// the screen is dark; when it shows an ad the loader waits for it to close.
#include <set>
#include <string>

#include "framework/scene_management/scene_offer.h"

namespace Vexo::ADS::Core {

class InterstitialAdsBaseOffer : public ISceneOffer {
 public:
  bool IsEmpty() override { return false; }
  bool IsValid() override { return true; }
  int priority() const override { return -300; }
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  // Scenes after which no interstitial may show.
  std::set<std::string> ScenesList() override = 0;
  std::string OfferScene() override { return {}; }
  // Decided by the scene being left, not the target.
  virtual bool CanBeShown(const std::string& current_scene);
  virtual void OnShow(const std::string&) {}
};

}  // namespace Vexo::ADS::Core
