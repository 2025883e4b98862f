/*
 * Decides whether and where the small banner shows, and passes its size and place to scene
 * components. Game calls and fade callbacks set override flags on the current lifecycle, and
 * RestoreImpression turns these and the active scene into a position and a wish to show. The wish
 * goes to OrderedViewsManager, whose OnVisibilityChanged callback then switches the banner on or
 * off through AdsManager. Listeners hear of changes through AdsManager's events, and one of them
 * sizes a collider to cover the banner.
 */
#include "services/ads/banner_lifecycle.h"

#include "engine/core/application.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/mediation_manager.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/vexo_debug.h"
#include "framework/ui/screen_geometry.h"

namespace Vexo::ADS::Core {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
void Log(std::string_view line) { VexoDebugExtensions::Log(VexoDebug::ADS, line); }
// Empty when no scene is active; GetPosition then falls back to the banner's current position.
std::string ActiveSceneName() {
  auto* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->name() : std::string();
}
}  // namespace

// Moves the banner's state from the old lifecycle to this one without hiding it in between. The
// old one leaves the fade receivers before this one joins, since Equals treats two lifecycles of
// one class as the same receiver.
void BaseBannerLifecycle::TakeOver(const std::shared_ptr<BaseBannerLifecycle>& previous,
                                   const std::shared_ptr<BaseBannerLifecycle>& self) {
  positionByAPI = AdPosition::Undefined;
  if (previous && previous != self) {
    ServiceFade::RemoveReceiver(previous.get());
    OrderedViewsManager::RemoveView(previous.get());
    visibleNow = previous->visibleNow;
    shouldVisible = previous->shouldVisible;
    visibleByAPI = previous->visibleByAPI;
    positionByAPI = previous->positionByAPI;
    screenIsFaded = previous->screenIsFaded;
    // With shouldVisible cleared, a late OnVisibilityChanged on the old lifecycle returns at its
    // first check.
    previous->visibleNow = previous->shouldVisible = false;
  }
  // Must come before IsAllowedToShow below, which refuses a lifecycle that is not the current one.
  AdsManager::SetSmallBannerLifecycle(self);
  ServiceFade::AddReceiver(self);
  // The banner the old one showed stays up, now under this one's order.
  if (shouldVisible && IsAllowedToShow()) OrderedViewsManager::AddView(this, GetVisibleOrder());
}

// During a fade only the override is stored; RestoreImpression applies it once the screen is
// visible again.
void BaseBannerLifecycle::Show() {
  visibleByAPI = kShownByAPI;
  Log("Force show banner until end of scene");
  if (!screenIsFaded) ShowInternal();
}

void BaseBannerLifecycle::Hide() {
  visibleByAPI = kHiddenByAPI;
  Log("Force hide banner until end of scene");
  if (!screenIsFaded) HideInternal();
}

void BaseBannerLifecycle::SetPositionInternal(AdPosition position) {
  positionByAPI = position;
  Log(std::string("Force change banner position to ") + engine::AdPositionName(position) + " until end of scene");
  if (!screenIsFaded) SetPositionNative(position);
}

// Drops both overrides even during a fade, although the banner itself is then updated only when
// the fade ends.
void BaseBannerLifecycle::RefreshForCurrentScene() {
  visibleByAPI = kNoOverride;
  positionByAPI = AdPosition::Undefined;
  RestoreImpression();
}

// The position is set before the show, so the banner does not appear in its old place first.
void BaseBannerLifecycle::RestoreImpression() {
  if (screenIsFaded) return;
  const std::string name = ActiveSceneName();
  if (!IsVisible(name)) {
    HideInternal();
    return;
  }
  const AdPosition p = GetPosition(name);
  Log(std::string("Banner can be visible with position ") + engine::AdPositionName(p));
  SetPositionNative(p);
  ShowInternal();
}

// A game call beats the scene rules both ways: after Show the banner may appear even on
// "InitScene", and after Hide IsVisibleOnScene is not asked.
bool BaseBannerLifecycle::IsVisible(const std::string& scene) {
  if (visibleByAPI == kShownByAPI) return true;
  if (visibleByAPI == kNoOverride && scene != "InitScene" && IsVisibleOnScene(scene)) return true;
  if (visibleByAPI != kNoOverride)
    Log("Banner not visible: lifecycle is overridden until end of scene.");
  else
    Log("Banner not visible: Scene " + scene + " in lifecycle black list");
  return false;
}

