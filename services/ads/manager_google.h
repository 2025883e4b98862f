#pragma once
// The older static ads face; every call forwards to the ads facade and the
// arguments it kept for its old callers are not used.
#include <string>

#include "services/ads/ads_manager.h"

namespace Vexo {

class ManagerGoogle {
 public:
  static bool Show(ADS::AdType type, const std::string& /*network*/ = {}) { return ADS::AdsManager::Show(type); }
  static bool IsAdmobEnabled() { return ADS::AdsManager::IsAdsEnabled(); }
  template <class Unused>
  static void HideSmallBanner(Unused) {
    ADS::AdsManager::HideSmallBanner();
  }
  template <class Unused>
  static void ShowSmallBanner(Unused, ADS::AdPosition position) {
    ADS::AdsManager::ShowSmallBanner(position);
  }
  template <class Unused>
  static bool ShowInterstitial(Unused, bool /*ignore_delay*/ = false) {
    return ADS::AdsManager::ShowInterstitial(false);
  }
  template <class Unused>
  static void ShowFullscreenBanner(Unused, bool /*ignore_delay*/ = false) {
    ADS::AdsManager::ShowInterstitial();
  }
  template <class Unused>
  static bool ShowRewardedVideoAd(Unused, bool /*ignore_delay*/ = false) {
    return ADS::AdsManager::ShowRewardedVideoAd(false);
  }
};

}  // namespace Vexo
