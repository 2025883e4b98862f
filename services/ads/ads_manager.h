#pragma once
// The ads facade over the mediation SDK: builds its manager a few seconds
// after start, keeps its format switches and ad-sound mute in step with the
// shared ad state, marks full-screen ads visible and invisible, and turns the
// SDK's callbacks into events and one-shot rewarded actions.
// The banner's rules live in the current banner lifecycle.
#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/platform/ads_types.h"
#include "services/ads/ads_interop.h"

namespace engine {
class MediationManager;
class BannerView;
struct AdsInitialization;
}  // namespace engine

namespace Vexo::ADS {

using AdType = engine::AdType;
using AdPosition = engine::AdPosition;
using AdSize = engine::AdSize;
using BannerPosition = engine::AdPosition;

namespace Core {
class BaseBannerLifecycle;
}

class AdsManager {
 public:
  using Action = engine::Delegate<void()>;
  static constexpr const char* lastNetworkPrefs = "LastActiveNetwork";
  // Seconds (real time) after which a full-screen ad that never reported its
  // end is given up, so no transition or button waits for ever.
  static inline float fullscreenAdGiveUpSeconds = 90;

  // Start-up hook (after the first scene): builds the manager 5 s of game time later.
  static void AwakeManager();
  static void CreateManager();

  static bool IsAdsEnabled();
  static bool IsAdsEnabled(AdTypeFlags types);
  static bool IsAdsProcessing(AdType type);
  static bool IsAdReady(AdType type);
  static bool IsInterstitialReady() { return IsAdReady(AdType::Interstitial); }
  static bool IsRewardedReady() { return IsAdReady(AdType::Rewarded); }
  static bool IsDisplayedInterstitial() { return Core::AdsInterop::isFullscreenAdVisible(); }
  static bool IsDisplayedRewardedVideo() { return Core::AdsInterop::isFullscreenAdVisible(); }
  static std::string GetInfoLastActiveAd(AdType type);
  static bool IsInterDelayPassed() { return true; }
  static float GetInterDelayLeft() { return 0; }
  static void SetInterDelayDone() {}

  // Without a show, the closed callback follows in the next frame.
  static void ShowInterstitial();
  static bool ShowInterstitial(bool ignore_delay);
  static bool ShowRewardedVideoAd(bool ignore_delay = false);
  // Runs `successful` once when the video completes, else `fail` once (in the
  // next frame when the show is refused). False when refused.
  static bool TryShowRewardedVideoAd(Action successful, Action fail, bool successOnDisabled = false,
                                     bool not_used = false);
  static bool ShowRewardedAd(Action successful, Action fail) { return TryShowRewardedVideoAd(successful, fail); }
  static bool ShowRewardedElseInterAd(Action successful, Action fail, bool = false) {
    return TryShowRewardedVideoAd(successful, fail);
  }
  static bool Show(AdType type);
  // The one place a full-screen ad is shown; queues nothing when it refuses.
  static bool ShowInternal(AdType type, const std::shared_ptr<engine::MediationManager>& manager);
  static bool ShowInternal(AdType type);
  static void ResetLastInterstitialTime();

  // Banner, through the current lifecycle.
  static Core::BaseBannerLifecycle* smallBannerLifecycle();
  static std::shared_ptr<Core::BaseBannerLifecycle> smallBannerLifecycleShared();
  static void SetSmallBannerLifecycle(std::shared_ptr<Core::BaseBannerLifecycle> lifecycle);
  static bool GetBannerVisible();
  static AdSize GetAdSize();
  static AdPosition GetAdPos();
  static engine::Vector2 GetBannerSizeInPX();
  static void HideSmallBanner();
  static void ShowSmallBanner();
  static void ShowSmallBanner(AdPosition position);
  static void SetBannerPosition(AdPosition position);
  static void RefreshSmallBanner(AdPosition position, AdSize size);
  static void RefreshSmallBannerForCurrentScene();
  static void SetBannerActiveInternal(bool active);

  static std::shared_ptr<engine::MediationManager> current();
  static std::shared_ptr<engine::BannerView> bannerView();
  // Before the manager exists the listener goes to its builder; afterwards a
  // new manager is built for it with the main one's types and consent extras.
  static void AddMediationInitializedListener(std::function<void(const engine::AdsInitialization&)> listener);

  static SafeEvent<AdTypeFlags>& OnEnabledAdsChanged() { return Core::AdsInterop::OnEnabledAdsChanged(); }
  static SafeEvent<bool>& OnAdsEnabled();
  static SafeEvent<>& OnBannerShown();
  static SafeEvent<>& OnBannerHidden();
  static SafeEvent<>& OnInterstitialShown();
  static SafeEvent<>& OnInterstitialClosed();
  static SafeEvent<>& OnRewardedShown();
  static SafeEvent<>& OnRewardedComplete();
  static SafeEvent<>& OnRewardedClosed();
  static void Reset();
};

}  // namespace Vexo::ADS
