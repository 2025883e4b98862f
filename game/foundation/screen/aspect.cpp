/*
 * Picks the listed aspect nearest to the device's and saves it in the preferences, from which the
 * other components take their values. AspectMaster makes the choice when it awakes; the
 * orthographic size, position, scale and letterbox components read the saved aspect in their own
 * Awake, so they see the new choice only if they awake after it. The remaining types adjust
 * cameras directly or hold a camera target and do not use the saved aspect.
 */
#include "game/foundation/screen/aspect.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "framework/scene_management/scene_loader_base.h"

using engine::Vector2;
using engine::Vector3;

VEXO_REGISTER(APosition, void) { b.Field("aspect", &APosition::aspect).Field("position", &APosition::position); }
VEXO_REGISTER(AFloat, void) { b.Field("aspect", &AFloat::aspect).Field("value", &AFloat::value); }
VEXO_REGISTER(AspectMaster, CustomEditorComponent) {
  b.Field("almostWholeThing", &AspectMaster::almostWholeThing)
      .Field("closestText", &AspectMaster::closestText)
      .Field("aspects", &AspectMaster::aspects)
      .Field("adMultipliers", &AspectMaster::adMultipliers)
      .Method("Button_Set16_9", &AspectMaster::Button_Set16_9)
      .Method("Button_Set4_3", &AspectMaster::Button_Set4_3)
      .Method("Button_Set18_9", &AspectMaster::Button_Set18_9)
      .Method("Button_Set19d5_9", &AspectMaster::Button_Set19d5_9)
      .Method("Button_SetActive", &AspectMaster::Button_SetActive)
      .Method("Button_ReloadScene", &AspectMaster::Button_ReloadScene);
}
VEXO_REGISTER(AspectOrthographic, engine::Behaviour) {
  b.Field("aspects", &AspectOrthographic::aspects)
      .Field("_default", &AspectOrthographic::_default)
      .Field("camera", &AspectOrthographic::camera);
}
VEXO_REGISTER(AspectPosition, engine::Behaviour) {
  b.Field("aspectsPositions", &AspectPosition::aspectsPositions).Field("_default", &AspectPosition::_default);
}
VEXO_REGISTER(AspectScale, engine::Behaviour) {
  b.Field("scales", &AspectScale::scales).Field("_default", &AspectScale::_default);
}
VEXO_REGISTER(CameraLetterBox, engine::Behaviour) {
  using C = CameraLetterBox;
  b.Field("rectMultiplier", &C::rectMultiplier)
      .Field("plusRect", &C::plusRect)
      .Field("affectWidth", &C::affectWidth)
      .Field("affectHeight", &C::affectHeight)
      .Field("applyOnAwake", &C::applyOnAwake)
      .Field("applyOnUpdate", &C::applyOnUpdate)
      .Field("thisCamera", &C::thisCamera)
      .Field("createBlackBoxCamera", &C::createBlackBoxCamera)
      .Field("blackBoxCameraColor", &C::blackBoxCameraColor);
}
VEXO_REGISTER(C_CamTransformTo3x4, engine::Behaviour) {}
VEXO_REGISTER(CameraNoCulling, engine::Behaviour) { b.Field("camera", &CameraNoCulling::camera); }

// ---- AspectMaster ----

float AspectMaster::GetWidth() { return engine::Prefs::GetFloat(ASPECT_WIDTH_NAME, 2); }
float AspectMaster::GetHeight() { return engine::Prefs::GetFloat(ASPECT_HEIGHT_NAME, 1); }
Vector2 AspectMaster::GetAspect() { return {GetWidth(), GetHeight()}; }

float AspectMaster::GetAspectF() {
  float h = GetHeight();
  // A saved height of zero gives a ratio of 0 instead of a division by zero.
  return h != 0 ? GetWidth() / h : 0;
}

// Gives the first entry that matches the saved aspect. With no instance or no match the result is
// one on each axis, which leaves a multiplied value unchanged.
Vector3 AspectMaster::GetAdMultiplier() {
  if (AspectMaster* m = Instance())
    for (const APosition& a : m->adMultipliers)
      if (Matches(a.aspect, GetAspect())) return a.position;
  return Vector3::one();
}

