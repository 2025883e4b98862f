#pragma once
// Where and whether the small banner shows: decided per active scene, hidden
// while a transition fades, below every other ordered overlay view, and
// overridable by game calls until the scene ends.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "framework/ui/ordered_views.h"
#include "framework/ui/service_fade.h"
#include "services/ads/ads_manager.h"

namespace engine {
class BoxCollider2D;
class Camera;
}  // namespace engine

namespace Vexo::ADS::Core {

class BaseBannerLifecycle : public IFadeCallbackReceiver, public IOrderedView {
 public:
  static constexpr uint8_t kNoOverride = 0, kShownByAPI = 1, kHiddenByAPI = 2;

  uint8_t visibleByAPI = kNoOverride;
  AdPosition positionByAPI = AdPosition::Undefined;
  bool visibleNow = false;
  bool shouldVisible = false;
  bool screenIsFaded = false;

  // Makes a lifecycle of type T the current one, taking over the previous
  // one's state; the previous one leaves the fade receivers and the ordered views.
  template <class T>
  static std::shared_ptr<T> Install() {
    auto next = std::make_shared<T>();
    next->TakeOver(AdsManager::smallBannerLifecycleShared(), next);
    return next;
  }

  void OnScreenBeganToGetDark() override;
  void OnScreenBecameFullyVisible() override;
  void OnVisibilityChanged(bool visible) override;
  virtual bool IsVisibleOnScene(const std::string&) { return true; }
  virtual int GetVisibleOrder() { return INT_MIN; }
  virtual AdPosition GetPositionOnScene(const std::string&) { return AdPosition::BottomCenter; }
  // Undefined: the banner hides while the screen fades.
  virtual AdPosition GetPositionOnScreenFade() { return AdPosition::Undefined; }
  virtual void OnPositionChanged(AdPosition) {}
  // Lifecycles of one class are the same receiver.
  bool Equals(const IFadeCallbackReceiver& other) const override { return typeid(*this) == typeid(other); }

  void Show();
  void Hide();
  void SetPositionInternal(AdPosition position);
  void RefreshForCurrentScene();
  void RestoreImpression();
  bool IsVisible(const std::string& scene);
  AdPosition GetPosition(const std::string& scene);
  bool IsVisible() const { return visibleNow; }
  bool IsAllowedToShow();
  bool IsCurrent() const { return AdsManager::smallBannerLifecycle() == this; }
  void ShowInternal();
  void HideInternal();
  void SetPositionNative(AdPosition position);

 private:
  void TakeOver(const std::shared_ptr<BaseBannerLifecycle>& previous, const std::shared_ptr<BaseBannerLifecycle>& self);
};

// The default lifecycle: the banner may show on every scene but "InitScene".
class SmallBannerAdLifecycle : public BaseBannerLifecycle {};

// Tells a subclass the banner's size in pixels and its anchor (screen fractions) on every change.
class BannerListener : public engine::Behaviour {
 public:
  virtual void BannerUpdated(engine::Vector2 size_in_pixels, engine::Vector2 anchor) = 0;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateBannerPanel();
  static engine::Vector2 GetAnchor(AdPosition position);

 private:
  void OnAdsEnabledChanged(bool) { UpdateBannerPanel(); }
};

// A box collider over the banner, so taps on it do not reach the scene.
class BannerPannelCollider : public BannerListener {
 public:
  float margin = 0.2f;
  void Awake() override;
  void BannerUpdated(engine::Vector2 size_in_pixels, engine::Vector2 anchor) override;

 private:
  engine::Ref<engine::BoxCollider2D> collider_;
  engine::Ref<engine::Camera> camera_;
};

// Re-applies the current scene's banner rules on its first frame.
class SmallBannerRefresher : public engine::Behaviour {
 public:
  AdSize size = AdSize::Banner;
  void Start() override;
};

}  // namespace Vexo::ADS::Core
