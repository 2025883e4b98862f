/*
 * Moves a draggable item between its shelf place, the pointer and a bucket. Start records the home
 * position and scale that the return trips aim for. The flag backing is shared by both flights, so
 * one refuses to start during the other and dragging is blocked meanwhile; setOnBacket blocks
 * dragging until f_StartPosition clears it. Each flight reports its end through an event common to
 * all items, so listeners are not told which item arrived.
 */
#include "game/shop_story/warehouse/c_item.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/startup.h"
#include "engine/tween/transform_tweens.h"

namespace {
C_Item::CallBack g_stand_in_bucket;
C_Item::CallBack g_back;
// The events are globals that outlive the items, so their listeners are dropped at shutdown.
void ResetItemEvents() {
  g_stand_in_bucket.Clear();
  g_back.Clear();
}
VEXO_ON_SHUTDOWN(ResetItemEvents);

float Distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude(); }
}  // namespace

C_Item::CallBack& C_Item::ItemStandInBuscket() { return g_stand_in_bucket; }
C_Item::CallBack& C_Item::ItemBack() { return g_back; }

void C_Item::Awake() {
  if (!spriteRenderer) spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void C_Item::Start() {
  m_Start = transform()->local_position();
  m_StartScale = transform()->local_scale();
}

// Share of the remaining way to cover this frame. Rate 10 at 0.02 s gives 0.2; a 0.3 s frame would
// give 3 and overshoot, so it is capped at 1.
float C_Item::Step(float rate) { return std::clamp(rate * engine::Time::delta_time(), 0.0f, 1.0f); }

void C_Item::f_Move() {
  if (setOnBacket || !startDrag || backing) return;
  auto* cam = engine::Camera::main();
  if (!cam) return;
  if (auto* r = spriteRenderer.get()) r->sorting_order = -1;
  engine::Vector3 p = cam->ScreenToWorldPoint(engine::Input::mouse_position());
  transform()->set_position({p.x + offset_.x, p.y + offset_.y, -5});
  transform()->set_local_scale({1, 1, 1});
}

void C_Item::f_ScaleShake() { engine::DOPunchScale(transform(), {0.3f, 0.3f, 0.3f}, 0.5f, 2, 0); }

void C_Item::f_StopScaleShake() {
  // Killed before the scale is set, or a running shake would overwrite it.
  engine::Tweens::Kill(transform());
  // The shelf size, not 1: a refused good's shake must not leave it grown.
  transform()->set_local_scale(has_started() ? m_StartScale : engine::Vector3{1, 1, 1});
}

void C_Item::f_StopCoroutines() {
  StopRoutine(back_scale_);
  StopRoutine(back_);
}

void C_Item::f_StartPosition() {
  transform()->set_local_position(m_Start);
  transform()->set_local_scale(m_StartScale);
  setOnBacket = false;
}

void C_Item::f_MoveToBacket(engine::Vector3 destination) {
  if (backing) return;
  backing = true;
  bucket_ = StartRoutine(GoToBucket(destination));
}

void C_Item::f_MoveBack() {
  if (backing) return;
  backing = true;
  back_ = StartRoutine(BackItem());
}

void C_Item::f_setOnBacket(engine::SceneObject* slot) {
  setOnBacket = true;
  if (auto* r = slot ? slot->GetComponent<engine::SpriteRenderer>() : nullptr) r->set_enabled(true);
}

// Ends the hint loop and its current pulse; bringing the scale back is left to other methods.
void C_Item::f_BackScale() {
  StopRoutine(hint_);
  engine::Tweens::Kill(transform());
}

void C_Item::f_ShowHint() { hint_ = StartRoutine(Hint()); }

// The release is only noted here and handled in LateUpdate. If f_MoveToBacket is called earlier in
// that frame, backing is already set and the return to the shelf is refused.
void C_Item::OnPointerUp() { release_pending_ = true; }

void C_Item::LateUpdate() {
  if (!release_pending_) return;
  release_pending_ = false;
  f_MoveBack();
}

// Pulses start at 3, 6 and 9 seconds and so on until f_BackScale stops the routine. Each lasts 2
// seconds, so it is over before the next.
engine::Routine C_Item::Hint() {
  co_yield engine::WaitSeconds{3};
  for (;;) {
    engine::DOPunchScale(transform(), {0.1f, 0.1f, 0}, 2, 3, 1);
    co_yield engine::WaitSeconds{3};
  }
}

engine::Routine C_Item::BackItem() {
  // Each step covers a share of what is left, so the item nears home without quite landing; the
  // 0.05 limit ends the loop and the exact values are set after it. From a distance of 1 at 0.02 s
  // a frame, that takes 14 steps.
  while (Distance(transform()->local_position(), m_Start) > 0.05f) {
    float t = Step(10);
    engine::Vector3 p = transform()->local_position();
    engine::Vector3 s = transform()->local_scale();
    transform()->set_local_position(p + (m_Start - p) * t);
    transform()->set_local_scale(s + (m_StartScale - s) * t);
    if (auto* r = spriteRenderer.get()) r->sorting_order = -30;
    co_yield nullptr;
  }
  // Cleared before the event is raised, so a listener can start a new move at once.
  backing = false;
  transform()->set_local_position(m_Start);
  transform()->set_local_scale(m_StartScale);
  if (!g_back.empty()) g_back();
}

// Same easing as BackItem, but the scale is left alone.
engine::Routine C_Item::GoToBucket(engine::Vector3 destination) {
  engine::Vector3 target{destination.x, destination.y, transform()->position().z};
  while (Distance(transform()->local_position(), target) > 0.05f) {
    engine::Vector3 p = transform()->local_position();
    transform()->set_local_position(p + (target - p) * Step(10));
    co_yield nullptr;
  }
  backing = false;
  transform()->set_local_position(target);
  if (!g_stand_in_bucket.empty()) g_stand_in_bucket();
}

// Eases the scale alone, at rate 2 against 10 for the flights, and neither reads nor sets backing.
engine::Routine C_Item::BackScaleItem() {
  while (Distance(transform()->local_scale(), m_StartScale) > 0.01f) {
    engine::Vector3 s = transform()->local_scale();
    transform()->set_local_scale(s + (m_StartScale - s) * Step(2));
    co_yield nullptr;
  }
  transform()->set_local_scale(m_StartScale);
}

VEXO_REGISTER(C_Item, engine::Behaviour) {
  b.Field("spriteRenderer", &C_Item::spriteRenderer)
      .Field("m_Start", &C_Item::m_Start)
      .Field("m_StartScale", &C_Item::m_StartScale)
      .Field("startDrag", &C_Item::startDrag)
      .Field("backing", &C_Item::backing)
      .Method("f_ScaleShake", &C_Item::f_ScaleShake)
      .Method("f_StopScaleShake", &C_Item::f_StopScaleShake)
      .Method("f_StopCoroutines", &C_Item::f_StopCoroutines)
      .Method("f_StartPosition", &C_Item::f_StartPosition)
      .Method("f_MoveBack", &C_Item::f_MoveBack)
      .Method("f_BackScale", &C_Item::f_BackScale)
      .Method("f_ShowHint", &C_Item::f_ShowHint)
      .Method("BackScaleItem", &C_Item::BackScaleItem);
}
