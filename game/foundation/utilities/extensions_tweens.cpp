// The tween half of Extensions: two engines (time-based LerpAll, speed-based
// DoTowards) and the named tweens built on them.
#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/utilities/extensions.h"

namespace {

using engine::Vector3;

// Setters bound to an object by weak handle: a tween of a destroyed object changes nothing.
template <class T, class F>
SetValueMethod<Vector3> Bound(T* me, F set) {
  // The lambda keeps only this handle, not the raw pointer, and asks it again on every call, so
  // the check is made at the moment of writing.
  engine::Ref<T> ref(me);
  return [ref, set](Vector3 v) {
    if (T* t = ref.get()) set(t, v);
  };
}

}  // namespace

// Each axis is interpolated on its own with the same t. No clamp is added here, although LerpAll
// passes a t slightly above 1 on its last pass.
Vector3 Extensions::LerpVector(Vector3 a, Vector3 b, float t) {
  return {engine::mathf::Lerp(a.x, b.x, t), engine::mathf::Lerp(a.y, b.y, t), engine::mathf::Lerp(a.z, b.z, t)};
}

engine::Color Extensions::LerpColor(engine::Color a, engine::Color b, float t) {
  return {engine::mathf::Lerp(a.r, b.r, t), engine::mathf::Lerp(a.g, b.g, t), engine::mathf::Lerp(a.b, b.b, t),
          engine::mathf::Lerp(a.a, b.a, t)};
}

// Returning the target itself once it is within reach ends the movement exactly on it, without
// overshoot. From x = 0 to 10 with a step of 3 the results are 3, 6, 9 and then 10. The zero test
// matters when max_step is negative: it keeps the division below from running on a zero distance.
Vector3 Extensions::MoveTowardsVector(Vector3 current, Vector3 target, float max_step) {
  Vector3 d = target - current;
  float distance = d.magnitude();
  if (distance <= max_step || distance == 0) return target;
  return current + d / distance * max_step;
}

// One clock drives all the instructions, so values that must stay in step belong in one call. The
// list is taken by value and so lives in the coroutine frame across the yields. A negative time
// skips the loop and sets nothing.
engine::Routine Extensions::LerpAll(const void*, float time, Instructions instructions) {
  float t = 0;
  while (t <= time) {
    // The clock advances before the values are set, so the last pass reaches or passes the end.
    // With a time of 1 and frames of 0.4 the fractions are 0.4, 0.8 and 1.2, and then the loop
    // stops.
    t += engine::Time::delta_time();
    // A time of 0 is on target at once (0 / 0 at time scale 0 included).
    float fraction = time > 0 ? t / time : 1.0f;
    for (auto& i : instructions)
      if (i) i->Process(fraction);
    co_yield nullptr;
  }
}

engine::Routine Extensions::MoveOverTime(engine::Transform* me, Vector3 wher, float time) {
  co_yield MoveOverTime(me, wher, time, Bound(me, [](engine::Transform* t, Vector3 v) { t->set_position(v); }));
}

engine::Routine Extensions::MoveOverTime(engine::Transform* me, Vector3 wher, float time,
                                         SetValueMethod<Vector3> set_position) {
  // The start position is read once here, so the path does not adapt if something else moves the
  // object during the tween.
  co_yield Lerp<Vector3>(me, time, me->position(), wher, &LerpVector, std::move(set_position));
}

engine::Routine Extensions::Move(engine::Transform* me, Vector3 wher, float speed) {
  co_yield Move(me, wher, speed, Bound(me, [](engine::Transform* t, Vector3 v) { t->set_position(v); }));
}

engine::Routine Extensions::Move(engine::Transform* me, Vector3 wher, float speed,
                                 SetValueMethod<Vector3> set_position) {
  // The caller gives a speed, so how long this takes depends on the distance, unlike MoveOverTime.
  co_yield DoTowards<Vector3>(me, speed, me->position(), wher, &MoveTowardsVector, std::move(set_position));
}

// The setter bound here writes the local position because the overload below reads its start from
// the local position. Mixing the two spaces would make a child of a displaced parent jump.
engine::Routine Extensions::MoveLocal(engine::Transform* me, Vector3 wher, float speed) {
  co_yield MoveLocal(me, wher, speed, Bound(me, [](engine::Transform* t, Vector3 v) { t->set_local_position(v); }));
}

// A custom setter receives local coordinates here, and wher must be local too.
engine::Routine Extensions::MoveLocal(engine::Transform* me, Vector3 wher, float speed,
                                      SetValueMethod<Vector3> set_position) {
  co_yield DoTowards<Vector3>(me, speed, me->local_position(), wher, &MoveTowardsVector, std::move(set_position));
}

