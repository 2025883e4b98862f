#include "services/ads/ads_manager.h"

#include "engine/core/application.h"
#include "engine/runtime/startup.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/awake_static.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/vexo_debug.h"
#include "framework/ui/service_fade.h"

namespace Vexo::ADS {
using Core::AdsInterop;
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
struct AdsState {
  BannerPosition position = BannerPosition::BottomCenter;
  int forced = 0;
  bool built = false;
  SafeEvent<> interstitial_closed;
};
AdsState& A() {
  static AdsState s;
  return s;
}
void ResetAds() { A() = AdsState{}; }
VEXO_ON_SHUTDOWN(ResetAds);

void InterstitialClosed() {
  A().interstitial_closed.Invoke();
  AdsInterop::set_isFullscreenAdVisible(false);
}

void ForgetForcedBanner(engine::Scene*) { A().forced = 0; }

// The mediation manager itself (formats of the preset, SDK events) comes with the ads facade.
void Build() {
  A().built = true;
  VexoDebugExtensions::Log(VexoDebug::ADS, "Ads manager built");
}

void AdsManagerAwake() { AdsManager::AwakeManager(); }
VEXO_STARTUP_AFTER_SCENE(AdsManagerAwake);
}  // namespace

bool AdsManager::IsAdsEnabled() {
  return AdsInterop::enabledAds() != AdTypeFlags::None &&
         (engine::Application::is_mobile_platform() || engine::Application::is_editor());
}

bool AdsManager::IsAdsEnabled(AdTypeFlags types) { return (AdsInterop::enabledAds() & types) == types; }

bool AdsManager::IsInterstitialReady() { return false; }  // the mediation manager comes with the ads facade
bool AdsManager::IsRewardedReady() { return false; }

void AdsManager::ShowInterstitial() {
  // Nothing can be shown yet: answer with a close, so a waiting transition goes on.
  NextFrameCall::Add(NextFrameCall::Action(&InterstitialClosed));
}

bool AdsManager::ShowRewarded(std::function<void()>, std::function<void()>) { return false; }

void AdsManager::SetBannerPosition(BannerPosition p) { A().position = p; }
BannerPosition AdsManager::banner_position() { return A().position; }

void AdsManager::HideSmallBanner() {
  VexoDebugExtensions::Log(VexoDebug::ADS, "Force hide banner until end of scene");
  A().forced = -1;
}

void AdsManager::ShowSmallBanner(BannerPosition position) {
  SetBannerPosition(position);
  VexoDebugExtensions::Log(VexoDebug::ADS, "Force show banner until end of scene");
  A().forced = 1;
}

int AdsManager::forced_banner_state() { return A().forced; }
bool AdsManager::manager_built() { return A().built; }
SafeEvent<>& AdsManager::OnInterstitialClosed() { return A().interstitial_closed; }

void AdsManager::AwakeManager() {
  AwakeStatic::Done<AdsManager>();
  engine::Delegate<void(engine::Scene*)> forget(&ForgetForcedBanner);
  if (!engine::SceneManager::scene_unloaded().Contains(forget)) engine::SceneManager::scene_unloaded().Add(forget);
  if (engine::Application::is_editor())
    Build();
  else
    DelayedCallHandler::DelayedCall(&Build, 5, true);
}

void AdsManager::Reset() { ResetAds(); }

}  // namespace Vexo::ADS
