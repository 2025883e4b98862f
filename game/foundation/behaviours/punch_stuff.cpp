/*
 * Answers each tap with a wobble until enough have been counted, then lets the object fall to the
 * height of fallPos.
 */
#include "game/foundation/behaviours/punch_stuff.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/tween/curve_field.h"
#include "engine/tween/transform_tweens.h"

VEXO_REGISTER(PunchStuff, engine::Behaviour) {
  b.Field("sprite", &PunchStuff::sprite)
      .Field("curve", &PunchStuff::curve)
      .Field("fallPos", &PunchStuff::fallPos)
      .Field("_needPunch", &PunchStuff::_needPunch)
      .Field("_punchingTime", &PunchStuff::_punchingTime)
      .Field("_punchingVibrato", &PunchStuff::_punchingVibrato)
      .Field("_punchingElasticity", &PunchStuff::_punchingElasticity)
      .Field("_punchVector", &PunchStuff::_punchVector)
      .Method("Punch", &PunchStuff::Punch);
}

void PunchStuff::Awake() { _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>()); }

void PunchStuff::Punch() {
  if (auto* c = _collider.get()) c->set_enabled(false);
  // The count is tested before it is raised. With _needPunch at 2, the first three taps find 0, 1
  // and 2 and wobble; the fourth finds 3 and drops the object.
  if (currentPunch > _needPunch) {
    // The drop: the collider stays off for good.
    if (auto* s = sprite.get()) s->sorting_order = 0;
    if (auto* f = fallPos.get()) {
      auto tween = engine::DOMoveY(transform(), f->position().y, 1);
      // Without curve keys the tween keeps its default ease.
      if (!curve.keys().empty()) tween.SetEase(curve);
    }
    return;
  }
  // The callback captures this copy instead of the component, so it does not reach into a
  // PunchStuff that was destroyed during the punch.
  engine::Ref<engine::Collider2D> collider = _collider;
  engine::DOPunchPosition(transform(), {_punchVector.x, _punchVector.y, 0}, _punchingTime, _punchingVibrato,
                          _punchingElasticity)
      .OnComplete([collider] {
        if (auto* c = collider.get()) c->set_enabled(true);
      });
  ++currentPunch;
}
