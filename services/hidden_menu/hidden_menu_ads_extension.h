#pragma once
// The ads tools of the hidden debug menu: the SDK line of the information
// text, the "Debug Ads" toggle, and a block with each format's load and show
// events, test shows, the banner switch and position, and the SDK's debugging
// tools. While the block exists the interstitial interval is 0; it is put back
// when the menu closes, or when the block is destroyed without closing.
#include <array>
#include <memory>
#include <string>

#include "engine/platform/ads_types.h"
#include "framework/ui/canvas_constructor.h"

namespace engine {
class MediationManager;
}

namespace Vexo::ADS {

class HiddenMenuAdsExtension : public CanvasConstructor {
 public:
  struct AdFormat {
    engine::AdType type = engine::AdType::Banner;
    bool completeCalled = false;
    engine::Ref<engine::Text> adStatus;
    engine::Ref<engine::InputField> lastAdNetwork;
    engine::Ref<engine::Text> adReadyInfo;

    void OnLoaded();
    void OnLoadFailed(const std::string& error);
    void OnShown();
    void OnShown(const engine::AdImpression& impression);
    void OnShowFailed(const std::string& error);
    void OnClick();
    void OnCompleted();
    void OnClosed();
    // Empty: the type's information was not found.
    void UpdateLastNetwork(const std::string& network);
    void SetStatus(const std::string& text);
    void SetReady(const std::string& text);
  };

  static HiddenMenuAdsExtension* instance();

  engine::Ref<engine::RectTransform> contentRect;
  std::shared_ptr<engine::MediationManager> adManager;
  engine::Ref<engine::Toggle> bannerDownToggle;
  std::array<AdFormat, 3> adFormats;  // by AdType: Banner, Interstitial, Rewarded
  int interstiitalInterval = 0;

  // The menu's extensions.
  static void AddAdsInfo();
  static void AddDebugModeToggle();
  static void OnCreateMenu();
  static void OnClosedMenu();

  // Builds the block from `height` down; the height after it.
  float Build(float height);
  // Leaves room for the banner on its side of the screen.
  static void FitMenuView(bool banner_at_bottom);
  static bool IsBottom(engine::AdPosition position);
  void OnBannerSideToggle(bool bottom);
  void SetBannerSide(engine::AdPosition left_center_right);

 private:
  friend class AdsBlockHost;
  explicit HiddenMenuAdsExtension(engine::Transform* content);
  void Subscribe();
  void Unsubscribe();
  void Close();
  bool subscribed_ = false;
  bool closed_ = false;
};

}  // namespace Vexo::ADS
