#include "game/foundation/behaviours/ads_button_effects.h"

#include "engine/core/registry.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "framework/ui/screen_geometry.h"

VEXO_REGISTER(ADSButtonEffects, engine::Behaviour) {
  b.Field("particle", &ADSButtonEffects::particle).Field("waiter", &ADSButtonEffects::waiter);
}

void ADSButtonEffects::OnEnable() {
  PlayParticle();
  punch_ = engine::DOPunchScale(transform(), {0.1f, 0.1f, 1}, 1, 2, 1).SetLoops(3);
  action_ = StartRoutine(Action());
}

void ADSButtonEffects::OnDisable() {
  StopRoutine(action_);
  action_ = {};
  punch_.Kill(true);  // the end of a punch is the resting scale
}

engine::Routine ADSButtonEffects::Action() {
  while (true) {
    co_yield engine::WaitSeconds{waiter};
    PlayParticle();
    // Not waited on: each punch runs during the next wait.
    punch_ = engine::DOPunchScale(transform(), {0.1f, 0.1f, 1}, 3, 2, 1);
  }
}

void ADSButtonEffects::PlayParticle() {
  auto* p = particle.get();
  if (!p) return;
  // A button on a screen canvas: the world particles go to the point under its centre.
  engine::Vector2 corners[4];
  if (p->scene_object() != scene_object() &&
      engine::rect_utility::ScreenCorners(scene_object()->rect_transform(), corners)) {
    engine::Vector3 at =
        Vexo::GetScreen::ScreenToWorldPoint({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0});
    p->transform()->set_position({at.x, at.y, 0});
  }
  p->Play();
}
