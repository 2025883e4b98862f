/*
 * Shows the controller's progress in two ways: one behaviour scales the fill, the other moves the
 * glowing marker. Both listen to the same event while enabled and tween to each new value, so they
 * stay together only if their durations and eases agree and _height matches the fill's full
 * height.
 */
#include "game/constellations/progress_bar_astronomer.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/constellations/astronomer_new_controller.h"

VEXO_REGISTER(AstronomerNew::ProgressBarAstronomer, engine::Behaviour) {
  using P = AstronomerNew::ProgressBarAstronomer;
  b.Field("_progress", &P::_progress).Field("_duration", &P::_duration);
}

VEXO_REGISTER(AstronomerNew::ParticleController, engine::Behaviour) {
  using P = AstronomerNew::ParticleController;
  b.Field("_particle", &P::_particle).Field("_height", &P::_height).Field("_duration", &P::_duration);
}

namespace AstronomerNew {

void ProgressBarAstronomer::Awake() {
  if (auto* p = _progress.get()) {
    // Only y is flattened, so the bar starts empty and keeps its set width and depth.
    engine::Vector3 s = p->local_scale();
    p->set_local_scale({s.x, 0, s.z});
  }
}

void ProgressBarAstronomer::OnEnable() {
  AstronomerNewController::OnProgessChanged().Add(
      engine::Delegate<void(float)>(this, [this](float v) { FillProgreress(v); }));
}

void ProgressBarAstronomer::OnDisable() {
  // The removal passes only the owner and no function, so the delegate has to be added with the
  // same owner.
  AstronomerNewController::OnProgessChanged().Remove(engine::Delegate<void(float)>(this, nullptr));
}

void ProgressBarAstronomer::FillProgreress(float value) {
  // Ends the running tween first, so two never write the scale at once; the new one starts from
  // the height reached so far.
  tween_.Kill();
  if (auto* p = _progress.get()) tween_ = engine::DOScaleY(p, value, _duration).SetEase(_ease);
}

void ParticleController::Awake() {
  // The glow stays hidden until the first progress value arrives.
  if (auto* p = _particle.get()) p->SetActive(false);
}

void ParticleController::OnEnable() {
  AstronomerNewController::OnProgessChanged().Add(
      engine::Delegate<void(float)>(this, [this](float v) { ChangePosition(v); }));
}

void ParticleController::OnDisable() {
  AstronomerNewController::OnProgessChanged().Remove(engine::Delegate<void(float)>(this, nullptr));
}

void ParticleController::ChangePosition(float value) {
  auto* p = _particle.get();
  if (!p) return;
  if (!p->active_self()) p->SetActive(true);
  tween_.Kill();
  // The target is local to the parent, with x and z at 0: _height 4 and value 0.5 lead to y 2.
  tween_ = engine::DOLocalMove(transform(), {0, _height * value, 0}, _duration).SetEase(_ease);
}

}  // namespace AstronomerNew
