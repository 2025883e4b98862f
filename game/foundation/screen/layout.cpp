/*
 * Positions, sizes or scales objects from values set on each component. The row aligner moves the
 * objects in its list, while the other components that act change only their own transform.
 * c_border and CheckSpriteChangeScale work once at Start, RectTransformAligner repeats when the
 * canvas changes size, and LockPosition puts its saved pose back every frame.
 */
#include "game/foundation/screen/layout.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

using engine::Vector2;
using engine::Vector3;

VEXO_REGISTER(ChildrenPositionAligner, CustomEditorComponent) {
  using A = ChildrenPositionAligner;
  b.Field("allignInactive", &A::allignInactive)
      .Field("allignOnAwake", &A::allignOnAwake)
      .Field("allignOnStart", &A::allignOnStart)
      .Field("allignOnUpdate", &A::allignOnUpdate)
      .Field("offset", &A::offset)
      .Field("spacing", &A::spacing)
      .Field("objectsToAllign", &A::objectsToAllign)
      .Method("Allign", &A::Allign);
}
VEXO_REGISTER(RectTransformAligner, engine::Behaviour) { b.Field("aspect", &RectTransformAligner::aspect); }
VEXO_REGISTER(WorldBounds, engine::Behaviour) {
  b.Field("minBounds", &WorldBounds::minBounds).Field("maxBounds", &WorldBounds::maxBounds);
}
VEXO_ENUM(c_border::borderSide, {{"left", c_border::borderSide::left},
                                 {"right", c_border::borderSide::right},
                                 {"center", c_border::borderSide::center},
                                 {"leftOffScene", c_border::borderSide::leftOffScene},
                                 {"rightOffScene", c_border::borderSide::rightOffScene}});
VEXO_REGISTER(c_border, engine::Behaviour) { b.Field("me_side", &c_border::me_side).Field("delta", &c_border::delta); }
VEXO_REGISTER(LockPosition, engine::Behaviour) {
  b.Field("lockX", &LockPosition::lockX)
      .Field("lockY", &LockPosition::lockY)
      .Field("lockZ", &LockPosition::lockZ)
      .Field("lockRotation", &LockPosition::lockRotation);
}
VEXO_REGISTER(CSpriteCScale, void) { b.Field("sprite", &CSpriteCScale::sprite).Field("scale", &CSpriteCScale::scale); }
VEXO_REGISTER(CheckSpriteChangeScale, engine::Behaviour) {
  b.Field("checkFrom", &CheckSpriteChangeScale::checkFrom).Field("values", &CheckSpriteChangeScale::values);
}

void ChildrenPositionAligner::Allign() {
  std::vector<engine::Transform*> row;
  // Null and inactive entries are dropped before the row is counted, so the remaining objects
  // close up and leave no gap. Only the object's own active flag counts, not that of its parents.
  for (auto& r : objectsToAllign)
    if (engine::Transform* t = r.get(); t && t->scene_object()->active_self()) row.push_back(t);
  float n = static_cast<float>(row.size());
  Vector3 p = transform()->position();
  for (size_t i = 0; i < row.size(); ++i)
    row[i]->set_position(p + spacing * (static_cast<float>(i) - n * 0.5f) + offset);
}

// Compares the long side with the short one, so portrait and landscape share one test, and returns
// half of the excess on the long axis. A 2400 x 1080 canvas with an own height of 1080 and an
// aspect of 16:9 gives (2400 - 1920) / 2 = 240 on x. A canvas no longer than the aspect, or one
// without size, gives zero.
Vector2 RectTransformAligner::SizeFor(float W, float H, float w, float h, float aspect) {
  float lo = std::min(W, H);
  if (lo <= 0) return {};
  float cur = std::max(W, H) / lo;
  if (cur <= aspect) return {};
  if (W > H) return {(h * cur - h * aspect) / 2, 0};
  return {0, (w * cur - w * aspect) / 2};
}

void RectTransformAligner::Update() {
  auto* canvas = GetComponentInParent<engine::Canvas>();
  if (!canvas) return;
  engine::Rect px = canvas->pixel_rect();
  // Apply stores the canvas size it used, so the panel is laid out again only after a resize or a
  // rotation of the screen.
  if (Vector2{px.width, px.height} != lastCanvas_) Apply();
}

void RectTransformAligner::Apply() {
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  auto* canvas = GetComponentInParent<engine::Canvas>();
  if (!rt || !canvas) return;
  engine::Rect px = canvas->pixel_rect();
  lastCanvas_ = {px.width, px.height};
  engine::Rect own = rt->rect();
  rt->set_size_delta(SizeFor(px.width, px.height, own.width, own.height, aspect));
}

void c_border::Start() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  Vector3 v = cam->ScreenToWorldPoint({0, 0, 0});
  m_left = v.x;
  // The right edge is the left one mirrored, which holds only while the camera is centred on x =
  // 0.
  m_right = -v.x;
  // The gap must be measured before the object is moved below. With a left edge at -5 and a gap of
  // 1.5, leftOffScene gives -6.5 and rightOffScene 6.5. Without a delta object the deltaX field
  // keeps its set value.
  if (auto* d = delta.get()) deltaX = std::abs(transform()->position().x - d->position().x);
  Vector3 p = transform()->position();
  p.x = me_side == borderSide::left ? v.x : -v.x;
  if (me_side == borderSide::center) p = {v.x, v.y, p.z};
  if (me_side == borderSide::leftOffScene) p.x = m_left - deltaX;
  if (me_side == borderSide::rightOffScene) p.x = m_right + deltaX;
  transform()->set_position(p);
}

void LockPosition::Awake() {
  position = transform()->position();
  rotation = transform()->rotation();
}

// Runs after the frame's Update calls, so movement made there on a locked axis is undone before
// drawing. Unlocked axes keep their current value.
void LockPosition::LateUpdate() {
  if (lockRotation) transform()->set_rotation(rotation);
  Vector3 p = transform()->position();
  transform()->set_position({lockX ? position.x : p.x, lockY ? position.y : p.y, lockZ ? position.z : p.z});
}

void CheckSpriteChangeScale::Start() {
  engine::SpriteRenderer* r = checkFrom.get();
  if (!r) return;
  // Sprites are compared by identity and the first match wins. Entries without a sprite are
  // skipped, and with no match the scale stays as it was. The test is made once, so a later change
  // of sprite has no effect.
  for (const CSpriteCScale& v : values)
    if (v.sprite.get() && v.sprite.get() == r->sprite.get()) {
      transform()->set_local_scale(v.scale);
      return;
    }
}
