/*
 * Opens and closes a panel and its optional blocker by scaling the panel between zero and one, at
 * once or over anim_duration. ShowPannel stops a running animation and then picks NoTweenAction or
 * TweenAnimation. Opening activates the objects before the animation, closing deactivates them
 * after it. Panels with contains_external_links are also entered in OrderedViewsManager while
 * open.
 */
#include "framework/ui/dialogue_panel.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/routines/routine.h"
#include "framework/core/do_smooth_instruction.h"

namespace Vexo {

namespace {
// The pointer is taken by value so that the coroutine keeps the animation alive; TweenAnimation
// drops its own copy on return.
engine::Routine RunStep(std::shared_ptr<engine::StepEnumerator> e) { co_yield e; }
}  // namespace

// Without a blocker the handler stays empty, and OnEnable and OnDisable then skip the
// subscription.
void DialoguePanel::Awake() {
  if (!blocker) return;
  blocker_handler = blocker->GetComponent<PointerClickHandler>();
  if (!blocker_handler) blocker_handler = blocker->AddComponent<PointerClickHandler>();
}

void DialoguePanel::Start() { ShowPannel(false, false); }

void DialoguePanel::OnEnable() {
  if (blocker_handler)
    blocker_handler->click.Add(
        engine::Delegate<void(engine::PointerEventData&)>::Bind<&DialoguePanel::BlockerClicked>(this));
}

void DialoguePanel::OnDisable() {
  if (blocker_handler)
    blocker_handler->click.Remove(
        engine::Delegate<void(engine::PointerEventData&)>::Bind<&DialoguePanel::BlockerClicked>(this));
  DestroyLink();
}

void DialoguePanel::BlockerClicked(engine::PointerEventData&) {
  // Opened at 10.0 s with a 0.3 s animation and a 0.02 s frame, the panel ignores blocker taps
  // until 10.32 s.
  if (timeAllowBlocker < engine::Time::realtime_since_startup()) OnBlockerClick();
}

void DialoguePanel::OnBlockerClick() { ShowPannel(false, true); }

void DialoguePanel::CreateLink() {
  if (!contains_external_links) return;
  linked_ = true;
  OrderedViewsManager::AddView(this, order_of_view);
}

void DialoguePanel::DestroyLink() {
  // The linked_ flag makes a second call harmless, as when OnDisable follows a close that already
  // removed the view.
  if (!contains_external_links || !linked_) return;
  linked_ = false;
  OrderedViewsManager::RemoveView(this);
}

void DialoguePanel::ActivateView() {
  CreateLink();
  ActivatePanelObjects(true);
}

void DialoguePanel::DeactivateView() {
  DestroyLink();
  ActivatePanelObjects(false);
}

void DialoguePanel::ShowPannel(bool show, bool use_tween) {
  pannelVisible = show;
  // A tap during the opening animation, or in the frame after it, is not a close.
  timeAllowBlocker = engine::Time::realtime_since_startup() + anim_duration + engine::Time::unscaled_delta_time();
  if (is_destroying()) return;
  // A stopped closing animation never reaches its completion, so it can't deactivate a panel that
  // was reopened meanwhile.
  if (showRoutine) StopRoutine(showRoutine);
  showRoutine = {};
  if (!use_tween) {
    NoTweenAction(show);
  } else if (show) {
    CreateLink();
    ActivatePanelObjects(true);
    TweenAnimation(true, nullptr);
  } else {
    // The callback holds a Ref and checks it, because the panel may be destroyed before the
    // animation ends.
    engine::Ref<DialoguePanel> self(this);
    TweenAnimation(false, [self] {
      if (auto* p = self.get()) p->DeactivateView();
    });
  }
}

void DialoguePanel::TweenAnimation(bool show, std::function<void()> complete) {
  // With nothing to animate, completion runs at once, so a close still deactivates the objects and
  // removes the link.
  if (is_destroying() || !pannel || !scene_object()->active_in_hierarchy()) {
    if (complete) complete();
    return;
  }
  engine::Ref<engine::RectTransform> target = pannel;
  engine::Vector3 to = show ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0};
  // Starts from the current scale, so closing a half-open panel shrinks it from 0.5 without a
  // jump.
  auto smooth =
      std::make_shared<DoSmoothInstruction>(pannel->local_scale(), to, anim_duration, [target](engine::Vector3 v) {
        if (auto* t = target.get()) t->set_local_scale(v);
      });
  // Keeps the animation running while the game is paused, and in step with the real time used for
  // timeAllowBlocker.
  smooth->SetUnscaleTime(true);
  if (complete) smooth->OnComplete(std::move(complete));
  showRoutine = StartRoutine(RunStep(smooth));
}

void DialoguePanel::NoTweenAction(bool show) {
  if (pannel) pannel->set_local_scale(show ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
  if (show)
    CreateLink();
  else
    DestroyLink();
  ActivatePanelObjects(show);
}

void DialoguePanel::ActivatePanelObjects(bool active) {
  if (pannel) pannel->scene_object()->SetActive(active);
  if (blocker) blocker->SetActive(active);
  OnVisibleChanged(active);
}

void DialoguePanel::OnVisibilityChanged(bool visible) {
  // By default only the objects are switched, while pannelVisible and the link stay, so the panel
  // can come back. With disable_on_overlap_view it is closed for good, and a later visible call
  // does nothing.
  if (!disable_on_overlap_view) {
    ActivatePanelObjects(visible);
    return;
  }
  if (!visible) ShowPannel(false, true);
}

VEXO_REGISTER(DialoguePanel, engine::Behaviour) {
  b.Field("pannel", &DialoguePanel::pannel)
      .Field("blocker", &DialoguePanel::blocker)
      .Field("anim_duration", &DialoguePanel::anim_duration)
      .Field("contains_external_links", &DialoguePanel::contains_external_links)
      .Field("disable_on_overlap_view", &DialoguePanel::disable_on_overlap_view)
      .Field("order_of_view", &DialoguePanel::order_of_view)
      .Method("TogglePannel", &DialoguePanel::TogglePannel)
      .Method("OpenSettingsPannel", &DialoguePanel::OpenSettingsPannel);
}
VEXO_REGISTER(SettingsPanel, DialoguePanel) {}

}  // namespace Vexo
