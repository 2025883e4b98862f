#pragma once
// The game's rate-me offer: every few finished activities it sends the child
// through "RateMeScene" on the way to the next scene. The count lives in the
// preference "RateMeLogic", which the main menu sets back to -1.
#include <set>
#include <string>

#include "engine/core/component.h"
#include "services/rate_me/rate_me_base_offer.h"

namespace Vexo::RateMePlugin {

class RateMeOffer : public RataMeBaseOffer {
 public:
  static constexpr const char* counterKey = "RateMeLogic";

  RateMeOffer();
  std::string OfferScene() override { return "RateMeScene"; }
  std::set<std::string> ScenesList() override { return rate_me_after_end; }
  float Interval(const std::string&) override { return default_interval; }
  bool CanBeShown(const std::string& current_scene) override;
  const std::set<std::string>& CounterScenes() const { return counter_scenes; }

  std::set<std::string> counter_scenes;     // leaving one counts one activity
  std::set<std::string> rate_me_after_end;  // the dialogue may come after these
};

// Shows the scene's dialogue at its first frame, whatever the limits.
class C_StartShowRateMe : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace Vexo::RateMePlugin
