/*
 * Fades sprites, fills a bar and ties the start of a sprite shape to a moving head. Hose adds a
 * spline point once in Awake, and LateUpdate then rewrites points 0 and 1 from the head's place.
 * Arrows runs its fade as a routine that writes alpha through SetAlpha, while the bar keeps its
 * value in a transform's x scale.
 */
#include "game/firefighters/hose/hose_parts.h"

#include <algorithm>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/foundation/utilities/extensions.h"

using engine::Vector3;

VEXO_REGISTER(ProgressBar, engine::Behaviour) {
  b.Field("images", &ProgressBar::images).Field("progressBar", &ProgressBar::progressBar);
}
VEXO_REGISTER(Arrows, engine::Behaviour) { b.Field("rotator", &Arrows::rotator).Field("arrows", &Arrows::arrows); }
VEXO_REGISTER(HoseHead, engine::Behaviour) {
  b.Field("actualHead", &HoseHead::actualHead).Field("boneFollower", &HoseHead::boneFollower);
}
VEXO_REGISTER(Hose, engine::Behaviour) {
  b.Field("controller", &Hose::controller).Field("head", &Hose::head).Field("headOffset", &Hose::headOffset);
}

// ---- ProgressBar ----

float ProgressBar::Value() const { return progressBar ? progressBar->local_scale().x : 0; }

void ProgressBar::SetValue(float value) {
  if (!progressBar) return;
  Vector3 s = progressBar->local_scale();
  s.x = std::clamp(value, 0.0f, 1.0f);
  progressBar->set_local_scale(s);
}

void ProgressBar::SetValue(float min, float max, float current) {
  // Equal bounds would divide by zero, so they give 0. Reversed bounds work: from 200 to -200, a
  // current of 100 gives -100 / -400 = 0.25.
  SetValue(min == max ? 0 : (current - min) / (max - min));
}

void ProgressBar::SetAlphaForAll(float alpha) {
  for (auto& i : images)
    if (auto* r = i.get()) r->color.a = alpha;
}

// ---- Arrows ----

float Arrows::Alpha() const {
  // The first live renderer speaks for the whole set, so a fade starts from its alpha.
  for (auto& a : arrows)
    if (auto* r = a.get()) return r->color.a;
  return 0;
}

void Arrows::SetAlpha(float alpha) {
  for (auto& a : arrows)
    if (auto* r = a.get()) r->color.a = alpha;
}

void Arrows::ChangeAlpha(float alpha, float time) {
  // Two fades running together would overwrite each other's alpha.
  StopAllRoutines();
  StartRoutine(ChangeAlphaRoutine(alpha, time));
}

engine::Routine Arrows::ChangeAlphaRoutine(float alpha, float time) {
  engine::Ref<Arrows> self(this);
  co_yield Extensions::Lerp<float>(this, time, Alpha(), alpha, &Extensions::LerpReal, [self](float a) {
    if (Arrows* me = self.get()) me->SetAlpha(a);
  });
}

// ---- HoseHead ----

engine::SkeletonAnimation* HoseHead::SkeletonToFollow() const {
  return boneFollower ? boneFollower->skeleton_animation.get() : nullptr;
}

void HoseHead::SetSkeletonToFollow(engine::SkeletonAnimation* skeleton) {
  if (auto* f = boneFollower.get()) f->SetSkeleton(skeleton);
}

// ---- Hose ----

Vector3 Hose::HeadLocal() const {
  // Spline points are in the shape's own space, so the head's world position is converted first.
  engine::Transform* shape = controller ? controller->transform() : transform();
  return head ? shape->InverseTransformPoint(head->position()) : Vector3{};
}

void Hose::Awake() {
  auto* c = controller.get();
  if (!c || !head || c->spline.GetPointCount() == 0) return;
  // Inserting at 1 needs a point 0, hence the count check above.
  c->spline.InsertPointAt(1, HeadLocal() + headOffset);
  c->spline.SetTangentMode(1, engine::ShapeTangentMode::Continuous);
}

void Hose::LateUpdate() {
  auto* c = controller.get();
  if (!c || !head || c->spline.GetPointCount() < 2) return;
  Vector3 at = HeadLocal();
  c->spline.SetPosition(0, at);
  // The offset is in the shape's space, so turning the head does not turn it.
  c->spline.SetPosition(1, at + headOffset);
}
