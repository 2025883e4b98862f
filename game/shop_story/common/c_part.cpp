/*
 * Moves, shakes and shows one part on request, deciding nothing itself. Its one signal out is a
 * static event shared by all parts, raised when a flight started with need_event ends.
 */
#include "game/shop_story/common/c_part.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/startup.h"
#include "engine/tween/transform_tweens.h"

namespace {
engine::Event<> g_monet_stand_in_kassa;
void ResetPartEvents() { g_monet_stand_in_kassa.Clear(); }
VEXO_ON_SHUTDOWN(ResetPartEvents);
}  // namespace

engine::Event<>& C_Part::MonetStandInKassa() { return g_monet_stand_in_kassa; }

engine::Vector3 C_Part::f_GetPos() const { return transform()->position(); }

void C_Part::f_ScaleShake() { engine::DOPunchScale(transform(), {0.3f, 0.3f, 0.3f}, 0.5f, 2, 0); }

void C_Part::f_StopScaleShake() {
  engine::Tweens::Kill(transform());
  // A shake cut off midway leaves the scale off, so it is set back to 1.
  transform()->set_local_scale({1, 1, 1});
}

void C_Part::f_Move() {
  auto* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector3 p = transform()->position();
  engine::Vector3 target = cam->ScreenToWorldPoint(engine::Input::mouse_position());
  target.z = p.z;
  // The share of the remaining way covered this frame: 0.02 s gives a fifth, so the coin trails
  // the pointer smoothly. The clamp keeps frames longer than 0.1 s from overshooting it.
  float t = std::clamp(engine::Time::delta_time() * 10, 0.0f, 1.0f);
  transform()->set_position(p + (target - p) * t);
}

void C_Part::f_MoveTo(engine::Vector3 destination, bool need_event, float seconds) {
  destination.z = transform()->position().z;
  auto tween = engine::DOMove(transform(), destination, seconds);
  if (need_event)
    tween.OnComplete([] {
      // The event does not say which part arrived; the listener has to remember the one it sent.
      if (!g_monet_stand_in_kassa.empty()) g_monet_stand_in_kassa();
    });
}

void C_Part::f_SetStartPos(engine::Vector3 position) { transform()->set_local_position(position); }

void C_Part::f_SpriteSwitch(bool on) {
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->set_enabled(on);
}

VEXO_REGISTER(C_Part, engine::Behaviour) { b.Field("m_ID", &C_Part::m_ID); }
