/*
 * Small helpers on lists, vectors, transforms and cameras, with no state but the flag that limits
 * the missing-camera warning. The camera helpers go through CameraOrMain, so an unset camera means
 * the main one. The single-axis setters share SetAxis, and FillWithRandom draws from a pool made
 * by Fill. Transform, renderer, image and collider arguments must not be null.
 */
#include "game/foundation/utilities/extensions.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

void Extensions::Fill(std::vector<int>& list, int min, int max_included) {
  list.clear();
  // A maximum of min - 1 is the empty range and gives an empty list; anything lower throws, with
  // the list already cleared.
  if (max_included < min - 1) throw std::out_of_range("maxIncluded");
  list.reserve(static_cast<size_t>(max_included - min + 1));
  for (int v = min; v <= max_included; ++v) list.push_back(v);
}

void Extensions::FillWithRandom(std::vector<int>& list, int min, int max_included, int amount) {
  list.clear();
  int size = max_included - min + 1;
  // Asking for 8 values from 1 to 5 gives n = 5, so all five come back in random order. Each draw
  // removes its value from the pool, which rules out repeats. An amount of -1 passes the check
  // below and leaves the list empty.
  int n = std::min(amount, size);
  if (n < -1) throw std::out_of_range("amount");
  list.reserve(static_cast<size_t>(n + 1));
  std::vector<int> pool;
  Fill(pool, min, max_included);
  for (int i = 0; i < n; ++i) list.push_back(ExtractRandom(pool));
}

std::vector<engine::Component*> Extensions::FindAllObjectsInScene(const engine::Object*, const engine::TypeInfo& type,
                                                                  bool include_inactive) {
  // The object argument is ignored: the search covers the active scene, and without one the result
  // is empty. Components that report no type are skipped.
  std::vector<engine::Component*> out;
  if (engine::Scene* s = engine::Scene::Active())
    for (engine::SceneObject* root : s->root_objects())
      for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(include_inactive))
        if (const engine::TypeInfo* t = c->GetType(); t && t->IsA(&type)) out.push_back(c);
  return out;
}

// std::clamp requires bottom to be no greater than top on each axis; otherwise the behaviour is
// undefined.
engine::Vector3 Extensions::Clamp(Vector3 me, Vector3 bottom, Vector3 top) {
  return {std::clamp(me.x, bottom.x, top.x), std::clamp(me.y, bottom.y, top.y), std::clamp(me.z, bottom.z, top.z)};
}

engine::Vector3 Extensions::MaxValues(Vector3 me, Vector3 other) {
  return {std::max(me.x, other.x), std::max(me.y, other.y), std::max(me.z, other.z)};
}

engine::Vector3 Extensions::MinValues(Vector3 me, Vector3 other) {
  return {std::min(me.x, other.x), std::min(me.y, other.y), std::min(me.z, other.z)};
}

// Averages the fractions of the three axes rather than measuring distance along the line. From (0,
// 0, 0) to (10, 20, 40), the point (5, 5, 20) gives (0.5 + 0.25 + 0.5) / 3, about 0.42. An axis
// whose ends are equal still counts for a third.
float Extensions::InverseLerp(Vector3 current, Vector3 first, Vector3 second) {
  return (engine::mathf::InverseLerp(first.x, second.x, current.x) +
          engine::mathf::InverseLerp(first.y, second.y, current.y) +
          engine::mathf::InverseLerp(first.z, second.z, current.z)) /
         3.0f;
}

// Leaves z out and halves the sum of the other two, so the same point gives (0.5 + 0.25) / 2 =
// 0.375.
float Extensions::InverseLerpXY(Vector3 current, Vector3 first, Vector3 second) {
  return (engine::mathf::InverseLerp(first.x, second.x, current.x) +
          engine::mathf::InverseLerp(first.y, second.y, current.y)) *
         0.5f;
}

namespace {
// Changes one axis of a transform's vector property.
void SetAxis(engine::Transform* me, engine::Vector3 (engine::Transform::*get)() const,
             void (engine::Transform::*set)(engine::Vector3), float engine::Vector3::*axis, float value) {
  // The whole vector is read, changed and written back, since the transform is set through whole
  // vectors; the other two axes go back as they were read.
  engine::Vector3 v = (me->*get)();
  v.*axis = value;
  (me->*set)(v);
}
}  // namespace

