/*
 * Turns an orthographic camera into a world rectangle and places objects against its edges, its
 * centre or the device's safe area. An alignment is first mapped to an Anchor; Place then works
 * out one coordinate from the low, centre and high values of that axis, and OffsetOf runs the same
 * sum backwards. The two alignment behaviours set a position once, in Awake or Start, while the
 * safe area container polls from Update and rewrites the anchors of a RectTransform. Camera
 * lookups are not cached, so a changed main camera counts from the next call on.
 */
#include "framework/ui/screen_geometry.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "framework/core/next_frame_call.h"

namespace Vexo {

// Gives null when there is no camera at all, so callers have to check the result or go through
// ViewOf, which accepts null.
engine::Camera* GetScreen::FindCamera() {
  if (engine::Camera* c = engine::Camera::main()) return c;
  auto all = engine::Camera::AllCameras();
  for (engine::Camera* c : all)
    if (c->scene_object()->name() == "Main Camera") return c;
  return all.empty() ? nullptr : all.front();
}

namespace {
// With no camera the defaults stay: size 0 collapses the rectangle, so the edge getters return 0.
struct View {
  engine::Vector3 pos;
  float size = 0, aspect = 1;
};
// orthographic_size is half the visible height, so the half width is size * aspect. With x = 1,
// size 5 and aspect 0.5 the view runs from 1 - 2.5 = -1.5 to 3.5.
View ViewOf(const engine::Camera* c) {
  if (!c) return {};
  return {c->transform()->position(), c->orthographic_size, c->aspect()};
}
// Where an alignment puts one coordinate: at the screen's low or high edge
// or its centre plus an offset; Relative: the offset counts half-screens
// from the centre.
enum class Anchor { None, Low, Centre, High, Relative };

Anchor AnchorOf(Alignment::hAlignment h) {
  switch (h) {
    case Alignment::hAlignment::left:
      return Anchor::Low;
    case Alignment::hAlignment::center:
      return Anchor::Centre;
    case Alignment::hAlignment::right:
      return Anchor::High;
    case Alignment::hAlignment::centerRelative:
      return Anchor::Relative;
    case Alignment::hAlignment::none:
      break;
  }
  return Anchor::None;
}

// Bottom is Low because world y grows upwards, although the enum counts from top to bottom.
Anchor AnchorOf(Alignment::vAlignment v) {
  switch (v) {
    case Alignment::vAlignment::bottom:
      return Anchor::Low;
    case Alignment::vAlignment::center:
      return Anchor::Centre;
    case Alignment::vAlignment::top:
      return Anchor::High;
    case Alignment::vAlignment::centerRelative:
      return Anchor::Relative;
    case Alignment::vAlignment::none:
      break;
  }
  return Anchor::None;
}

float Place(float current, Anchor a, float low, float centre, float high, float offset) {
  switch (a) {
    case Anchor::Low:
      return low + offset;
    case Anchor::Centre:
      return centre + offset;
    case Anchor::High:
      return high + offset;
    case Anchor::Relative:
      return centre + std::abs(high - centre) * offset;
    case Anchor::None:
      break;
  }
  // None keeps the coordinate, so an object can be pinned on one axis and left free on the other.
  return current;
}

// The offset that Place turns back into p.
float OffsetOf(float p, Anchor a, float low, float centre, float high) {
  switch (a) {
    case Anchor::Low:
      return p - low;
    case Anchor::Centre:
      return p - centre;
    case Anchor::High:
      return p - high;
    case Anchor::Relative: {
      float d = std::abs(high - centre);
      // A view of no extent has no half-screen to divide by. Otherwise 2.25 with centre 1 and high
      // 3.5 gives 1.25 / 2.5 = 0.5, the value Place started from.
      return d == 0 ? 0 : (p - centre) / d;
    }
    case Anchor::None:
      break;
  }
  return 0;
}

// z passes through from current, so aligning keeps an object's depth even though the corners carry
// the camera's z.
engine::Vector3 PlaceBetween(engine::Vector3 current, engine::Vector3 mn, engine::Vector3 c, engine::Vector3 mx,
                             Alignment::hAlignment h, Alignment::vAlignment v, float xo, float yo) {
  current.x = Place(current.x, AnchorOf(h), mn.x, c.x, mx.x, xo);
  current.y = Place(current.y, AnchorOf(v), mn.y, c.y, mx.y, yo);
  return current;
}
}  // namespace

float GetScreen::left() {
  View v = ViewOf(FindCamera());
  return v.pos.x - v.size * v.aspect;
}
float GetScreen::right() {
  View v = ViewOf(FindCamera());
  return v.pos.x + v.size * v.aspect;
}
float GetScreen::bottom() {
  View v = ViewOf(FindCamera());
  return v.pos.y - v.size;
}
float GetScreen::top() {
  View v = ViewOf(FindCamera());
  return v.pos.y + v.size;
}
float GetScreen::width() {
  View v = ViewOf(FindCamera());
  return 2 * v.size * v.aspect;
}
float GetScreen::height() { return 2 * ViewOf(FindCamera()).size; }

engine::Vector3 GetScreen::MinWorld(const engine::Camera* cam) {
  View v = ViewOf(cam);
  return {v.pos.x - v.size * v.aspect, v.pos.y - v.size, v.pos.z};
}

engine::Vector3 GetScreen::MaxWorld(const engine::Camera* cam) {
  View v = ViewOf(cam);
  return {v.pos.x + v.size * v.aspect, v.pos.y + v.size, v.pos.z};
}

// Without a camera the result is the world origin; a caller that must tell the two apart has to
// check FindCamera first.
engine::Vector3 GetScreen::ScreenToWorldPoint(engine::Vector3 point) {
  engine::Camera* c = FindCamera();
  return c ? c->ScreenToWorldPoint(point) : engine::Vector3{};
}

engine::Vector2 GetScreen::WorldToScreenPoint(engine::Vector3 point) {
  engine::Camera* c = FindCamera();
  if (!c) return {};
  engine::Vector3 s = c->WorldToScreenPoint(point);
  return {s.x, s.y};
}

// ---- Alignment ----

void Alignment::Awake() {
  // Awake and Start test the same flag in opposite senses, so one applies the alignment and the
  // other does nothing.
  if (awakeApply) SetAlignment();
}

void Alignment::Start() {
  if (!awakeApply) SetAlignment();
}

// The relative flag overrides both alignments, even an axis set to none, and makes the offsets
// count in half-screens. Pinned coordinates come from the camera and not from the old position, so
// a repeated call with the same view gives the same place.
void Alignment::SetAlignment() {
  hAlignment h = relative ? hAlignment::centerRelative : hAlign;
  vAlignment v = relative ? vAlignment::centerRelative : vAlign;
  transform()->set_position(
      CalculatePosition(transform()->position(), GetScreen::FindCamera(), h, v, xOffset, yOffset));
}

void Alignment::GetRelativePosition() {
  engine::Vector2 o = CalculateOffsetForPosition(transform()->position(), GetScreen::FindCamera(), hAlign, vAlign);
  xOffset = o.x;
  yOffset = o.y;
  hAlign = hAlignment::centerRelative;
  vAlign = vAlignment::centerRelative;
}

// Depends on its arguments alone, so a position can be worked out without an Alignment component;
// with no camera, current comes back unchanged.
engine::Vector3 Alignment::CalculatePosition(engine::Vector3 current, const engine::Camera* camera, hAlignment h,
                                             vAlignment v, float xo, float yo) {
  if (!camera) return current;
  return PlaceBetween(current, GetScreen::MinWorld(camera), camera->transform()->position(),
                      GetScreen::MaxWorld(camera), h, v, xo, yo);
}

// Inverse of CalculatePosition for the axes that have an anchor; an axis set to none gives 0, and
// so do both axes without a camera.
engine::Vector2 Alignment::CalculateOffsetForPosition(engine::Vector3 p, const engine::Camera* camera, hAlignment h,
                                                      vAlignment v) {
  if (!camera) return {};
  engine::Vector3 cam = camera->transform()->position();
  engine::Vector3 mn = GetScreen::MinWorld(camera), mx = GetScreen::MaxWorld(camera);
  return {OffsetOf(p.x, AnchorOf(h), mn.x, cam.x, mx.x), OffsetOf(p.y, AnchorOf(v), mn.y, cam.y, mx.y)};
}

namespace Utility {

// ---- SafeAreaAlignment ----

void SafeAreaAlignment::Awake() {
  if (awakeApply) SetAlignment();
}

void SafeAreaAlignment::Start() {
  if (!awakeApply) SetAlignment();
}

// Nothing here follows a later change of the safe area, so this has to be called again then.
void SafeAreaAlignment::SetAlignment() {
  transform()->set_position(CalculatePosition(transform()->position(), GetScreen::FindCamera(), hAlign, vAlign, xOffset,
                                              yOffset, relativeSafeArea));
}

engine::Vector3 SafeAreaAlignment::CalculatePosition(engine::Vector3 current, const engine::Camera* camera,
                                                     hAlignment h, vAlignment v, float xo, float yo,
                                                     bool relative_area) {
  if (!camera) return current;
  engine::Vector3 mn, mx, c;
  // The middle is that of the safe area, which differs from the camera's when the insets are
  // uneven: y = 0 and height 1800 on a screen 2000 pixels high give 900, not 1000.
  if (relative_area) {
    engine::Rect s = SafeAreaContainer::SafeArea();
    mn = camera->ScreenToWorldPoint({s.x, s.y, 0});
    mx = camera->ScreenToWorldPoint({s.x + s.width, s.y + s.height, 0});
    c = camera->ScreenToWorldPoint({s.x + s.width / 2, s.y + s.height / 2, 0});
  } else {
    mn = GetScreen::MinWorld(camera);
    mx = GetScreen::MaxWorld(camera);
    c = camera->transform()->position();
  }
  // Same numbering as Alignment's, without the relative values.
  return PlaceBetween(current, mn, c, mx, static_cast<Alignment::hAlignment>(h), static_cast<Alignment::vAlignment>(v),
                      xo, yo);
}

// Measures from the camera's full view, so for anchored axes it undoes CalculatePosition with
// relative_area false.
engine::Vector2 SafeAreaAlignment::CalculateOffsetForPosition(engine::Vector3 p, const engine::Camera* camera,
                                                              hAlignment h, vAlignment v) {
  return Alignment::CalculateOffsetForPosition(p, camera, static_cast<Alignment::hAlignment>(h),
                                               static_cast<Alignment::vAlignment>(v));
}

// ---- SafeAreaContainer ----

engine::Rect SafeAreaContainer::SafeArea() { return engine::Screen::safe_area(); }

// The area is in screen pixels with (x, y) as its low corner. The conversion goes through
// FindCamera and gives the zero vector without a camera.
engine::Vector3 SafeAreaContainer::MinSafeAreaWorld() {
  engine::Rect s = SafeArea();
  return GetScreen::ScreenToWorldPoint({s.x, s.y, 0});
}

engine::Vector3 SafeAreaContainer::MaxSafeAreaWorld() {
  engine::Rect s = SafeArea();
  return GetScreen::ScreenToWorldPoint({s.x + s.width, s.y + s.height, 0});
}

engine::Vector3 SafeAreaContainer::CenterSafeAreaWorld() {
  engine::Rect s = SafeArea();
  return GetScreen::ScreenToWorldPoint({s.x + s.width / 2, s.y + s.height / 2, 0});
}

void SafeAreaContainer::Awake() {
  container = scene_object()->rect_transform();
  // A missing RectTransform is reported once; broken_ then keeps Update from trying again each
  // frame.
  if (!container) {
    engine::Log::Error("Cannot apply safe area - no RectTransform found on " + scene_object()->name());
    broken_ = true;
    return;
  }
  Refresh();
}

void SafeAreaContainer::Update() {
  if (!broken_) Refresh();
}

void SafeAreaContainer::Refresh() {
  if (broken_ || !container) return;
  engine::Rect s = SafeArea();
  // Anchors are rewritten on a change of the safe area alone, so a later change of ignoreX or
  // ignoreY waits until then. The stored area starts as zeros, and an area of zeros therefore
  // counts as already applied.
  if (s == lastSafeArea) return;
  lastSafeArea = s;
  Refresh(container.get(), ignoreX, ignoreY);
}

// Anchors are fractions of the screen: on 1000 x 2000 with a safe area from y = 100 and 1800 high
// they become (0, 0.05) and (1, 0.95). An ignored axis is widened to the full screen first, which
// gives 0 to 1.
void SafeAreaContainer::Refresh(engine::RectTransform* rect, bool IgnoreX, bool IgnoreY) {
  if (!rect) return;
  engine::Rect s = SafeArea();
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (IgnoreX) s.x = 0, s.width = w;
  if (IgnoreY) s.y = 0, s.height = h;
  // A size of zero can't be divided by. The retry holds a Ref, so a rect destroyed in the meantime
  // is skipped; it reads area and size afresh and queues itself again while the size is still
  // missing. It has to come from here, as the member Refresh has already stored the area and
  // returns early for the same one.
  if (w < 1 || h < 1) {
    engine::Ref<engine::RectTransform> r(rect);
    NextFrameCall::Add(NextFrameCall::Action(rect, [r, IgnoreX, IgnoreY] {
      if (auto* t = r.get()) Refresh(t, IgnoreX, IgnoreY);
    }));
    return;
  }
  rect->set_anchors({s.x / w, s.y / h}, {(s.x + s.width) / w, (s.y + s.height) / h});
}

}  // namespace Utility

// The strings are the names under which the values are registered, so an added enumerator needs
// its entry here too.
VEXO_ENUM(Alignment::vAlignment, {{"none", Alignment::vAlignment::none},
                                  {"top", Alignment::vAlignment::top},
                                  {"center", Alignment::vAlignment::center},
                                  {"bottom", Alignment::vAlignment::bottom},
                                  {"centerRelative", Alignment::vAlignment::centerRelative}});
VEXO_ENUM(Alignment::hAlignment, {{"none", Alignment::hAlignment::none},
                                  {"left", Alignment::hAlignment::left},
                                  {"center", Alignment::hAlignment::center},
                                  {"right", Alignment::hAlignment::right},
                                  {"centerRelative", Alignment::hAlignment::centerRelative}});
VEXO_ENUM(Utility::SafeAreaAlignment::vAlignment, {{"none", Utility::SafeAreaAlignment::vAlignment::none},
                                                   {"top", Utility::SafeAreaAlignment::vAlignment::top},
                                                   {"center", Utility::SafeAreaAlignment::vAlignment::center},
                                                   {"bottom", Utility::SafeAreaAlignment::vAlignment::bottom}});
VEXO_ENUM(Utility::SafeAreaAlignment::hAlignment, {{"none", Utility::SafeAreaAlignment::hAlignment::none},
                                                   {"left", Utility::SafeAreaAlignment::hAlignment::left},
                                                   {"center", Utility::SafeAreaAlignment::hAlignment::center},
                                                   {"right", Utility::SafeAreaAlignment::hAlignment::right}});

VEXO_REGISTER(Alignment, engine::Behaviour) {
  b.Field("awakeApply", &Alignment::awakeApply)
      .Field("relative", &Alignment::relative)
      .Field("vAlign", &Alignment::vAlign)
      .Field("hAlign", &Alignment::hAlign)
      .Field("xOffset", &Alignment::xOffset)
      .Field("yOffset", &Alignment::yOffset)
      .Method("SetAlignment", &Alignment::SetAlignment);
}
VEXO_REGISTER(Utility::SafeAreaAlignment, engine::Behaviour) {
  using S = Utility::SafeAreaAlignment;
  b.Field("awakeApply", &S::awakeApply)
      .Field("relativeSafeArea", &S::relativeSafeArea)
      .Field("vAlign", &S::vAlign)
      .Field("hAlign", &S::hAlign)
      .Field("xOffset", &S::xOffset)
      .Field("yOffset", &S::yOffset)
      .Method("SetAlignment", &S::SetAlignment);
}
VEXO_REGISTER(Utility::SafeAreaContainer, engine::Behaviour) {
  b.Field("ignoreX", &Utility::SafeAreaContainer::ignoreX).Field("ignoreY", &Utility::SafeAreaContainer::ignoreY);
}

}  // namespace Vexo