// Precedence is the game's override, then the scene's rule, then the position the banner already
// has.
AdPosition BaseBannerLifecycle::GetPosition(const std::string& scene) {
  if (positionByAPI != AdPosition::Undefined) return positionByAPI;
  if (!scene.empty()) return GetPositionOnScene(scene);
  return AdsManager::GetAdPos();
}

void BaseBannerLifecycle::SetPositionNative(AdPosition position) {
  if (auto view = AdsManager::bannerView()) view->SetPosition(position);
  // An exception from a subclass hook is logged and goes no further, so RestoreImpression still
  // reaches ShowInternal.
  try {
    OnPositionChanged(position);
  } catch (const std::exception& e) {
    VexoDebugExtensions::Exception(VexoDebug::ADS, "On position changed", e);
  }
}

// shouldVisible records the wish even when showing is refused now; the view is registered only if
// allowed.
void BaseBannerLifecycle::ShowInternal() {
  shouldVisible = true;
  if (IsAllowedToShow()) OrderedViewsManager::AddView(this, GetVisibleOrder());
}

void BaseBannerLifecycle::HideInternal() {
  visibleNow = false;
  // Cleared before RemoveView, so a visibility callback arriving from there is ignored.
  shouldVisible = false;
  OrderedViewsManager::RemoveView(this);
  // A replaced lifecycle no longer owns the banner.
  if (IsCurrent()) AdsManager::SetBannerActiveInternal(false);
}

bool BaseBannerLifecycle::IsAllowedToShow() {
  if (!AdsManager::smallBannerLifecycle()) {
    VexoDebugExtensions::Warning(VexoDebug::ADS, "Banner not visible: Banner Lifecycle not found");
    return false;
  }
  if (!IsCurrent()) return false;
  if (!engine::Application::is_editor() && !engine::Application::is_mobile_platform()) {
    Log("Banner not visible: current runtime platform not supported!");
    return false;
  }
  if (!AdsManager::bannerView()) {
    Log("Banner not visible: banner view of the ads SDK not created yet");
    return false;
  }
  if (engine::FindObjectOfType<engine::BannerAdObject>()) {
    Log("Banner not visible: found BannerAdObject on scene.");
    return false;
  }
  if (!AdsManager::IsAdsEnabled(AdTypeFlags::Small)) {
    Log("Banner not visible: ads manager of the ads SDK is disabled");
    return false;
  }
  return true;
}

// Acts only on a real change for a banner that is wanted. visibleNow is updated after the view
// check, so a request that found no view can succeed on a later call.
void BaseBannerLifecycle::OnVisibilityChanged(bool visible) {
  if (!shouldVisible || visible == visibleNow || !IsCurrent()) return;
  if (!AdsManager::bannerView()) {
    VexoDebugExtensions::Warning(VexoDebug::ADS, "Banner requested, but the banner view of the ads SDK is not created");
    return;
  }
  visibleNow = visible;
  Log(visible ? "Banner view requested to show" : "Banner not visible: found view with higher order");
  AdsManager::SetBannerActiveInternal(visible);
}

void BaseBannerLifecycle::OnScreenBeganToGetDark() {
  // Overrides end here, with the old scene. One set later in the fade survives and applies to the
  // next scene.
  visibleByAPI = kNoOverride;
  positionByAPI = AdPosition::Undefined;
  screenIsFaded = true;
  const AdPosition fade = GetPositionOnScreenFade();
  if (fade == AdPosition::Undefined) {
    Log("Banner Hidden on screen began to get dark");
    HideInternal();
  } else if (IsAllowedToShow()) {
    // A fade position goes straight to the view, bypassing the ordered views and
    // OnPositionChanged.
    if (auto view = AdsManager::bannerView()) view->SetPosition(fade);
    AdsManager::SetBannerActiveInternal(true);
  }
}

void BaseBannerLifecycle::OnScreenBecameFullyVisible() {
  // Must be cleared first, as RestoreImpression does nothing while the screen is faded.
  screenIsFaded = false;
  RestoreImpression();
}

// --- components ---

