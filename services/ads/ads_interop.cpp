#include "services/ads/ads_interop.h"

#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "framework/core/fullscreen_ad.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/service_hooks.h"

namespace Vexo::ADS::Core {
namespace {
struct State {
  bool constructed = false;
  AdTypeFlags supported = AdTypeFlags::None;
  AdTypeFlags enabled = AdTypeFlags::None;
  bool mute = false;
  SafeEvent<AdTypeFlags> enabled_change;
  SafeEvent<bool> muted_change;
};
State& S() {
  static State s;
  return s;
}
// Static construction on first use: everything the mediation could show.
State& Ready() {
  auto& s = S();
  if (!s.constructed) {
    s.constructed = true;
    AdsInterop::InitAndGetAd(AdTypeFlags::Everything);
  }
  return s;
}
void ResetInterop() { S() = State{}; }
VEXO_ON_SHUTDOWN(ResetInterop);
}  // namespace

AdTypeFlags AdsInterop::InitAndGetAd(AdTypeFlags supported, AdTypeFlags) {
  auto& s = S();
  s.constructed = true;
  s.supported = supported;
  AdTypeFlags result;
  if (engine::Prefs::HasKey(enabledAdTypesInPrefs)) {
    // The saved value is a switch: any type on brings back every supported
    // type (the facade's call masks them to the preset again), none keeps none.
    int saved = engine::Prefs::GetInt(enabledAdTypesInPrefs, static_cast<int>(supported));
    result = saved != 0 ? supported : AdTypeFlags::None;
  } else if (engine::Prefs::GetInt(deprecatedAdStateInPrefs, 0) != 0) {
    result = AdTypeFlags::None;
  } else {
    result = s.enabled != AdTypeFlags::None ? s.enabled : supported;
  }
  if (s.enabled != AdTypeFlags::None)
    set_enabledAds(result);
  else
    s.enabled = result;
  return result;
}

AdTypeFlags AdsInterop::enabledAds() { return Ready().enabled; }
AdTypeFlags AdsInterop::supportedAds() { return Ready().supported; }

void AdsInterop::set_enabledAds(AdTypeFlags value) {
  auto& s = Ready();  // a write before any read still sees the supported types
  AdTypeFlags masked = value & s.supported;
  if (masked == s.enabled) return;
  engine::Prefs::SetInt(enabledAdTypesInPrefs, static_cast<int>(masked));
  engine::Prefs::DeleteKey(deprecatedAdStateInPrefs);
  NextFrameCall::SavePrefs();
  s.enabled = masked;
  s.enabled_change.Invoke(masked);
}

bool AdsInterop::muteSounds() { return Ready().mute; }
void AdsInterop::set_muteSounds(bool value) {
  auto& s = Ready();
  if (s.mute == value) return;
  s.mute = value;
  s.muted_change.Invoke(value);
}

namespace {
// The audio controller reports its master volume through the framework's hook.
[[maybe_unused]] const bool g_sounds_muted_hooked = (
    ServiceHooks::sounds_muted = [](bool muted) { AdsInterop::set_muteSounds(muted); }, true);
}  // namespace

// The framework keeps this one, so code below the services can watch it.
bool AdsInterop::isFullscreenAdVisible() { return FullscreenAd::visible(); }
void AdsInterop::set_isFullscreenAdVisible(bool value) { FullscreenAd::set_visible(value); }

bool AdsInterop::AllowAdditionalAd() {
  return Ready().enabled != AdTypeFlags::None &&
         (engine::Application::is_editor() || engine::Application::is_mobile_platform());
}

SafeEvent<AdTypeFlags>& AdsInterop::OnEnabledAdsChanged() { return Ready().enabled_change; }
SafeEvent<bool>& AdsInterop::OnMuteSoundsChanged() { return Ready().muted_change; }
SafeEvent<bool>& AdsInterop::OnFullscreenAdVisibilityChanged() { return FullscreenAd::OnVisibilityChanged(); }
void AdsInterop::Reset() {
  ResetInterop();
  FullscreenAd::Reset();
}

}  // namespace Vexo::ADS::Core
