#pragma once
// The scene's rewarded-video button logic: asks the ads facade for a video and
// raises success, failure or "not ready".
#include <string>

#include "engine/core/component.h"
#include "framework/core/safe_event.h"

namespace Vexo::ADS {

class RewardedShowController : public engine::Behaviour {
 public:
  // The first one created; later ones remove themselves at once.
  static RewardedShowController* Instance();
  static SafeEvent<>& rewardedSuccess();
  static SafeEvent<>& rewardedFail();
  static SafeEvent<>& rewardedNotRady();

  void Awake() override;
  void OnDestroy() override;
  // next_scene is not used.
  void Show(const std::string& next_scene = {});
};

}  // namespace Vexo::ADS
