#pragma once
// The shared ad state that code without the ads SDK reads and watches:
// supported and enabled ad types (saved), the ad-sound mute and whether a
// full-screen ad covers the screen.
#include "framework/core/safe_event.h"

namespace Vexo::ADS {

enum class AdTypeFlags : int {
  None = 0,
  Small = 1,
  Interstitial = 2,
  Rewarded = 4,
  Native = 8,
  MediumRectangle = 16,
  Everything = 31
};
constexpr AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
  return static_cast<AdTypeFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
  return static_cast<AdTypeFlags>(static_cast<int>(a) & static_cast<int>(b));
}

namespace Core {

class AdsInterop {
 public:
  static constexpr const char* enabledAdTypesInPrefs = "typesadsavailable";
  static constexpr const char* deprecatedAdStateInPrefs = "AdmobDisabled";
  static constexpr AdTypeFlags minimumAds = AdTypeFlags::None;

  // Records the supported types and computes the enabled ones; returns them before masking.
  static AdTypeFlags InitAndGetAd(AdTypeFlags supported_ads, AdTypeFlags minimum_ads = AdTypeFlags::None);
  static AdTypeFlags enabledAds();
  static void set_enabledAds(AdTypeFlags value);
  static AdTypeFlags supportedAds();
  static bool muteSounds();
  static void set_muteSounds(bool value);
  static bool isFullscreenAdVisible();
  // Raises the event on every write, also when the value does not change.
  static void set_isFullscreenAdVisible(bool value);
  static bool AllowAdditionalAd();

  static SafeEvent<AdTypeFlags>& OnEnabledAdsChanged();
  static SafeEvent<bool>& OnMuteSoundsChanged();
  static SafeEvent<bool>& OnFullscreenAdVisibilityChanged();
  static void Reset();
};

}  // namespace Core
}  // namespace Vexo::ADS
