/*
 * Drives the dialogue's widgets and passes their presses on through static events held in one
 * ControlEvents object. A star press carries its x position: the enabled stars relight themselves
 * by it, a locked rate button opens, and RateMeModule records the choice. Stars and rate button
 * subscribe in OnEnable and leave in OnDisable, and the panel lends the module its scene object as
 * host for the same span.
 */
#include "services/rate_me/rate_me_controls.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/runtime/startup.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/vexo_settings.h"
#include "framework/scene_management/scene_loader_base.h"
#include "services/rate_me/rate_me_module.h"

namespace Vexo::RateMePlugin {

namespace {
struct ControlEvents {
  SafeEvent<bool, float> star_clicked;
  SafeEvent<> rate_clicked;
  SafeEvent<> close;
};
ControlEvents& E() {
  static ControlEvents e;
  return e;
}
// Drops the subscribers of all three events at once, RateMeModule's own among them. The module's
// shutdown reset clears its initialized flag, so its handlers are added again on the next use.
void ResetControls() { E() = ControlEvents{}; }
VEXO_ON_SHUTDOWN(ResetControls);

void SetImageAlpha(engine::Image* image, float alpha) {
  if (image) image->color.a = alpha;
}
}  // namespace

VEXO_REGISTER(PanelScript, engine::Behaviour) {
  b.Field("order", &PanelScript::order).Field("background", &PanelScript::background);
}
VEXO_REGISTER(TextScript, engine::Behaviour) { b.Field("localizationKey", &TextScript::localizationKey); }
VEXO_REGISTER(StarScript, engine::Behaviour) {
  b.Field("positive", &StarScript::positive).Field("starImage", &StarScript::starImage);
  b.Method("Press", &StarScript::Press);
}
VEXO_REGISTER(RateButtonScript, engine::Behaviour) {
  b.Field("ignoreStars", &RateButtonScript::ignoreStars)
      .Field("animator", &RateButtonScript::animator)
      .Field("btn", &RateButtonScript::btn);
  b.Method("Press", &RateButtonScript::Press);
}
VEXO_REGISTER(CloseButton, engine::Behaviour) { b.Method("Press", &CloseButton::Press); }

// --- panel ---

void PanelScript::Awake() {
  if (!background) background = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void PanelScript::OnEnable() {
  // The module must be listening before the first press, also when this scene was opened without
  // the offer.
  RateMeModule::EnsureInitialized();
  RateMeModule::SetHost(scene_object());
  faded_ = 0;
  SetImageAlpha(background.get(), 0);
  OrderedViewsManager::AddView(this, order);
  RateMeModule::PlaySound(true);
}

void PanelScript::OnDisable() {
  RateMeModule::PlaySound(false);
  OrderedViewsManager::RemoveView(this);
  RateMeModule::SetHost(nullptr);
}

void PanelScript::Update() {
  if (faded_ >= fade_seconds) return;
  // Clamped so that the last step lands exactly on target_alpha, after which the early return ends
  // the work. Half a second in, the alpha is 0.392 * 0.5 / 1, about 0.196.
  faded_ = std::min(fade_seconds, faded_ + engine::Time::delta_time());
  SetImageAlpha(background.get(), target_alpha * faded_ / fade_seconds);
}

void PanelScript::OnVisibilityChanged(bool visible) {
  // Hidden by scale, not by deactivating: that would run OnDisable, which takes the view off the
  // ordered list, stops the voice and clears the host.
  transform()->set_local_scale(visible ? engine::Vector3::one() : engine::Vector3::zero());
}

// --- text ---

void TextScript::OnEnable() {
  if (auto* text = GetComponent<engine::Text>()) text->text = RateMeModule::GetLocalisedText(localizationKey);
}

// --- stars ---

SafeEvent<bool, float>& StarScript::OnStarClicked() { return E().star_clicked; }

void StarScript::Awake() {
  if (!starImage) starImage = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void StarScript::OnEnable() {
  SetAlpha(dim_alpha);
  OnStarClicked() += SafeEvent<bool, float>::Handler::Bind<&StarScript::Light>(this);
}

void StarScript::OnDisable() { OnStarClicked() -= SafeEvent<bool, float>::Handler::Bind<&StarScript::Light>(this); }

// Sends this star's own x for the others to compare with. With stars at 100, 200 and 300, a press
// on the middle one lights the first two and dims the third.
void StarScript::Press() { OnStarClicked().Invoke(positive, transform()->position().x); }

// The stars up to the pressed one light up.
void StarScript::Light(bool, float x) { SetAlpha(transform()->position().x <= x ? 1.0f : dim_alpha); }

void StarScript::SetAlpha(float alpha) { SetImageAlpha(starImage.get(), alpha); }

// --- rate button ---

SafeEvent<>& RateButtonScript::OnRateClicked() { return E().rate_clicked; }

void RateButtonScript::Awake() {
  if (!btn) btn = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void RateButtonScript::OnEnable() {
  // With ignoreStars the button stays as the scene set it up and waits for no star.
  if (ignoreStars) return;
  if (btn) btn->interactable = false;
  if (animator) animator->set_enabled(false);
  StarScript::OnStarClicked() += SafeEvent<bool, float>::Handler::Bind<&RateButtonScript::StarChosen>(this);
}

void RateButtonScript::OnDisable() {
  StarScript::OnStarClicked() -= SafeEvent<bool, float>::Handler::Bind<&RateButtonScript::StarChosen>(this);
}

void RateButtonScript::StarChosen(bool, float) {
  if (btn) btn->interactable = true;
  if (animator) animator->set_enabled(true);
}

void RateButtonScript::Press() {
  // No star has set the answer in this mode, so it is made positive before OnRate reads it.
  if (ignoreStars) RateMeModule::set_positive(true);
  if (!btn || btn->IsInteractable()) OnRateClicked().Invoke();
}

// --- close ---

SafeEvent<>& CloseButton::OnClose() { return E().close; }

void CloseButton::Press() {
  // With a listener, normally the module, the close is counted and completed there. Without one
  // the press itself leaves for the first scene, so the player is not stuck in the dialogue.
  if (OnClose()) {
    OnClose().Invoke();
    return;
  }
  SceneManagement::SceneLoaderBase::SwitchToScene(VexoSettings::settings().first_scene_name);
}

}  // namespace Vexo::RateMePlugin
