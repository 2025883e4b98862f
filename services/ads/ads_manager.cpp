/*
 * Turns requests for ads into SDK calls and the SDK's callbacks into events, all on one static
 * state. After the scene loads, the manager is built at once in the editor and after a delay on a
 * mobile device; until then full-screen requests are refused and listeners are gathered. An
 * accepted full-screen show gets its type, a new generation number, the visibility flag and a
 * timeout before the SDK is called, and a close, a failure or the timeout ends it. Banner requests
 * go to a replaceable lifecycle object. Enabled types and the mute live in AdsInterop, whose
 * change events are forwarded to the manager and the SDK settings.
 */
#include "services/ads/ads_manager.h"

#include <exception>
#include <optional>

#include "engine/core/application.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/ads_settings.h"
#include "engine/platform/mediation_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "framework/core/awake_static.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/vexo_debug.h"
#include "framework/ui/service_fade.h"
#include "services/ads/banner_lifecycle.h"
#include "services/ads/revenue_level_analytics.h"
#include "services/house_ad/last_page_ad.h"

namespace Vexo::ADS {
using Core::AdsInterop;
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {

using InitListener = std::function<void(const engine::AdsInitialization&)>;

// Reached through A(), so the lifecycle is in place before use. The two Once events hold the
// actions passed to TryShowRewardedVideoAd and are emptied when the show completes, closes or
// fails; the other events keep their subscribers from show to show.
struct AdsState {
  bool constructed = false;
  std::shared_ptr<engine::MediationManager> current;
  std::shared_ptr<engine::BannerView> bannerView;
  std::shared_ptr<Core::BaseBannerLifecycle> lifecycle;
  // Listeners that came before the manager; CreateManager moves them into its builder.
  std::vector<InitListener> gathered;
  int extraManagers = 0;  // built for listeners added after the main one
  // Zero means not chosen yet: CreateManager then takes the preset's size, or AdSize::Banner if
  // that is zero too.
  AdSize bannerSize = static_cast<AdSize>(0);
  SafeEvent<bool> adsEnabled;
  SafeEvent<> bannerShown, bannerHidden, interstitialShow, interstitialClosed;
  SafeEvent<> rewardedShow, rewardedCompleted, rewardedClosed;
  SafeEvent<> rewardedSuccessfulOnce, rewardedFailOnce;
  // The full-screen ad being shown: its type and its show's number. A
  // refused show's queued close, or a stale SDK event, only acts on its own show.
  AdType showing = AdType::None;
  // Goes up by one with an accepted show only; a refused request leaves it as it was.
  unsigned generation = 0;
  engine::RoutineHandle give_up;
};
// Plain access that builds nothing, so ResetAds can clear the state without creating a lifecycle
// first.
AdsState& Raw() {
  static AdsState s;
  return s;
}
// Static construction on first use: the default banner lifecycle.
AdsState& A() {
  auto& s = Raw();
  if (!s.constructed) {
    // Set before the lifecycle is made, so a call that comes back into A() during the construction
    // does not build a second one.
    s.constructed = true;
    s.lifecycle = std::make_shared<Core::SmallBannerAdLifecycle>();
    ServiceFade::AddReceiver(s.lifecycle);
  }
  return s;
}
// Assigns a fresh state in place: subscribers, the manager reference and the generation go, and
// the next A() builds a new default lifecycle.
void ResetAds() { Raw() = AdsState{}; }
VEXO_ON_SHUTDOWN(ResetAds);

void Log(std::string_view line) { VexoDebugExtensions::Log(VexoDebug::ADS, line); }

// Common end of a show. With the type back at None, OwnShow drops whatever the SDK still sends,
// and the stopped timer cannot end a later show. Harmless when nothing is showing, as after a
// refused request.
void EndShow() {
  auto& s = A();
  s.showing = AdType::None;
  if (s.give_up) DelayedCallHandler::StopDelayedCall(s.give_up);
  s.give_up = {};
}

// The reward is earned but the ad is still up, so the type and the timer stay. Clearing the fail
// actions here is what keeps the close that follows from reporting a failure to a rewarded caller.
void CallbackRewardCompleted() {
  Log("Callback Rewarded Ad Completed");
  auto& s = A();
  s.rewardedSuccessfulOnce.InvokeAndClear();
  s.rewardedFailOnce.Clear();
  s.rewardedCompleted.Invoke();
}

// Also ends timed-out and refused shows. Fail actions still waiting at this point mean no
// completion came before the close, so they run as "no reward". The visibility flag falls last:
// the actions and listeners still read an ad as visible.
void CallbackRewardClosed() {
  Log("Callback Rewarded Ad Closed");
  auto& s = A();
  EndShow();
  engine::AdsSettings::RestartInterstitialInterval();
  s.rewardedFailOnce.InvokeAndClear();
  s.rewardedSuccessfulOnce.Clear();
  s.rewardedClosed.Invoke();
  AdsInterop::set_isFullscreenAdVisible(false);
}

// Unlike the close, this drops the visibility flag first, so the fail actions and close listeners
// run with no full-screen ad marked. Close listeners are told as well, so waiting code has one
// event for both endings.
void CallbackRewardFail(const std::string& error) {
  VexoDebugExtensions::Warning(VexoDebug::ADS, "Rewarded Ad Failed to Show: " + error);
  auto& s = A();
  EndShow();
  AdsInterop::set_isFullscreenAdVisible(false);
  s.rewardedFailOnce.InvokeAndClear();
  s.rewardedSuccessfulOnce.Clear();
  s.rewardedClosed.Invoke();
}

void CallbackInterstitialClosed() {
  Log("Callback Interstitial Ad Closed");
  EndShow();
  A().interstitialClosed.Invoke();
  AdsInterop::set_isFullscreenAdVisible(false);
}

// The flag is already down when the listeners run and nothing follows them, so a listener may ask
// for the next ad straight away.
void CallbackInterstitialFail(const std::string& error) {
  VexoDebugExtensions::Warning(VexoDebug::ADS, "Interstitial Ad Failed to Show: " + error);
  EndShow();
  AdsInterop::set_isFullscreenAdVisible(false);
  A().interstitialClosed.Invoke();
}

// Keeps the last network per ad type for GetInfoLastActiveAd. Network "Net" with creative "42" is
// saved as "Net(42)"; without a creative id the name stands alone.
void CallbackSaveImpression(const engine::AdImpression& imp) {
  std::string network = imp.network;
  if (!imp.creative_id.empty()) network += "(" + imp.creative_id + ")";
  engine::Prefs::SetString(std::string(AdsManager::lastNetworkPrefs) + engine::AdTypeName(imp.type), network);
  RevenueLevelAnalytics::Collect(imp);
}

void CallbackBannerImpression(const engine::AdImpression& imp) {
  Log("Callback Banner Ad Shown");
  CallbackSaveImpression(imp);
}

void CallbackBannerFail(const engine::AdError& error) {
  Log(std::string("Callback Banner Ad Failed to Show with error: ") + engine::AdErrorCodeName(error.code));
}

// The flags as their names, "Small, Interstitial"; "None" and "Everything" as such.
std::string FlagsText(AdTypeFlags flags) {
  const int bits = static_cast<int>(flags);
  if (bits == 0) return "None";
  if (bits == static_cast<int>(AdTypeFlags::Everything)) return "Everything";
  // The order must follow the bits of AdTypeFlags, since bit i picks names[i]: 5 is bits 0 and 2
  // and gives "Small, Rewarded".
  static const char* names[] = {"Small", "Interstitial", "Rewarded", "Native", "MediumRectangle"};
  std::string out;
  for (int i = 0; i < 5; ++i)
    if (bits & (1 << i)) out += (out.empty() ? "" : ", ") + std::string(names[i]);
  return out;
}

// Translates flag bits into the SDK's ad types by hand, as the two enums differ. Native and
// MediumRectangle have no switch here. Subscribers get AllowAdditionalAd(), which is false on a
// desktop player even with types enabled.
void CallEnabledAdsChanged(AdTypeFlags flags) {
  Log("Call Enabled Ads Changed to " + FlagsText(flags));
  if (auto m = A().current) {
    const int bits = static_cast<int>(flags);
    m->SetEnableAd(AdType::Banner, (bits & 1) != 0);
    m->SetEnableAd(AdType::Interstitial, (bits & 2) != 0);
    m->SetEnableAd(AdType::Rewarded, (bits & 4) != 0);
  }
  A().adsEnabled.Invoke(AdsInterop::AllowAdditionalAd());
}

void CallMuteSoundsChanged(bool mute) {
  Log(std::string("Call Mute Sounds Changed to ") + (mute ? "True" : "False"));
  engine::AdsSettings::set_muted_ad_sounds(mute);
}

// SDK events of a show that is no longer ours (given up, or never started) are dropped.
template <AdType T, class F>
auto OwnShow(F f) {
  // The type is compared when the event arrives, not when the handler is registered, because one
  // handler serves the shows of its type for the manager's whole life.
  return [f](auto&&... args) {
    if (A().showing != T) {
      VexoDebugExtensions::Warning(VexoDebug::ADS,
                                   std::string("Ignored a late ") + engine::AdTypeName(T) + " callback");
      return;
    }
    f(args...);
  };
}

void GiveUp(unsigned generation) {
  auto& s = A();
  // The timer has fired, so its handle is dropped before EndShow could try to stop it.
  s.give_up = {};
  if (s.generation != generation || s.showing == AdType::None) return;
  const AdType type = s.showing;
  VexoDebugExtensions::Warning(
      VexoDebug::ADS, std::string("Show ") + engine::AdTypeName(type) + " gave no end in time: treated as closed");
  if (type == AdType::Rewarded)
    CallbackRewardClosed();
  else
    CallbackInterstitialClosed();
}

// A refused show answers with its close in the next frame, unless an ad has started since.
void QueueRefusedClose(AdType type) {
  // With generation 3 at the refusal, a show that starts before the next frame makes it 4 and the
  // queued close does nothing; otherwise it would end that new show. The delay lets the caller
  // return before it hears the close.
  const unsigned generation = A().generation;
  NextFrameCall::Add(NextFrameCall::Action(nullptr, [type, generation] {
    if (A().generation != generation) return;
    if (type == AdType::Rewarded)
      CallbackRewardClosed();
    else
      CallbackInterstitialClosed();
  }));
}

void AdsManagerAwake() { AdsManager::AwakeManager(); }
VEXO_STARTUP_AFTER_SCENE(AdsManagerAwake);
}  // namespace

void AdsManager::AwakeManager() {
  AwakeStatic::Done<AdsManager>();
  VexoDebugExtensions::SetEnabled(VexoDebug::ADS, engine::AdsSettings::is_debug_mode());
  A();  // the default banner lifecycle
  if (engine::Application::is_editor()) {
    CreateManager();
  } else if (engine::Application::is_mobile_platform()) {
    DelayedCallHandler::DelayedCallScaled(&AdsManager::CreateManager, 5, true);
  }
  // A desktop player builds no manager: no ad shows there.
}

namespace {
// What every manager of the facade is built with: no banner of the SDK's own,
// the enabled types among the preset's, and the consent's tracking extra.
void Configure(engine::MediationManagerBuilder& builder, AdTypeFlags enabled) {
  // Zeroing the size here means that whoever wants the preset's own banner size must read it from
  // the builder first, as CreateManager does.
  builder.banner_size = static_cast<AdSize>(0);
  const auto allowed = static_cast<AdTypeFlags>(builder.default_allowed_formats);
  // Tracking only with a consent given in so many words: unknown counts as refused.
  const bool consent = engine::AdsSettings::user_consent() == engine::ConsentStatus::Accepted;
  // The mask keeps types the preset does not allow out of the manager: enabled 31 with allowed 7
  // gives 7.
  builder.WithEnabledFormats(static_cast<engine::AdFlags>(enabled & allowed))
      .WithMediationExtras("data_processing_options", "LDU")
      .WithMediationExtras("advertiser_tracking_enabled", consent ? "1" : "0");
}
}  // namespace

// Does nothing once a manager exists. If the build fails, current stays null, and full-screen
// requests go on being refused.
void AdsManager::CreateManager() {
  auto& s = A();
  if (s.current) return;
  engine::AdsSettings::RestartInterstitialInterval();
  engine::AdsSettings::set_execute_events_on_main_thread(true);
  engine::AdsSettings::set_allow_interstitial_when_cheaper_rewarded(true);

  engine::MediationManagerBuilder builder = engine::AdsSdk::PresetBuilder();
  // Has to come before Configure, which sets the builder's size to zero.
  if (static_cast<int>(s.bannerSize) == 0) s.bannerSize = builder.banner_size;
  if (static_cast<int>(s.bannerSize) == 0) s.bannerSize = AdSize::Banner;

  const auto allowed = static_cast<AdTypeFlags>(builder.default_allowed_formats);
  // Records the preset's formats as the supported ones and applies the saved choice. On the first
  // build our change handler is not subscribed yet, so the types reach the manager through the
  // builder.
  const AdTypeFlags f = AdsInterop::InitAndGetAd(allowed);
  Configure(builder, f);
  auto gathered = std::move(s.gathered);
  s.gathered.clear();
  // The SDK gets a single listener that owns a copy of the list and calls its entries in the order
  // they were added.
  if (!gathered.empty())
    builder.WithCompletionListener([gathered](const engine::AdsInitialization& r) {
      for (auto& l : gathered) l(r);
    });
  try {
    s.current = builder.Initialize();
  } catch (const engine::AdsUnsupportedError& e) {
    VexoDebugExtensions::Error(VexoDebug::ADS, e.what());
    return;
  } catch (const std::exception& e) {
    VexoDebugExtensions::Exception(VexoDebug::ADS, "Initialization", e);
    return;
  }
  auto& m = *s.current;

  AdsInterop::OnEnabledAdsChanged() += SafeEvent<AdTypeFlags>::Handler(&CallEnabledAdsChanged);
  AdsInterop::OnMuteSoundsChanged() += SafeEvent<bool>::Handler(&CallMuteSoundsChanged);
  // The event reports only changes, so a mute set before the subscription has to be copied over
  // once.
  engine::AdsSettings::set_muted_ad_sounds(AdsInterop::muteSounds());

  s.bannerView = m.GetAdView(s.bannerSize);
  s.bannerView->on_impression += engine::Delegate<void(const engine::AdImpression&)>(&CallbackBannerImpression);
  s.bannerView->on_failed += engine::Delegate<void(const engine::AdError&)>(&CallbackBannerFail);

  using Imp = engine::Delegate<void(const engine::AdImpression&)>;
  using Err = engine::Delegate<void(const std::string&)>;
  using Plain = engine::Delegate<void()>;
  static const int key = 0;  // one identity for the facade's SDK handlers
  // Opening only saves the impression; ShowInternal has already announced the show to subscribers.
  m.on_interstitial_opening += Imp(&key, OwnShow<AdType::Interstitial>(&CallbackSaveImpression));
  m.on_rewarded_opening += Imp(&key, OwnShow<AdType::Rewarded>(&CallbackSaveImpression));
  m.on_interstitial_failed_to_show += Err(&key, OwnShow<AdType::Interstitial>(&CallbackInterstitialFail));
  m.on_interstitial_closed += Plain(&key, OwnShow<AdType::Interstitial>(&CallbackInterstitialClosed));
  m.on_rewarded_failed_to_show += Err(&key, OwnShow<AdType::Rewarded>(&CallbackRewardFail));
  m.on_rewarded_completed += Plain(&key, OwnShow<AdType::Rewarded>(&CallbackRewardCompleted));
  m.on_rewarded_closed += Plain(&key, OwnShow<AdType::Rewarded>(&CallbackRewardClosed));

  m.SetAppReturnAdsEnabled(true);
  RevenueLevelAnalytics::Init();
  Log("Ads manager built");
  if (static_cast<int>(f) != 0 && !m.is_test_ad_mode()) LastPageAd::Init();
  // Comes last because SetBannerActiveInternal can turn a banner on only once bannerView exists.
  if (s.lifecycle) s.lifecycle->RestoreImpression();
}

bool AdsManager::IsAdsEnabled() { return AdsInterop::AllowAdditionalAd(); }
// True only if the whole set is on: enabled 3 asked for 6 leaves 2, so false. Asking for None
// gives true.
bool AdsManager::IsAdsEnabled(AdTypeFlags types) { return (AdsInterop::enabledAds() & types) == types; }

// Tells whether the format is switched on in the manager, not whether an ad is loaded; false while
// there is no manager.
bool AdsManager::IsAdsProcessing(AdType type) {
  auto m = A().current;
  return m && m->IsEnabledAd(type);
}

bool AdsManager::IsAdReady(AdType type) {
  auto& s = A();
  // The banner is a view of its own, apart from the manager's full-screen ads, so its readiness is
  // asked there.
  if (type == AdType::Banner) return s.bannerView && s.bannerView->is_ready();
  return s.current && s.current->IsReadyAd(type);
}

std::string AdsManager::GetInfoLastActiveAd(AdType type) {
  return engine::Prefs::GetString(std::string(lastNetworkPrefs) + engine::AdTypeName(type), "");
}

bool AdsManager::ShowInternal(AdType type) { return ShowInternal(type, A().current); }

// False means refused with nothing changed, and the caller decides how to answer. True means a
// show was started or a full-screen ad was already up; in the second case this request starts
// nothing.
bool AdsManager::ShowInternal(AdType type, const std::shared_ptr<engine::MediationManager>& manager) {
  if (type != AdType::Interstitial && type != AdType::Rewarded) return false;
  const std::string name = engine::AdTypeName(type);
  if (AdsInterop::isFullscreenAdVisible()) {
    VexoDebugExtensions::Error(VexoDebug::ADS, "Show " + name + " failed: Fullscreen Ad already visible");
    return true;
  }
  if (!manager) {
    VexoDebugExtensions::Error(VexoDebug::ADS, "Show " + name + " failed: Ads Manager bridge not created");
    return false;
  }
  if (!manager->IsReadyAd(type)) {
    Log("Show " + name + " failed. Ad not ready.");
    return false;
  }
  auto& s = A();
  // Type, flag and timer are set before ShowAd: a callback arriving from inside that call would
  // otherwise be dropped by OwnShow, or would find no timer to stop.
  s.showing = type;
  const unsigned generation = ++s.generation;
  AdsInterop::set_isFullscreenAdVisible(true);
  (type == AdType::Rewarded ? s.rewardedShow : s.interstitialShow).Invoke();
  Log("Call Show " + name);
  if (s.give_up) DelayedCallHandler::StopDelayedCall(s.give_up);
  s.give_up = DelayedCallHandler::DelayedCall([generation] { GiveUp(generation); }, fullscreenAdGiveUpSeconds, true);
  try {
    manager->ShowAd(type);
  } catch (const std::exception& e) {
    // Answered like an SDK failure to show, in the next frame, so the caller's actions are in place.
    VexoDebugExtensions::Exception(VexoDebug::ADS, "Show " + name, e);
    // Copied because the exception is gone by the time the queued call runs.
    std::string error = e.what();
    NextFrameCall::Add(NextFrameCall::Action(nullptr, [type, generation, error] {
      // The generation rules out a newer show, the type a show that has ended meanwhile, so the
      // failure is not delivered on top of another ending.
      if (A().generation != generation || A().showing != type) return;
      if (type == AdType::Rewarded)
        CallbackRewardFail(error);
      else
        CallbackInterstitialFail(error);
    }));
  }
  return true;
}

void AdsManager::ShowInterstitial() { ShowInterstitial(false); }

// The flag argument is ignored. A refusal still raises the close event one frame later, so code
// that waits for the close goes on either way.
bool AdsManager::ShowInterstitial(bool) {
  if (ShowInternal(AdType::Interstitial)) return true;
  QueueRefusedClose(AdType::Interstitial);
  return false;
}

bool AdsManager::ShowRewardedVideoAd(bool) {
  if (ShowInternal(AdType::Rewarded)) return true;
  QueueRefusedClose(AdType::Rewarded);
  return false;
}

// Runs one of the two actions once, depending on how the show ends. A request made while a
// rewarded ad is up joins it and shares its outcome; a false return means the actions were not
// attached to a show.
bool AdsManager::TryShowRewardedVideoAd(Action successful, Action fail, bool, bool) {
  auto& s = A();
  if (AdsInterop::isFullscreenAdVisible()) {
    if (s.showing != AdType::Rewarded) {
      // Behind an interstitial there is no video to join: fail in the next frame.
      VexoDebugExtensions::Warning(VexoDebug::ADS, "Rewarded video ad refused: another fullscreen ad is displayed.");
      if (fail) NextFrameCall::Add(fail);
      return false;
    }
    VexoDebugExtensions::Warning(VexoDebug::ADS, "Rewarded video ad already displayed, subscribed to current shown.");
  } else if (!ShowInternal(AdType::Rewarded)) {
    const unsigned generation = s.generation;
    // The refused request's own fail action runs next frame; the close only if no ad started since.
    NextFrameCall::Add(NextFrameCall::Action(nullptr, [fail, generation] {
      // The fail action goes first and the generation is read after it: if the action itself
      // starts an ad, 5 becomes 6 and the close is left out.
      if (fail) fail();
      if (A().generation == generation) CallbackRewardClosed();
    }));
    return false;
  }
  s.rewardedSuccessfulOnce += successful;
  s.rewardedFailOnce += fail;
  return true;
}

// A refused full-screen type only returns false here; no close is queued, unlike in
// ShowInterstitial and ShowRewardedVideoAd. The banner answers true whatever its lifecycle does.
bool AdsManager::Show(AdType type) {
  if (type == AdType::Banner) {
    ShowSmallBanner();
    return true;
  }
  return ShowInternal(type);
}

void AdsManager::ResetLastInterstitialTime() { engine::AdsSettings::RestartInterstitialInterval(); }

// --- banner ---

Core::BaseBannerLifecycle* AdsManager::smallBannerLifecycle() { return A().lifecycle.get(); }
std::shared_ptr<Core::BaseBannerLifecycle> AdsManager::smallBannerLifecycleShared() { return A().lifecycle; }
// Swaps the pointer only: the old lifecycle is not hidden and ServiceFade's receivers stay as they
// were. Null is accepted, as the banner calls test for it.
void AdsManager::SetSmallBannerLifecycle(std::shared_ptr<Core::BaseBannerLifecycle> lifecycle) {
  A().lifecycle = std::move(lifecycle);
}

bool AdsManager::GetBannerVisible() {
  auto* l = smallBannerLifecycle();
  return l && l->visibleNow;
}

AdSize AdsManager::GetAdSize() {
  auto& v = A().bannerView;
  return v ? v->size() : AdSize::Banner;
}
AdPosition AdsManager::GetAdPos() {
  auto& v = A().bannerView;
  return v ? v->position() : AdPosition::BottomCenter;
}
engine::Vector2 AdsManager::GetBannerSizeInPX() {
  auto& s = A();
  // Zero size until the manager and its view exist, so layout code can reserve no space.
  if (!s.current || !s.bannerView) return {0, 0};
  auto r = s.bannerView->rect_in_pixels();
  return {r.width, r.height};
}

void AdsManager::HideSmallBanner() {
  if (auto* l = smallBannerLifecycle()) l->Hide();
}
void AdsManager::ShowSmallBanner() {
  if (auto* l = smallBannerLifecycle()) l->Show();
}
void AdsManager::ShowSmallBanner(AdPosition position) {
  SetBannerPosition(position);
  ShowSmallBanner();
}
void AdsManager::SetBannerPosition(AdPosition position) {
  if (auto* l = smallBannerLifecycle()) l->SetPositionInternal(position);
}
// Only the position is used; the size stays the one CreateManager settled on.
void AdsManager::RefreshSmallBanner(AdPosition position, AdSize) { SetBannerPosition(position); }
void AdsManager::RefreshSmallBannerForCurrentScene() {
  if (auto* l = smallBannerLifecycle()) l->RefreshForCurrentScene();
}

void AdsManager::SetBannerActiveInternal(bool active) {
  auto& s = A();
  // Asking to show without a view falls through to the hidden branch, so listeners are not told of
  // a banner that cannot appear.
  if (active && s.bannerView) {
    s.bannerShown.Invoke();
    s.bannerView->SetActive(true);
    return;
  }
  s.bannerHidden.Invoke();
  if (s.bannerView) s.bannerView->SetActive(false);
}

std::shared_ptr<engine::MediationManager> AdsManager::current() { return A().current; }
std::shared_ptr<engine::BannerView> AdsManager::bannerView() { return A().bannerView; }

void AdsManager::AddMediationInitializedListener(InitListener listener) {
  auto& s = A();
  if (!s.current) {
    s.gathered.push_back(std::move(listener));
    return;
  }
  // Built like the main one (types, consent), under an index of its own so
  // it does not take the main manager's place.
  engine::MediationManagerBuilder builder = engine::AdsSdk::PresetBuilder();
  // Takes the types enabled now rather than working them out again through InitAndGetAd, so the
  // saved choice is left alone.
  Configure(builder, AdsInterop::enabledAds());
  // The counter keeps indexes apart even if the SDK's count stays the same: with a count of 1, the
  // first extra manager gets 1 and the next 2.
  builder.manager_index = engine::AdsSdk::manager_count() + s.extraManagers++;
  try {
    builder.WithCompletionListener(std::move(listener)).Initialize();
  } catch (const std::exception& e) {
    VexoDebugExtensions::Exception(VexoDebug::ADS, "Initialization", e);
  }
}

// These accessors return references into the one static state. They stay valid after a Reset, but
// the subscribers added before it are gone.
SafeEvent<bool>& AdsManager::OnAdsEnabled() { return A().adsEnabled; }
SafeEvent<>& AdsManager::OnBannerShown() { return A().bannerShown; }
SafeEvent<>& AdsManager::OnBannerHidden() { return A().bannerHidden; }
SafeEvent<>& AdsManager::OnInterstitialShown() { return A().interstitialShow; }
SafeEvent<>& AdsManager::OnInterstitialClosed() { return A().interstitialClosed; }
SafeEvent<>& AdsManager::OnRewardedShown() { return A().rewardedShow; }
SafeEvent<>& AdsManager::OnRewardedComplete() { return A().rewardedCompleted; }
SafeEvent<>& AdsManager::OnRewardedClosed() { return A().rewardedClosed; }
void AdsManager::Reset() { ResetAds(); }

}  // namespace Vexo::ADS