// This is the size of the safe area, which can be smaller than the full screen on devices with a
// notch.
Vector2 AspectMaster::GetScreenSize() {
  engine::Rect r = engine::Screen::safe_area();
  return {r.width, r.height};
}

void AspectMaster::SetWidthAspect(float x) { engine::Prefs::SetFloat(ASPECT_WIDTH_NAME, x); }
void AspectMaster::SetHeightAspect(float y) { engine::Prefs::SetFloat(ASPECT_HEIGHT_NAME, y); }

void AspectMaster::SetAspect(float x, float y) {
  SetWidthAspect(x);
  SetHeightAspect(y);
}

// Compares width over height, not the sizes themselves. For a ratio of 1.78 and the list 4:3,
// 16:9, 18:9 the distances are about 0.45, 0.00 and 0.22, so the result is index 1. An empty list
// also gives 0, so the caller must check for that before indexing.
int AspectMaster::Closest(const std::vector<Vector2>& list, float ratio) {
  int best = 0;
  float best_d = 0;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    float r = list[i].y != 0 ? list[i].x / list[i].y : 0;
    float d = std::abs(ratio - r);
    // The strict comparison keeps the earlier entry when two are equally near.
    if (i == 0 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

void AspectMaster::SetClosestAspect() {
  // The range check covers an index that does not fit the current list; the saved aspect then
  // stays as it was.
  if (closest >= 0 && closest < static_cast<int>(aspects.size())) SetAspect(aspects[closest]);
}

void AspectMaster::Button_SetActive(bool active) {
  // The reference is to a component, but its whole scene object is switched.
  if (auto* o = almostWholeThing.get()) o->scene_object()->SetActive(active);
}

void AspectMaster::Button_ReloadScene() {
  Vexo::SceneManagement::SceneLoaderBase::SwitchToScene(Vexo::SceneManagement::SceneLoaderBase::GetCurrentSceneName(),
                                                        -1);
  Button_SetActive(false);
}

void AspectMaster::SingletonAwake() {
  // The object survives scene loads, so the choice is made once and not again for each scene.
  scene_object()->DontDestroyOnLoad();
  Button_SetActive(false);
  engine::Log::Info("Current Screen: W:" + std::to_string(engine::Screen::width()) +
                    "  H:" + std::to_string(engine::Screen::height()));
  // Leaving here keeps the aspect saved earlier, and keeps the indexing below away from an empty
  // list.
  if (aspects.empty()) {
    engine::Log::Warning("AspectMaster: no aspects to choose from");
    return;
  }
  engine::Rect safe = engine::Screen::safe_area();
  // Measured on the safe area, while the log line above reports the full screen. A zero height
  // gives 0, which selects the narrowest listed aspect.
  float s = safe.height > 0 ? safe.width / safe.height : 0;
  closest = Closest(aspects, s);
  if (auto* t = closestText.get())
    t->text =
        "Closest\n(" + engine::FormatNumber(aspects[closest].x) + " " + engine::FormatNumber(aspects[closest].y) + ")";
  SetClosestAspect();
}

// ---- Per-aspect values ----

namespace {
// Shared lookup for the components below: the first entry matching the saved aspect supplies the
// value, otherwise the fallback does. The order of entries therefore matters when several match.
template <class R, class V, class F>
V Pick(const std::vector<R>& list, V fallback, F value) {
  Vector2 a = AspectMaster::GetAspect();
  for (const R& r : list)
    if (AspectMaster::Matches(r.aspect, a)) return value(r);
  return fallback;
}
}  // namespace

void AspectOrthographic::Awake() {
  // A camera set in the field wins over one on the same object; with neither, nothing is changed.
  engine::Camera* c = camera.get();
  if (!c) c = GetComponent<engine::Camera>();
  if (!c) return;
  c->orthographic_size = Pick(aspects, _default, [](const AFloat& r) { return r.value; });
}

void AspectPosition::Awake() {
  // The local position is written even without a match, so _default replaces whatever the scene
  // had placed there.
  transform()->set_local_position(Pick(aspectsPositions, _default, [](const APosition& r) { return r.position; }));
}

void AspectScale::Awake() {
  transform()->set_local_scale(Pick(scales, _default, [](const APosition& r) { return r.position; }));
}

// ---- Cameras ----

void CameraLetterBox::Awake() {
  if (!thisCamera.get()) thisCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  // Read once; a later change of the saved aspect does not reach this camera, even with
  // applyOnUpdate.
  aspect = AspectMaster::GetAspect();
  if (applyOnAwake) Apply(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  engine::Camera* own = thisCamera.get();
  if (createBlackBoxCamera && own) {
    auto* o = engine::SceneObject::Create("BlackBoxCamera");
    auto* c = o->AddComponent<engine::Camera>();
    c->clear_flags = engine::CameraClearFlags::SolidColor;
    c->background_color = blackBoxCameraColor;
    // With an empty mask this camera draws no objects and only clears to its colour. Its lower
    // depth makes it render before the main one, so the colour remains visible in the bars.
    c->culling_mask = 0;
    c->depth = own->depth - 2;
  }
}

void CameraLetterBox::Update() {
  if (applyOnUpdate) Apply(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

// Fits the target aspect into a screen of sw by sh by shrinking the camera's viewport, given in
// fractions of the screen. Zero sizes are refused because they would be divided by.
void CameraLetterBox::Apply(float sw, float sh) {
  engine::Camera* c = thisCamera.get();
  if (!c || sh <= 0 || aspect.y == 0 || aspect.x == 0) return;
  // Below 1 the screen is narrower than the target and gets bars above and below; from 1 up it
  // gets bars at the sides. A 1920x1080 screen with a 2:1 target gives about 0.889: height 0.889,
  // y 0.056.
  float r = (sw / sh) / (aspect.x / aspect.y);
  engine::Rect rect = c->rect;
  float height, y;
  if (r < 1) {
    if (affectWidth) {
      // Undoes side bars left by an earlier call, for example before the screen was turned.
      rect.x = 0;
      rect.width = 1;
    }
    height = r;
    y = (1 - r) / 2;
  } else {
    if (affectWidth) {
      // For 1920x1080 and a 4:3 target r is about 1.333, so the width is 0.75 and x is 0.125.
      rect.width = 1 / r;
      rect.x = (1 - 1 / r) / 2;
    }
    height = 1;
    y = 0;
  }
  if (affectHeight) {
    rect.height = height;
    rect.y = y;
  }
  c->rect = {rect.x * rectMultiplier.x + plusRect.x, rect.y * rectMultiplier.y + plusRect.y,
             rect.width * rectMultiplier.width + plusRect.width, rect.height * rectMultiplier.height + plusRect.height};
}

void C_CamTransformTo3x4::Awake() {
  engine::Camera* c = engine::Camera::main();
  if (!c) return;
  // Truncated to whole hundredths: 4:3 gives 133, inside the accepted 131 to 139, while 16:9 gives
  // 177 and leaves the camera alone.
  aspectRatio = static_cast<int>(c->aspect() * 100);
  if (aspectRatio > 130 && aspectRatio < 140) c->orthographic_size = 6;
}

void CameraNoCulling::OnEnable() {
  if (!camera.get()) camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  if (auto* c = camera.get()) c->view_culling = false;
}

void CameraNoCulling::OnDisable() {
  // Culling is switched on whatever its setting was before OnEnable.
  if (auto* c = camera.get()) c->view_culling = true;
}

// Takes a snapshot of the camera; moving or resizing it later does not alter this record.
CameraMovement::CameraMovement(const engine::Camera& camera, float t)
    : position(camera.transform()->position()), orthographicSize(camera.orthographic_size), time(t) {}

Vector3 CameraMovement::CheckAndGetPosition() const {
  // A set point wins over the stored position and is read at each call, so a moving target is
  // followed.
  if (auto* p = point.get()) return p->position();
  return position;
}

CameraMovement CameraMovement::MSize(float multiplier) const {
  // Scales a copy, so the original movement can be reused with other multipliers.
  CameraMovement m = *this;
  m.orthographicSize *= multiplier;
  return m;
}