void BannerListener::OnEnable() {
  // Delivers the present state at once, because the events report only later changes.
  UpdateBannerPanel();
  AdsManager::OnAdsEnabled() += SafeEvent<bool>::Handler::Bind<&BannerListener::OnAdsEnabledChanged>(this);
  AdsManager::OnBannerHidden() += SafeEvent<>::Handler::Bind<&BannerListener::UpdateBannerPanel>(this);
  AdsManager::OnBannerShown() += SafeEvent<>::Handler::Bind<&BannerListener::UpdateBannerPanel>(this);
}

void BannerListener::OnDisable() {
  AdsManager::OnAdsEnabled() -= SafeEvent<bool>::Handler::Bind<&BannerListener::OnAdsEnabledChanged>(this);
  AdsManager::OnBannerHidden() -= SafeEvent<>::Handler::Bind<&BannerListener::UpdateBannerPanel>(this);
  AdsManager::OnBannerShown() -= SafeEvent<>::Handler::Bind<&BannerListener::UpdateBannerPanel>(this);
}

// A hidden banner is reported as zero size at the bottom centre, which shrinks the collider to
// nothing.
void BannerListener::UpdateBannerPanel() {
  if (AdsManager::GetBannerVisible())
    BannerUpdated(AdsManager::GetBannerSizeInPX(), GetAnchor(AdsManager::GetAdPos()));
  else
    BannerUpdated({0, 0}, {0.5f, 0});
}

// Fractions run from {0, 0} at the bottom left to {1, 1} at the top right; positions not listed
// get the bottom left.
engine::Vector2 BannerListener::GetAnchor(AdPosition position) {
  switch (position) {
    case AdPosition::TopCenter:
      return {0.5f, 1};
    case AdPosition::TopLeft:
      return {0, 1};
    case AdPosition::TopRight:
      return {1, 1};
    case AdPosition::BottomCenter:
      return {0.5f, 0};
    case AdPosition::BottomLeft:
      return {0, 0};
    case AdPosition::BottomRight:
      return {1, 0};
    default:
      return {0, 0};
  }
}

void BannerPannelCollider::Awake() {
  collider_ = GetComponent<engine::BoxCollider2D>();
  camera_ = GetScreen::FindCamera();
}

void BannerPannelCollider::BannerUpdated(engine::Vector2 s, engine::Vector2 a) {
  if (!collider_) return;
  engine::Vector2 size{0, 0}, anchor{0, 0};
  if (auto* cam = camera_.get()) {
    const engine::Vector3 origin = cam->ScreenToWorldPoint({0, 0, 0});
    const engine::Vector3 corner = cam->ScreenToWorldPoint({s.x, s.y, 0});
    // Subtracting the world point of pixel {0, 0} leaves a length that does not depend on where
    // the camera stands.
    size = {corner.x - origin.x, corner.y - origin.y};
    const engine::Vector3 at = cam->ScreenToWorldPoint(
        {a.x * static_cast<float>(engine::Screen::width()), a.y * static_cast<float>(engine::Screen::height()), 0});
    anchor = {at.x, at.y};
  }
  const float w = size.x, h = size.y;
  // The margin is a share of the height on both axes: a 4 by 1 banner with margin 0.2 gives a box
  // of 4.2 by 1.2.
  collider_->size = {w + h * margin, h + h * margin};
  // Shifts the box from the anchor towards the screen's inside. For height 1, a bottom anchor (a.y
  // = 0) gives +0.5 and a top one (a.y = 1) gives -0.5; a centred a.x of 0.5 gives no shift.
  collider_->offset = {(1 - 2 * a.x) * w / 2, (1 - 2 * a.y) * h / 2};
  // The scene's own depth stays: the pointer takes the nearest collider, so
  // the box stands in front of the play objects it shields.
  transform()->set_position({anchor.x, anchor.y, transform()->position().z});
}

void SmallBannerRefresher::Start() {
  // Applies the size at the present position first; the scene's own rules follow.
  AdsManager::RefreshSmallBanner(AdsManager::GetAdPos(), size);
  AdsManager::RefreshSmallBannerForCurrentScene();
}

VEXO_REGISTER(BannerPannelCollider, engine::Behaviour) { b.Field("margin", &BannerPannelCollider::margin); }
VEXO_REGISTER(SmallBannerRefresher, engine::Behaviour) { b.Field("size", &SmallBannerRefresher::size); }

}  // namespace Vexo::ADS::Core