// The turn is relative and adds raw angles, so it keeps its direction and may exceed a full
// circle: a start of 350 with how_much 20 runs up to 370, and 720 makes two turns.
engine::Routine Extensions::RotateOverTime(engine::Transform* me, Vector3 how_much, float time) {
  Vector3 start = me->local_euler_angles();
  co_yield Lerp<Vector3>(me, time, start, start + how_much, &LerpVector,
                         Bound(me, [](engine::Transform* t, Vector3 v) { t->set_local_euler_angles(v); }));
}

// The target is absolute and the angles are blended as plain numbers, with no search for the
// shorter way: from 350 to 10 the object turns back through 340 degrees.
engine::Routine Extensions::RotateOverTimeFinal(engine::Transform* me, Vector3 final_angles, float time) {
  co_yield Lerp<Vector3>(me, time, me->local_euler_angles(), final_angles, &LerpVector,
                         Bound(me, [](engine::Transform* t, Vector3 v) { t->set_local_euler_angles(v); }));
}

engine::Routine Extensions::ScaleOverTime(engine::Transform* me, Vector3 end_value, float time) {
  co_yield ScaleOverTime(me, me->local_scale(), end_value, time);
}

engine::Routine Extensions::ScaleOverTime(engine::Transform* me, Vector3 start, Vector3 end, float time) {
  co_yield Lerp<Vector3>(me, time, start, end, &LerpVector,
                         Bound(me, [](engine::Transform* t, Vector3 v) { t->set_local_scale(v); }));
}

// Speed is measured along the scale vector, not per axis: going from (1, 1, 1) to (2, 2, 2) covers
// a distance of about 1.73.
engine::Routine Extensions::ScaleSelf(engine::Transform* me, Vector3 end_value, float speed) {
  co_yield DoTowards<Vector3>(me, speed, me->local_scale(), end_value, &MoveTowardsVector,
                              Bound(me, [](engine::Transform* t, Vector3 v) { t->set_local_scale(v); }));
}

// The fade begins at initial_value whatever alpha the sprite has now, and red, green and blue are
// left alone.
engine::Routine Extensions::SetAlphaOverTime(engine::SpriteRenderer* me, float initial_value, float final_value,
                                             float time) {
  engine::Ref<engine::SpriteRenderer> ref(me);
  co_yield Lerp<float>(me, time, initial_value, final_value, &LerpReal, [ref](float a) {
    if (auto* r = ref.get()) r->color.a = a;
  });
}

engine::Routine Extensions::Movement(engine::Camera* me, float orthographic_size, Vector3 position, float time) {
  me = CameraOrMain(me, "camera move");
  if (!me) co_return;
  // The handle is made after CameraOrMain, so it follows the camera really chosen, which may
  // differ from the argument.
  engine::Ref<engine::Camera> ref(me);
  Instructions both;
  both.push_back(
      std::make_shared<LerpInstructionOf<float>>(me->orthographic_size, orthographic_size, &LerpReal, [ref](float s) {
        if (auto* c = ref.get()) c->orthographic_size = s;
      }));
  both.push_back(std::make_shared<LerpInstructionOf<Vector3>>(me->transform()->position(), position, &LerpVector,
                                                              [ref](Vector3 p) {
                                                                if (auto* c = ref.get())
                                                                  c->transform()->set_position(p);
                                                              }));
  // Both instructions share one LerpAll, so size and position get the same fraction in each frame.
  co_yield LerpAll(me, time, std::move(both));
}

engine::Routine Extensions::Movement(engine::Camera* me, float orthographic_size, float size_time, Vector3 position,
                                     float position_time) {
  engine::Ref<engine::Camera> ref(me);
  const float size0 = me->orthographic_size;
  const Vector3 position0 = me->transform()->position();
  // The cap at 1 holds the shorter part at its end while the longer one goes on. With a size_time
  // of 1 and a position_time of 2, at t = 1.5 the size is at 1 and the position at 0.75.
  auto fraction = [](float t, float time) { return time > 0 ? std::min(t / time, 1.0f) : 1.0f; };
  for (float t = 0; t <= std::max(size_time, position_time);) {
    t += engine::Time::delta_time();
    engine::Camera* c = ref.get();
    // The camera can be destroyed between two frames, so it is looked up on each pass and the
    // tween ends when it is gone.
    if (!c) co_return;
    c->orthographic_size = LerpReal(size0, orthographic_size, fraction(t, size_time));
    c->transform()->set_position(LerpVector(position0, position, fraction(t, position_time)));
    co_yield nullptr;
  }
}
