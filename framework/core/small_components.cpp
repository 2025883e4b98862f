/*
 * Implements three independent scene behaviours and registers their fields, so that scene data can
 * set them. They share no state.
 */
#include "framework/core/small_components.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_manager.h"

namespace Vexo {
namespace {
std::string ActiveSceneName() {
  engine::Scene* s = engine::Scene::Active();
  return s ? s->name() : std::string();
}
}  // namespace

void EndlessRotation::set_speed(engine::Vector3 s) {
  current_speed = s;
  // The per-frame step is computed here once, so writing current_speed directly after Awake
  // changes nothing until set_speed is called.
  rotate_per_frame = engine::Quaternion::Euler(current_speed);
}

void EndlessRotation::Awake() { rotate_per_frame = engine::Quaternion::Euler(current_speed); }

// Multiplying on the right turns the object about its own axes. The default of 1 degree around z
// needs 360 frames for a full turn, 6 seconds at 60 frames a second.
void EndlessRotation::Update() { transform()->set_local_rotation(transform()->local_rotation() * rotate_per_frame); }

namespace Utility {

// The whole scene object goes, not just this component.
void DestroyWithDelay::OnStart() { engine::Destroy(scene_object(), seconds); }

void ObsoletedPrefabComponent::Start() {
  engine::Log::Error("Game object " + scene_object()->name() + " on scene " + ActiveSceneName() +
                     " are obsoleted: " + comment);
  scene_object()->SetActive(false);
}

}  // namespace Utility

VEXO_REGISTER(EndlessRotation, engine::Behaviour) { b.Field("current_speed", &EndlessRotation::current_speed); }
VEXO_REGISTER(Utility::DestroyWithDelay, engine::Behaviour) {
  b.Field("seconds", &Utility::DestroyWithDelay::seconds).Method("OnStart", &Utility::DestroyWithDelay::OnStart);
}
VEXO_REGISTER(Utility::ObsoletedPrefabComponent, engine::Behaviour) {
  b.Field("comment", &Utility::ObsoletedPrefabComponent::comment);
}

}  // namespace Vexo
