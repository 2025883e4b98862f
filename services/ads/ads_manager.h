#pragma once
// The ads facade, as far as the scene flow and the game rely on it so far:
// the enabled test, interstitials that always let a waiting transition go on,
// and the small banner's position and forced visibility.
#include <functional>

#include "services/ads/ads_interop.h"

namespace Vexo::ADS {

enum class BannerPosition {
  TopCenter = 0,
  TopLeft = 1,
  TopRight = 2,
  BottomCenter = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Undefined = 7
};

class AdsManager {
 public:
  static bool IsAdsEnabled();
  static bool IsAdsEnabled(AdTypeFlags types);
  // Without a ready interstitial, the closed callback runs in the next frame.
  static void ShowInterstitial();
  static bool IsInterstitialReady();
  static bool IsRewardedReady();
  // False when the show was refused.
  static bool ShowRewarded(std::function<void()> on_success, std::function<void()> on_fail);
  static void SetBannerPosition(BannerPosition position);
  static BannerPosition banner_position();
  static void HideSmallBanner();
  static void ShowSmallBanner(BannerPosition position);
  // -1 forced hidden, 1 forced shown, 0 free; until the end of the scene.
  static int forced_banner_state();
  static bool manager_built();
  static void AwakeManager();
  static SafeEvent<>& OnInterstitialClosed();
  static void Reset();
};

}  // namespace Vexo::ADS
