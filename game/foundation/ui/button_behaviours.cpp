/*
 * Handles the motion of buttons and the common fading of images. A press is a pair of calls:
 * f_StartScaleDown shrinks the button, then f_StartScaleUp restores the saved scale and tells the
 * caller which button it was.
 */
#include "game/foundation/ui/button_behaviours.h"

#include "engine/core/registry.h"
#include "engine/tween/transform_tweens.h"
#include "game/foundation/utilities/extensions.h"

VEXO_REGISTER(C_BtnScaler, engine::Behaviour) {}
VEXO_REGISTER(C_ButtonType, engine::Behaviour) {
  b.Field("me_ButtonType", &C_ButtonType::me_ButtonType)
      .Field("m_Scale", &C_ButtonType::m_Scale)
      .Method("f_StartScaleDown", &C_ButtonType::f_StartScaleDown)
      .Method("f_StartScaleUp", &C_ButtonType::f_StartScaleUp);
}
VEXO_REGISTER(ImageCollector, CustomEditorComponent) { b.Method("SetAlphaForAll", &ImageCollector::SetAlphaForAll); }
VEXO_REGISTER(DialoguePanelExt, Vexo::DialoguePanel) {}

// A loop count of -1 never finishes by itself, so OnDisable has to kill the tween.
void C_BtnScaler::OnEnable() { engine::DOPunchScale(transform(), {0.1f, 0.1f, 0}, 3, 3, 1).SetLoops(-1); }

void C_BtnScaler::OnDisable() { engine::Tweens::Kill(transform(), false); }

// Replaces any m_Scale set in the scene; a release before Start would apply that field value
// instead.
void C_ButtonType::Start() { m_Scale = transform()->local_scale(); }

C_ButtonType* C_ButtonType::f_StartScaleDown() {
  transform()->set_local_scale({0.9f, 0.9f, 0});
  return this;
}

C_Enums::ButtonType C_ButtonType::f_StartScaleUp() {
  transform()->set_local_scale(m_Scale);
  return me_ButtonType;
}

void ImageCollector::SetAlphaForAll(float value) {
  // The collected list is reused, so images added later are missed until it is cleared or
  // collected again.
  if (!HasComponents()) ForceCollectComponents();
  for (auto& image : components)
    if (auto* i = image.get()) Extensions::SetAlpha(i, value);
}
