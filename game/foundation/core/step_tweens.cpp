/*
 * Interpolates values frame by frame inside routines. An instruction works in two stages: calling
 * it reads the start value and returns a writer, which LerpAll then calls with the shared
 * progress. ScaleOverTime and MoveOverTime wrap a single instruction this way, while Lerp hands
 * plain floats to a callback.
 */
#include "game/foundation/core/step_tweens.h"

#include "engine/core/time.h"

namespace StepTweens {

using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Vector3;

// The list is taken by value so that the coroutine owns it across its yields.
Routine LerpAll(std::vector<LerpInstruction> starts, float time) {
  std::vector<std::function<void(float)>> writers;
  writers.reserve(starts.size());
  for (auto& s : starts) writers.push_back(s());
  float p = 0;
  while (p < 1) {
    co_yield nullptr;
    // With time 0.5 and frames of 0.2 s, p goes 0.4, 0.8, then 1.2, which is clamped to 1 so the
    // last write lands on the target.
    p = time > 0 ? p + engine::Time::delta_time() / time : 1;
    if (p > 1) p = 1;
    // An instruction whose target was already gone returns an empty function, and calling that
    // would throw.
    for (auto& w : writers)
      if (w) w(p);
  }
}

Routine Lerp(float from, float to, float time, std::function<void(float)> apply) {
  float p = 0;
  while (p < 1) {
    co_yield nullptr;
    p = time > 0 ? p + engine::Time::delta_time() / time : 1;
    if (p > 1) p = 1;
    apply(engine::mathf::Lerp(from, to, p));
  }
}

// The writer holds a Ref and looks the target up on each call, so a transform destroyed in
// mid-tween is skipped while the other values go on.
LerpInstruction LocalScaleTo(Ref<Transform> target, Vector3 to) {
  return [target, to]() -> std::function<void(float)> {
    Transform* t = target.get();
    if (!t) return {};
    Vector3 from = t->local_scale();
    return [target, from, to](float p) {
      if (Transform* t = target.get()) t->set_local_scale(Vector3::Lerp(from, to, p));
    };
  };
}

LerpInstruction LocalPositionTo(Ref<Transform> target, Vector3 to) {
  return [target, to]() -> std::function<void(float)> {
    Transform* t = target.get();
    if (!t) return {};
    Vector3 from = t->local_position();
    return [target, from, to](float p) {
      if (Transform* t = target.get()) t->set_local_position(Vector3::Lerp(from, to, p));
    };
  };
}

LerpInstruction WorldPositionTo(Ref<Transform> target, Vector3 to) {
  return [target, to]() -> std::function<void(float)> {
    Transform* t = target.get();
    if (!t) return {};
    Vector3 from = t->position();
    return [target, from, to](float p) {
      if (Transform* t = target.get()) t->set_position(Vector3::Lerp(from, to, p));
    };
  };
}

LerpInstruction ColorTo(Ref<engine::SpriteRenderer> target, engine::Color to) {
  return [target, to]() -> std::function<void(float)> {
    engine::SpriteRenderer* r = target.get();
    if (!r) return {};
    engine::Color from = r->color;
    return [target, from, to](float p) {
      if (auto* r = target.get()) r->color = engine::Color::Lerp(from, to, p);
    };
  };
}

Routine ScaleOverTime(Ref<Transform> target, Vector3 to, float time) {
  std::vector<LerpInstruction> one;
  one.push_back(LocalScaleTo(target, to));
  co_yield LerpAll(std::move(one), time);
}

Routine MoveOverTime(Ref<Transform> target, Vector3 to, float time) {
  std::vector<LerpInstruction> one;
  one.push_back(WorldPositionTo(target, to));
  co_yield LerpAll(std::move(one), time);
}

}  // namespace StepTweens
