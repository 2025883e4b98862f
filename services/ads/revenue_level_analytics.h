#pragma once
// Milestones of ad value from the remote configuration (a number of ads
// shown, or a lifetime revenue): each one reached sends its analytics event,
// once per install.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ads_types.h"

namespace Vexo::ADS {

class RevenueLevelAnalytics {
 public:
  static constexpr const char* prefs_prefix = "vexoAdsAnalytic";
  // Asks the remote configuration to call OnRemoteConfigUpdated once its values are active.
  static void Init();
  // "Revenue" on the iPhone, "Depth" elsewhere.
  static std::string GetRevenueLevelKey();
  static std::string RemoteKey() { return "VexoAds" + GetRevenueLevelKey() + "Level"; }
  static void OnRemoteConfigUpdated();
  static void Collect(const engine::AdImpression& impression);
  // Levels still to reach, highest threshold first.
  static const std::vector<std::pair<std::string, double>>& config();
  static void Reset();
};

}  // namespace Vexo::ADS