void Extensions::SetXScale(engine::Transform* me, float value) {
  SetAxis(me, &engine::Transform::local_scale, &engine::Transform::set_local_scale, &Vector3::x, value);
}
void Extensions::SetYScale(engine::Transform* me, float value) {
  SetAxis(me, &engine::Transform::local_scale, &engine::Transform::set_local_scale, &Vector3::y, value);
}
void Extensions::SetZScale(engine::Transform* me, float value) {
  SetAxis(me, &engine::Transform::local_scale, &engine::Transform::set_local_scale, &Vector3::z, value);
}
// The rotation setters work on euler_angles, while SetLocalRotation sets local_euler_angles, so
// the two differ under a rotated parent.
void Extensions::SetXRotation(engine::Transform* me, float value) {
  SetAxis(me, &engine::Transform::euler_angles, &engine::Transform::set_euler_angles, &Vector3::x, value);
}
void Extensions::SetYRotation(engine::Transform* me, float value) {
  SetAxis(me, &engine::Transform::euler_angles, &engine::Transform::set_euler_angles, &Vector3::y, value);
}
void Extensions::SetZRotation(engine::Transform* me, float value) {
  SetAxis(me, &engine::Transform::euler_angles, &engine::Transform::set_euler_angles, &Vector3::z, value);
}

void Extensions::SetAlpha(engine::SpriteRenderer* me, float value) { me->color.a = value; }

void Extensions::SetAlpha(engine::Image* me, float value) { me->color.a = value; }

void Extensions::SetColor(engine::SpriteRenderer* me, engine::Color value) { me->color = value; }

void Extensions::SetOrthoSize(engine::Camera* camera, float value) {
  if (engine::Camera* c = CameraOrMain(camera, "zoom")) c->orthographic_size = value;
}

engine::Camera* Extensions::CameraOrMain(engine::Camera* camera, const char* purpose) {
  // Scene data may leave a camera reference unset, wrong or pointing at a
  // destroyed object: all of these read as null here.
  static bool warned = false;
  if (!camera) camera = engine::Camera::main();
  if (camera) {
    // Finding a camera arms the warning again. The flag is shared by all purposes, so a warning
    // for the zoom also silences the one for a tap until then.
    warned = false;
  } else if (!warned) {
    warned = true;
    engine::Log::Warning(std::string("No camera for the ") + purpose +
                         ": its camera is unset and there is no main camera");
  }
  return camera;
}

std::optional<engine::Vector3> Extensions::WorldMousePosition(const engine::Camera* camera) {
  // The cast only lets a const camera pass through the shared helper; the result is held as const
  // again.
  const engine::Camera* c = CameraOrMain(const_cast<engine::Camera*>(camera), "tap");
  if (!c) return std::nullopt;
  return c->ScreenToWorldPoint(engine::Input::mouse_position());
}

void Extensions::Fit(engine::BoxCollider2D* collider, const engine::Bounds& bounds) {
  engine::Transform* t = collider->transform();
  Vector3 scale = t->lossy_scale();
  Vector3 size = bounds.size();
  // The collider's size is in local units, so world size is divided by world scale: bounds 4 wide
  // on an object scaled by 2 need a size of 2. Scale must not be 0 on x or y, and the object's
  // rotation is not taken into account.
  collider->size = {size.x / scale.x, size.y / scale.y};
  Vector3 offset = bounds.center - t->position();
  collider->offset = {offset.x / scale.x, offset.y / scale.y};
}

void Extensions::StopAndSetNullCoroutine(engine::Component* me, engine::RoutineHandle& routine) {
  if (!routine) return;
  me->StopRoutine(routine);
  // Clearing the caller's handle makes a second call return at once. StopCoroutine takes its
  // handle by value, so there the caller's copy stays set.
  routine = {};
}

void Extensions::StopCoroutine(engine::Component* me, engine::RoutineHandle routine) {
  if (routine) me->StopRoutine(routine);
}
