#pragma once
// The framework's overlays on the service canvas: ServiceMessage, a one-line
// text (the byte count of downloads under the loading screen), and
// WarningPanel, a modal dialogue built by chained setters. Every
// WarningPanel::Show makes a new panel; ordered panels stack as ordered views,
// so the newest shows and the older ones return when it closes.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/texture.h"
#include "engine/routines/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/core/service_container.h"
#include "framework/localization/languages.h"
#include "framework/ui/ordered_views.h"

namespace Vexo {

class ServiceMessage : public AgentObject<ServiceMessage> {
 public:
  static constexpr const char* prefab_path = "ServiceMessage";
  engine::Ref<engine::Text> message;
  bool is_empty_prefab = false;

  // duration > 0 hides the text after that many seconds of game time.
  static ServiceMessage* Show(const std::string& message, float duration = 0);
  // delay > 0 schedules a hide on game time (earlier schedules stay); otherwise hides now.
  static void Hide(float delay = 0);
  // Hide(true): at once (the loading screen's form).
  template <class B>
  requires std::is_same_v<B, bool>
  static void Hide(B) { Hide(0.0f); }
  static void SetText(const std::string& text);
  static bool IsShown();
  static std::string text();

  void HideMessage();
  // 0..8, upper-left to lower-right: pivot and anchors follow.
  ServiceMessage* SetPosition(int anchor);
  ServiceMessage* SetAlligment(int anchor);
  ServiceMessage* SetMessage(const std::string& text);
};

class WarningPanel : public AgentObject<WarningPanel>, public IOrderedView, public engine::IPointerClickHandler {
 public:
  using Action = std::function<void()>;
  static constexpr const char* prefab_path = "WarningPanel";
  static constexpr const char* no_internet_sprite = "Nointernet";

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::RectTransform> panel;
  engine::Ref<engine::Text> tigle_text;
  engine::Ref<engine::Text> warning_text;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Text> toggle_text;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> process_indicator;
  engine::Ref<engine::Button> accept_button;
  engine::Ref<engine::Button> cancel_button;
  bool is_empty_prefab = false;
  bool endless_process_enabled = false;
  float close_delay = -20;  // seconds of real time; <= -10 is off
  bool disposed = false;

  static bool IsShown() { return static_cast<bool>(agent); }
  static WarningPanel* Current() { return agent.get(); }
  static WarningPanel* Show(bool layer_above_fade = false, bool isOrderedView = false);
  static WarningPanel* Show(const std::string& message, bool layer_above_fade = false, bool isOrderedView = false);
  // Without it a string literal would pick Show(bool, bool).
  static WarningPanel* Show(const char* message, bool layer_above_fade = false, bool isOrderedView = false) {
    return Show(std::string(message), layer_above_fade, isOrderedView);
  }
  static WarningPanel* ShowUpdateApplication();
  static WarningPanel* ShowWarningTryLater(bool layer_above_fade = false, bool isOrderedView = false);
  static WarningPanel* ShowPleaseWait(bool layer_above_fade = false, bool externalLink = false);
  static WarningPanel* ShowNoConnection(bool layer_above_fade = false, bool isOrderedView = false);
  static void Hide();
  static std::string PleaseWaitText(Languages::Language language);

  WarningPanel* SetTitle(const std::string& text);
  WarningPanel* SetMessage(const std::string& text);
  WarningPanel* SetToggle(const std::string& toggle_message, std::function<void(bool)> on_toggle, bool def_value);
  WarningPanel* SetImage(engine::Sprite* sprite, bool isBlinking);
  WarningPanel* OnAccept(Action on_accept, bool close_on_accept);
  WarningPanel* OnCancel(Action on_cancel, bool cloase_on_cancel);
  WarningPanel* OnFadeClick(Action on_fade_click, bool close_on_click);
  WarningPanel* SetEndlessProgress(bool with_rotation);
  WarningPanel* HideProgressIndicator();
  void SetProgress(float percent);
  WarningPanel* HideMessage(float delay);
  WarningPanel* SetEndlessImageBlinking();
  bool TryGetToggleValue(bool& value) const;
  // Closes the panel once: its object goes 0.5 s (real time) later.
  void HideMessage();
  void OnAcceptUpdate();

  void Update() override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void OnVisibilityChanged(bool visible) override;
  // Panels shown and not yet closed (the current one among them).
  static int open_count();
  void Close() { HideMessage(); }

 protected:
  void AgentDestroy() override;

 private:
  struct FadeAction {
    Action action;
    bool closing = false;
  };
  static WarningPanel* Create(bool layer_above_fade, bool isOrderedView);
  void StopEndless();
  void Trigger(const char* name);
  static engine::Routine EndlessIndicatorAction(engine::Ref<engine::Image> fillImage);
  static engine::Routine BlinkAction(engine::Ref<engine::Image> target);
  engine::Delegate<void()> CloseDelegate() { return engine::Delegate<void()>::Bind<&WarningPanel::CloseNow>(this); }
  void CloseNow() { HideMessage(); }
  std::vector<FadeAction> click_on_fade;
  bool registered_view_ = false;
  bool endless_set_ = false;
  engine::Ref<Component> rotation_;
  static inline int open_ = 0;
  friend void ResetServicePanels();
};

}  // namespace Vexo
