/*
 * Puts the ad tools into the hidden menu through registered static functions and keeps one block
 * object alive while its controls are in use. OnCreateMenu builds the block, hands it to a host
 * component and reports the new height; Build lays out the rows, reads the current ad state, sets
 * the interstitial interval to 0 and subscribes to ad events. Those events update the status texts
 * of the matching format row. Close reverses the interval and the subscriptions, and runs its work
 * once however many paths reach it.
 */
#include "services/hidden_menu/hidden_menu_ads_extension.h"

#include <functional>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/ads_settings.h"
#include "engine/platform/mediation_manager.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/vexo_debug.h"
#include "services/ads/ads_manager.h"
#include "services/hidden_menu/hidden_menu_extension.h"
#include "services/hidden_menu/hidden_window.h"

namespace Vexo::ADS {

// Owns the block on its object "ads"; a block destroyed with its scene still cleans up.
class AdsBlockHost : public engine::Behaviour {
 public:
  // Destroying the host frees the block, so event handlers pointing into it must be removed first;
  // OnDestroy does that through Close.
  std::unique_ptr<HiddenMenuAdsExtension> block;
  void OnDestroy() override {
    if (block) block->Close();
  }
};
VEXO_REGISTER(AdsBlockHost, engine::Behaviour) {}

namespace {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

// Does not own the block; AdsBlockHost does. Close clears it, so it does not outlast a closed
// block.
HiddenMenuAdsExtension* g_instance = nullptr;

engine::Text* AddLabel(engine::RectTransform* row) {
  auto* text = CanvasConstructor::AddText(row, {0, 0, 1, 1}, {0, 0, 0, 0}, 0.5f, 0.5f);
  text->color = engine::Color{1, 1, 1, 1};
  text->resize_text_max_size = 26;
  return text;
}

// The type_identity_t wrapper keeps A from being deduced from the function argument, so callers
// name the event's parameters explicitly and can pass a lambda or {}. The key identifies the
// handler when it is removed later.
template <class... A>
engine::Delegate<void(A...)> Handler(const void* key, std::type_identity_t<std::function<void(A...)>> fn) {
  return engine::Delegate<void(A...)>(key, std::move(fn));
}
}  // namespace

HiddenMenuAdsExtension* HiddenMenuAdsExtension::instance() { return g_instance; }

// --- rows ---

void HiddenMenuAdsExtension::AdFormat::SetStatus(const std::string& text) {
  // Events can arrive when the label is not there, so the reference is tested before each write.
  if (adStatus) adStatus->text = text;
}
void HiddenMenuAdsExtension::AdFormat::SetReady(const std::string& text) {
  if (adReadyInfo) adReadyInfo->text = text;
}
void HiddenMenuAdsExtension::AdFormat::OnLoaded() { SetReady("Ready"); }
void HiddenMenuAdsExtension::AdFormat::OnLoadFailed(const std::string& error) { SetReady("Failed: " + error); }
void HiddenMenuAdsExtension::AdFormat::OnShown() {
  SetStatus("Visible");
  // Each show starts without a reward, so a completion from the previous show cannot count for
  // this one.
  completeCalled = false;
}
void HiddenMenuAdsExtension::AdFormat::OnShown(const engine::AdImpression& impression) {
  OnShown();
  // The creative id is added in brackets only when there is one: network "N" with id "7" gives "N
  // (7)".
  UpdateLastNetwork(impression.creative_id.empty() ? impression.network
                                                   : impression.network + " (" + impression.creative_id + ")");
}
void HiddenMenuAdsExtension::AdFormat::OnShowFailed(const std::string& error) { SetStatus("Show failed: " + error); }
void HiddenMenuAdsExtension::AdFormat::OnClick() { SetStatus("Clicked"); }
void HiddenMenuAdsExtension::AdFormat::OnCompleted() {
  SetStatus("Completed");
  completeCalled = true;
}
// For a rewarded ad the result depends on whether OnCompleted ran since the last OnShown, so the
// completion event has to come before the closing one to show "Reward received".
void HiddenMenuAdsExtension::AdFormat::OnClosed() {
  if (type == engine::AdType::Rewarded)
    SetStatus(completeCalled ? "Reward received" : "Reward failed");
  else
    SetStatus("Completed");
  // The interstitial subscriptions carry no impression data, so the network is asked from the
  // manager when the ad closes.
  if (type == engine::AdType::Interstitial) UpdateLastNetwork(AdsManager::GetInfoLastActiveAd(type));
}
void HiddenMenuAdsExtension::AdFormat::UpdateLastNetwork(const std::string& network) {
  if (!lastAdNetwork) return;
  std::string name = engine::AdTypeName(type);
  lastAdNetwork->SetTextWithoutNotify(network.empty() ? "Last " + name + " information not found"
                                                      : "Last " + name + ": " + network);
}

// --- extensions ---

void HiddenMenuAdsExtension::AddAdsInfo() {
  // The text belongs to the menu and is reachable only during the BuildInfo stage. The line
  // appended here must end with a newline, because the menu counts newlines to size the text.
  std::string* text = HiddenMenuContext::info_text();
  if (!text) return;
  using S = engine::AdsSettings;
  *text += std::string(S::sdk_name()) + " <b>" + S::sdk_version() + "</b>|Audience: <b>" +
           engine::AudienceName(S::tagged_audience()) + "</b>|Inter delay: <b>" +
           std::to_string(S::interstitial_interval()) + "</b>|Banner refresh: <b>" +
           std::to_string(S::banner_refresh_interval()) + "</b>|Consent: <b>" +
           engine::ConsentStatusName(S::user_consent()) + "</b>\n";
}
VEXO_HIDDEN_MENU_EXTENSION(HiddenMenuAdsExtension::AddAdsInfo, HiddenMenuExtension::BuildInfo, 100);

void HiddenMenuAdsExtension::AddDebugModeToggle() {
  engine::RectTransform* row = HiddenMenuContext::current_block();
  if (!row) return;
  // One switch drives two settings: the framework's ADS log category and the SDK's own debug mode.
  // The starting state comes from the SDK setting.
  AddToggle(row, "Debug Ads", engine::AdsSettings::is_debug_mode(), [](ChangeToggle*, bool on) {
    VexoDebugExtensions::SetEnabled(VexoDebug::ADS, on);
    engine::AdsSettings::set_debug_mode(on);
  });
}
VEXO_HIDDEN_MENU_EXTENSION(HiddenMenuAdsExtension::AddDebugModeToggle, HiddenMenuExtension::Utility, 0);

void HiddenMenuAdsExtension::OnCreateMenu() {
  engine::RectTransform* content = HiddenMenuContext::current_block();
  if (!content) return;
  // An earlier block is closed before the new one reads the interval; otherwise the new block
  // would save the temporary 0 as the value to restore.
  if (g_instance) g_instance->Close();
  auto* block = new HiddenMenuAdsExtension(content);
  g_instance = block;
  engine::SceneObject* holder = block->baseObject->transform()->parent()->scene_object();
  // The host takes ownership before Build runs, so an exception there does not leak the block. The
  // new height is stored only after Build returns, and the menu keeps its old height if it throws.
  holder->AddComponent<AdsBlockHost>()->block.reset(block);
  HiddenMenuContext::set_block_height(block->Build(HiddenMenuContext::block_height()));
}
// Priority -100 puts this block below those registered with a higher value.
VEXO_HIDDEN_MENU_EXTENSION(HiddenMenuAdsExtension::OnCreateMenu, HiddenMenuExtension::GUIBlock, -100);

void HiddenMenuAdsExtension::OnClosedMenu() {
  // Close leaves the object to its host; it only ends the block's effects outside the menu.
  if (g_instance) g_instance->Close();
}
VEXO_HIDDEN_MENU_EXTENSION(HiddenMenuAdsExtension::OnClosedMenu, HiddenMenuExtension::OnClosed, 0);

// --- the block ---

namespace {
engine::RectTransform* MakeHolder(engine::Transform* content) {
  engine::RectTransform* rt = nullptr;
  CanvasConstructor::AddObject("ads", content, rt, {0, 0, 1, 1}, {0, 0, 0, 0}, 0.5f, 0.5f);
  return rt;
}
}  // namespace

// MakeHolder runs while the base class arguments are evaluated, so the "ads" object exists before
// the base builds inside it. OnCreateMenu later reaches that object as the parent of baseObject.
HiddenMenuAdsExtension::HiddenMenuAdsExtension(engine::Transform* content)
    : CanvasConstructor("Ads Manager", MakeHolder(content)) {
  contentRect = dynamic_cast<engine::RectTransform*>(content);
  // The array index equals the AdType value. Build looks rows up by that value and Subscribe uses
  // fixed indices 0 to 2, so the enum order matters.
  for (int i = 0; i < 3; ++i) adFormats[i].type = static_cast<engine::AdType>(i);
}

// Relies on the bottom positions being numbered from BottomCenter upward, after the top ones.
bool HiddenMenuAdsExtension::IsBottom(engine::AdPosition position) {
  return static_cast<int>(position) >= static_cast<int>(engine::AdPosition::BottomCenter);
}

void HiddenMenuAdsExtension::FitMenuView(bool banner_at_bottom) {
  HiddenWindow* menu = HiddenWindow::current();
  if (!menu || !menu->mainScrollRect) return;
  // The scroll view gives up 17% of the screen height on the banner's side: it spans 0.17 to 1
  // with a bottom banner and 0 to 0.83 with a top one. Horizontal anchors stay as the window set
  // them.
  auto* view = menu->mainScrollRect.get();
  view->anchor_min = {view->anchor_min.x, banner_at_bottom ? 0.17f : 0.0f};
  view->anchor_max = {view->anchor_max.x, banner_at_bottom ? 1.0f : 0.83f};
  view->set_size_delta({0, 0});
}

// The height grows downward as rows are added. One pass adds 32 for the title, 117 each for
// interstitial and rewarded, 192 for the banner with its extra row, and 75 for the tools: 533 in
// total.
float HiddenMenuAdsExtension::Build(float height) {
  adManager = AdsManager::current();
  FitMenuView(IsBottom(AdsManager::GetAdPos()));

  AddText("- - - ADS - - -", baseTran, 32, height)->color = engine::Color{1, 1, 1, 1};
  height += 32;
  for (engine::AdType type : {engine::AdType::Interstitial, engine::AdType::Rewarded, engine::AdType::Banner}) {
    AdFormat& row = adFormats[static_cast<int>(type)];
    engine::RectTransform* line = AddHorizontal(baseTran, 75, height);
    height += 75;
    if (type == engine::AdType::Interstitial) {
      AddButton(line, "Interstitial", [] {
        engine::Log::Info("Hidden menu: test show of an interstitial");
        AdsManager::ShowInterstitial();
      });
    } else if (type == engine::AdType::Rewarded) {
      AddButton(line, "Rewarded", [] {
        engine::Log::Info("Hidden menu: test show of a rewarded video");
        AdsManager::ShowRewardedVideoAd();
      });
    } else {
      AddToggle(line, "Banner", AdsManager::GetBannerVisible(), [](ChangeToggle*, bool on) {
        // Skips the call when the banner is already in the requested state.
        if (on == AdsManager::GetBannerVisible()) return;
        if (on)
          AdsManager::ShowSmallBanner();
        else
          AdsManager::HideSmallBanner();
      });
    }
    row.adReadyInfo = AddLabel(line);
    row.adStatus = AddLabel(line);
    if (type == engine::AdType::Banner) {
      engine::RectTransform* sides = AddHorizontal(baseTran, 75, height);
      height += 75;
      // Kept in a member because SetBannerSide reads it to choose between the top and bottom
      // variant of a side.
      bannerDownToggle = AddToggle(sides, "Ad Bot|Top", IsBottom(AdsManager::GetAdPos()),
                                   [this](ChangeToggle*, bool on) { OnBannerSideToggle(on); });
      AddButton(sides, "Ad Left", [this] { SetBannerSide(engine::AdPosition::TopLeft); });
      AddButton(sides, "Ad Center", [this] { SetBannerSide(engine::AdPosition::TopCenter); });
      AddButton(sides, "Ad Right", [this] { SetBannerSide(engine::AdPosition::TopRight); });
    }
    engine::RectTransform* ft = nullptr;
    AddObject("LastNetwork", baseTran, ft, {0, 1, 1, 1}, {0, -height, -10, 42}, 0.5f, 1);
    row.lastAdNetwork = AddInputField(ft);
    engine::RectTransform* field = row.lastAdNetwork->scene_object()->rect_transform();
    field->set_anchors({0, 0}, {1, 1});
    field->set_size_delta({0, 0});
    if (auto* bg = row.lastAdNetwork->scene_object()->GetComponent<engine::Image>())
      bg->color = engine::Color{190 / 255.f, 200 / 255.f, 200 / 255.f, 1};
    row.lastAdNetwork->read_only = true;
    height += 42;
    // The banner's readiness comes from its view, and a missing view counts as not ready; the
    // other formats are asked through the manager.
    bool ready = type == engine::AdType::Banner ? AdsManager::bannerView() && AdsManager::bannerView()->is_ready()
                                                : AdsManager::IsAdReady(type);
    // An ad loaded before the menu opened sends no new event to this block, so the row is filled
    // from the current state.
    if (ready) {
      row.OnLoaded();
      row.UpdateLastNetwork(AdsManager::GetInfoLastActiveAd(type));
    }
  }

  engine::RectTransform* tools = AddHorizontal(baseTran, 75, height);
  height += 75;
  for (int i = 0; i < engine::AdsSdk::manager_count(); ++i) {
    // The index is captured by value since the loop variable is gone by the time of the click. The
    // manager is looked up at that moment too, so the button follows whichever one is running.
    AddButton(tools, "Open Debugger " + std::to_string(i), [i] {
      // The running manager, never a second one built over it.
      auto manager = AdsManager::current();
      if (manager && manager->index() == i)
        manager->ShowMediationDebugger();
      else
        VexoDebugExtensions::Warning(VexoDebug::ADS, "Mediation manager " + std::to_string(i) + " is not running");
    });
  }
  AddButton(tools, "ValidateAd", [] { engine::AdsSettings::ValidateIntegration(); });

  // The order matters: the old interval has to be saved before it is replaced by 0, as Close
  // writes this saved value back.
  interstiitalInterval = engine::AdsSettings::interstitial_interval();
  engine::AdsSettings::set_interstitial_interval(0);
  Subscribe();
  return height;
}

void HiddenMenuAdsExtension::OnBannerSideToggle(bool bottom) {
  engine::AdPosition pos = AdsManager::GetAdPos();
  // Returning when the side is unchanged also keeps the arithmetic below in range: +3 is applied
  // only to a top position and -3 only to a bottom one.
  if (bottom == IsBottom(pos)) return;
  AdsManager::SetBannerPosition(static_cast<engine::AdPosition>(static_cast<int>(pos) + (bottom ? 3 : -3)));
  FitMenuView(bottom);
}

void HiddenMenuAdsExtension::SetBannerSide(engine::AdPosition top) {
  bool bottom = bannerDownToggle && bannerDownToggle->is_on();
  // Callers pass the top variant; adding 3 gives the same side at the bottom, the same offset
  // OnBannerSideToggle uses.
  AdsManager::SetBannerPosition(bottom ? static_cast<engine::AdPosition>(static_cast<int>(top) + 3) : top);
}

void HiddenMenuAdsExtension::Subscribe() {
  // The row addresses serve both as handler keys and as captured pointers. They stay valid because
  // the array is a member of the heap-allocated block and Unsubscribe runs before the block is
  // freed.
  AdFormat* banner = &adFormats[0];
  AdFormat* inter = &adFormats[1];
  AdFormat* rewarded = &adFormats[2];
  AdsManager::OnBannerShown() += Handler<>(banner, [banner] { banner->OnShown(); });
  AdsManager::OnBannerHidden() += Handler<>(banner, [banner] { banner->OnClosed(); });
  AdsManager::OnInterstitialShown() += Handler<>(inter, [inter] { inter->OnShown(); });
  AdsManager::OnInterstitialClosed() += Handler<>(inter, [inter] { inter->OnClosed(); });
  AdsManager::OnRewardedShown() += Handler<>(rewarded, [rewarded] { rewarded->OnShown(); });
  AdsManager::OnRewardedComplete() += Handler<>(rewarded, [rewarded] { rewarded->OnCompleted(); });
  AdsManager::OnRewardedClosed() += Handler<>(rewarded, [rewarded] { rewarded->OnClosed(); });
  // The view may not exist, in which case only the manager-level banner events update the row.
  if (auto view = AdsManager::bannerView()) {
    view->on_loaded.Add(Handler<>(banner, [banner] { banner->OnLoaded(); }));
    view->on_failed.Add(Handler<const engine::AdError&>(
        banner, [banner](const engine::AdError& e) { banner->OnLoadFailed(e.message); }));
    view->on_impression.Add(
        Handler<const engine::AdImpression&>(banner, [banner](const engine::AdImpression& i) { banner->OnShown(i); }));
  }
  // The block holds a shared pointer taken in Build, so Unsubscribe reaches the same manager even
  // if the running one has changed.
  if (adManager) {
    auto& m = *adManager;
    m.on_interstitial_failed_to_show.Add(
        Handler<const std::string&>(inter, [inter](const std::string& e) { inter->OnShowFailed(e); }));
    m.on_interstitial_clicked.Add(Handler<>(inter, [inter] { inter->OnClick(); }));
    m.on_interstitial_loaded.Add(Handler<>(inter, [inter] { inter->OnLoaded(); }));
    m.on_interstitial_load_failed.Add(
        Handler<const engine::AdError&>(inter, [inter](const engine::AdError& e) { inter->OnLoadFailed(e.message); }));
    m.on_rewarded_failed_to_show.Add(
        Handler<const std::string&>(rewarded, [rewarded](const std::string& e) { rewarded->OnShowFailed(e); }));
    m.on_rewarded_clicked.Add(Handler<>(rewarded, [rewarded] { rewarded->OnClick(); }));
    m.on_rewarded_loaded.Add(Handler<>(rewarded, [rewarded] { rewarded->OnLoaded(); }));
    m.on_rewarded_load_failed.Add(Handler<const engine::AdError&>(
        rewarded, [rewarded](const engine::AdError& e) { rewarded->OnLoadFailed(e.message); }));
  }
  subscribed_ = true;
}

void HiddenMenuAdsExtension::Unsubscribe() {
  if (!subscribed_) return;
  // Cleared first, so a repeated call does nothing.
  subscribed_ = false;
  const void* banner = &adFormats[0];
  const void* inter = &adFormats[1];
  const void* rewarded = &adFormats[2];
  // Removal passes the same key with an empty function, so a handler is matched by its key and not
  // by its lambda. Each event subscribed above needs a matching line here with the same key and
  // parameter types.
  auto none = [](const void* key) { return Handler<>(key, {}); };
  AdsManager::OnBannerShown() -= none(banner);
  AdsManager::OnBannerHidden() -= none(banner);
  AdsManager::OnInterstitialShown() -= none(inter);
  AdsManager::OnInterstitialClosed() -= none(inter);
  AdsManager::OnRewardedShown() -= none(rewarded);
  AdsManager::OnRewardedComplete() -= none(rewarded);
  AdsManager::OnRewardedClosed() -= none(rewarded);
  if (auto view = AdsManager::bannerView()) {
    view->on_loaded.Remove(none(banner));
    view->on_failed.Remove(Handler<const engine::AdError&>(banner, {}));
    view->on_impression.Remove(Handler<const engine::AdImpression&>(banner, {}));
  }
  if (adManager) {
    auto& m = *adManager;
    m.on_interstitial_failed_to_show.Remove(Handler<const std::string&>(inter, {}));
    m.on_interstitial_clicked.Remove(none(inter));
    m.on_interstitial_loaded.Remove(none(inter));
    m.on_interstitial_load_failed.Remove(Handler<const engine::AdError&>(inter, {}));
    m.on_rewarded_failed_to_show.Remove(Handler<const std::string&>(rewarded, {}));
    m.on_rewarded_clicked.Remove(none(rewarded));
    m.on_rewarded_loaded.Remove(none(rewarded));
    m.on_rewarded_load_failed.Remove(Handler<const engine::AdError&>(rewarded, {}));
  }
}

// Reached when the menu closes, when the host is destroyed and when a new block replaces this one.
// Several of these can happen to one block, hence the guard.
void HiddenMenuAdsExtension::Close() {
  if (closed_) return;
  closed_ = true;
  // Puts back the value saved at the end of Build. Running it a second time could overwrite an
  // interval set after the menu closed.
  engine::AdsSettings::set_interstitial_interval(interstiitalInterval);
  Unsubscribe();
  AdsManager::ResetLastInterstitialTime();
  // The banner follows the rules of the scene that comes back.
  DelayedCallHandler::DelayedCallScaled([] { AdsManager::RefreshSmallBannerForCurrentScene(); }, 1, true);
  // The pointer is cleared only if it still refers to this block, so closing an older block cannot
  // drop a newer one.
  if (g_instance == this) g_instance = nullptr;
}

}  // namespace Vexo::ADS
