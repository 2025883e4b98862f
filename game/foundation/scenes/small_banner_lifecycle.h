#pragma once
// The game's banner rules: the scenes where the small banner never shows and
// those where it sits elsewhere than at the bottom centre.
#include <map>
#include <set>
#include <string>

#include "services/ads/banner_lifecycle.h"

namespace Vexo::ADS {

class SmallBannerLifecycle : public Core::SmallBannerAdLifecycle {
 public:
  SmallBannerLifecycle();
  // Start-up hook: takes over from the current lifecycle.
  static void StaticAwake();

  bool IsVisibleOnScene(const std::string& scene) override;
  AdPosition GetPositionOnScene(const std::string& scene) override;

  std::set<std::string> not_allowed_scenes;
  std::map<std::string, AdPosition> position_override_scenes;
};

}  // namespace Vexo::ADS
