#pragma once
// In-scene dialogues that open and close with a scale animation on real
// time, over a full-screen blocker that closes them when tapped. A panel with
// external links takes part in the ordered overlay views while open.
#include <functional>

#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_interfaces.h"
#include "framework/ui/click_bases.h"
#include "framework/ui/ordered_views.h"

namespace Vexo {

class DialoguePanel : public engine::Behaviour, public IOrderedView {
 public:
  engine::Event<bool> OnVisibleChanged;
  engine::Ref<engine::RectTransform> pannel;
  engine::Ref<engine::SceneObject> blocker;
  float anim_duration = 0.2f;
  bool contains_external_links = false;
  bool disable_on_overlap_view = true;
  int order_of_view = 0;
  bool pannelVisible = false;
  engine::Ref<PointerClickHandler> blocker_handler;
  float timeAllowBlocker = 0;
  engine::RoutineHandle showRoutine;

  bool isVisible() const { return pannelVisible; }
  void TogglePannel() { ShowPannel(!pannelVisible, true); }
  void OpenSettingsPannel() { ShowPannel(!pannelVisible, true); }
  void CreateLink();
  void DestroyLink();
  void ActivateView();
  void DeactivateView();

  void OnVisibilityChanged(bool visible) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnBlockerClick();
  virtual void ShowPannel(bool show, bool use_tween = true);
  virtual void TweenAnimation(bool show, std::function<void()> complete);
  virtual void NoTweenAction(bool show);
  virtual void ActivatePanelObjects(bool active);

 private:
  void BlockerClicked(engine::PointerEventData&);
  bool linked_ = false;
};

class SettingsPanel : public DialoguePanel {
 public:
  // The same event as OnVisibleChanged under a second name.
  engine::Event<bool>& OnSettingsShown() { return OnVisibleChanged; }
};

}  // namespace Vexo
