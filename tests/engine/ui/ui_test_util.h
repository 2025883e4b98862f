#pragma once
// Small builders for UI tests: a pixel-sized overlay canvas on the 1280 x 720
// test screen (canvas units = pixels, origin at the screen centre).
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"

namespace engine::ui_test {

inline SceneObject* MakeCanvas(const char* name = "Canvas", int sorting_order = 0) {
  SceneObject* o = SceneObject::Create(name, nullptr, true);
  auto* c = o->AddComponent<Canvas>();
  c->sorting_order = sorting_order;
  o->AddComponent<GraphicRaycaster>();
  return o;
}

// A child rect centred at `pos` (canvas units from the parent's centre).
inline SceneObject* MakeRect(SceneObject* parent, const char* name, Vector2 pos, Vector2 size) {
  SceneObject* o = SceneObject::CreateChild(parent->transform(), name, true);
  RectTransform* rt = o->rect_transform();
  rt->size_delta = size;
  rt->set_anchored_position(pos);
  return o;
}

inline Image* MakeImage(SceneObject* parent, const char* name, Vector2 pos, Vector2 size, Color c = Color::white()) {
  Image* img = MakeRect(parent, name, pos, size)->AddComponent<Image>();
  img->color = c;
  return img;
}

// Screen point (pixels, y up) of a canvas point on the test screen.
inline Vector2 ScreenAt(Vector2 canvas_point) { return {640 + canvas_point.x, 360 + canvas_point.y}; }

}  // namespace engine::ui_test
