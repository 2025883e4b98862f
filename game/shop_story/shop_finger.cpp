/*
 * Drives the hand with routines: PlayTaps repeats Press at one point without end, while PlayDrag
 * runs Press once, moves the hand along a straight line and then stops itself. Both begin with
 * Stop, which ends the running routine and restores the scale. Awake has to come first, since it
 * records the scale that Stop puts back.
 */
#include "game/shop_story/shop_finger.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

void ShopFinger::Awake() {
  base_scale_ = transform()->local_scale();
  Show(false);
}

void ShopFinger::Show(bool on) {
  for (auto* r : scene_object()->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->set_enabled(on);
}

engine::Routine ShopFinger::Press(engine::Vector3 at) {
  transform()->set_position(at);
  for (float t = 0; t < tapSeconds; t += engine::Time::delta_time() * speed) {
    // Half a sine wave: with tapSeconds 0.8 the scale factor is 1 at the start, 0.85 at 0.4
    // seconds and about 1 again at the end.
    float k = 1 - 0.15f * std::sin(3.14159f * std::clamp(t / tapSeconds, 0.0f, 1.0f));
    transform()->set_local_scale(base_scale_ * k);
    co_yield nullptr;
  }
  transform()->set_local_scale(base_scale_);
}

engine::Routine ShopFinger::Taps(engine::Vector3 at) {
  for (;;) co_yield Press(at);
}

engine::Routine ShopFinger::DragOnce(engine::Vector3 from, engine::Vector3 to, float seconds) {
  co_yield Press(from);
  for (float t = 0; t < seconds; t += engine::Time::delta_time() * speed) {
    transform()->set_position(from + (to - from) * std::clamp(t / seconds, 0.0f, 1.0f));
    co_yield nullptr;
  }
  transform()->set_position(to);
  co_yield engine::WaitSeconds{0.2f};
  // Comes last because it ends all routines, this one included.
  Stop();
}

void ShopFinger::PlayTaps(engine::Vector3 at) {
  Stop();
  speed = 1;
  playing_ = true;
  Show(true);
  StartRoutine(Taps(at));
}

void ShopFinger::PlayDrag(engine::Vector3 from, engine::Vector3 to, float seconds) {
  Stop();
  speed = 1;
  playing_ = true;
  Show(true);
  StartRoutine(DragOnce(from, to, seconds));
}

void ShopFinger::Stop() {
  StopAllRoutines();
  playing_ = false;
  transform()->set_local_scale(base_scale_);
  Show(false);
}

VEXO_REGISTER(ShopFinger, engine::Behaviour) {
  b.Field("tapSeconds", &ShopFinger::tapSeconds).Field("speed", &ShopFinger::speed);
}
