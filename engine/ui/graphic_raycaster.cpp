/*
 * Collects the graphics of one canvas that lie under a screen point. Raycast scans the list of all
 * enabled graphics and narrows it by flags and canvas, then canvas groups, rect, masks and the
 * graphic's own test. Each hit carries the depth and sorting order by which EventSystem ranks it.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/core/live_list.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine {
namespace {
std::vector<GraphicRaycaster*>& Registry() { return LiveList<GraphicRaycaster>(); }

// Masks between the graphic and its canvas clip hits as they clip drawing.
bool InsideMasks(const Graphic* g, const Canvas* canvas, Vector2 screen) {
  // Starts at the graphic, so a mask on its own object counts too.
  for (Transform* t = g->transform(); t; t = t->parent()) {
    SceneObject* o = t->scene_object();
    bool clips = false;
    for (Mask* m : o->GetComponents<Mask>()) clips = clips || m->is_active_and_enabled();
    for (RectMask2D* m : o->GetComponents<RectMask2D>()) clips = clips || m->is_active_and_enabled();
    if (clips && !rect_utility::ContainsScreenPoint(o->rect_transform(), screen)) return false;
    // Checked after the clip test, so masks on the canvas object still apply.
    if (o == canvas->scene_object()) break;
  }
  return true;
}
}  // namespace

void GraphicRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) const {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->is_active_and_enabled()) return;
  // A nested canvas that does not override sorting reports its parent's order, so its hits compete
  // with the parent's by depth.
  int order = canvas->sorting_canvas()->sorting_order;
  for (Graphic* g : Graphic::All()) {
    // canvas() is the nearest enabled one, so graphics under a nested canvas are not reported
    // here.
    if (!g->raycast_target || g->depth() < 0 || !g->is_active_and_enabled() || g->canvas() != canvas) continue;
    if (!CanvasGroup::BlocksRaycastsFor(g->transform())) continue;
    if (!rect_utility::ContainsScreenPoint(g->rect_transform(), screen)) continue;
    if (!InsideMasks(g, canvas, screen) || !g->IsRaycastLocationValid(screen)) continue;
    RaycastResult r;
    r.object = g->scene_object();
    r.graphic = g;
    r.canvas = canvas;
    r.screen_position = screen;
    r.depth = g->depth();
    r.sorting_order = order;
    out.push_back(r);
  }
}

void GraphicRaycaster::OnEnable() { Registry().push_back(this); }
void GraphicRaycaster::OnDisable() { std::erase(Registry(), this); }
const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() { return Registry(); }

VEXO_REGISTER(GraphicRaycaster, UIBehaviour) {
  b.Field("ignore_reversed_graphics", &GraphicRaycaster::ignore_reversed_graphics);
}

}  // namespace engine
