/*
 * Keeps the set of registered pickers and finds the one hit that should take a pointer at a screen
 * point. PickTop goes through the cameras from front to back, gathers hits from each picker, drops
 * those that may not receive pointers, and stops at the first camera with a hit left.
 */
#include "engine/input/pickable.h"

#include <algorithm>

#include "engine/core/live_list.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
std::vector<Picker*>& List() { return LiveList<Picker>(); }

constexpr int kIgnoreRaycastLayer = 2;

// Draw rank of an object's renderer, for hits at the same depth.
bool DrawnAbove(const SceneObject* a, const SceneObject* b) {
  const Renderer* ra = a->GetComponent<Renderer>();
  const Renderer* rb = b->GetComponent<Renderer>();
  // A rendered object beats one without a renderer; with neither rendered the answer is false, so
  // the earlier hit stays.
  if (!ra || !rb) return ra != nullptr;
  return Renderer::DrawsBefore(rb, ra);
}
}  // namespace

void Pickers::Register(Picker* p) {
  if (p && std::find(List().begin(), List().end(), p) == List().end()) List().push_back(p);
}

void Pickers::Unregister(Picker* p) { std::erase(List(), p); }

const std::vector<Picker*>& Pickers::All() { return List(); }

bool Pickers::PickTop(Vector2 screen, PickHit& out) {
  std::vector<Camera*> cams = Camera::AllCameras();
  std::vector<PickHit> hits;
  // The camera drawn last (highest depth) is in front.
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    Camera* cam = *it;
    if (!cam->pixel_rect().Contains(screen)) continue;
    hits.clear();
    for (Picker* p : List()) p->Pick(*cam, screen, hits);
    std::erase_if(hits, [&](const PickHit& h) {
      return !h.object || h.object->is_destroying() || !h.object->active_in_hierarchy() ||
             h.object->layer() == kIgnoreRaycastLayer || !cam->DrawsLayer(h.object->layer());
    });
    if (hits.empty()) continue;
    const PickHit* best = &hits[0];
    for (const PickHit& h : hits) {
      constexpr float kSame = 1e-4f;
      // Depths within 0.0001 count as equal: 5.00005 against 5.0 goes to draw order, while 4.9
      // wins outright.
      if (h.distance < best->distance - kSame ||
          (h.distance <= best->distance + kSame && h.object != best->object && DrawnAbove(h.object, best->object)))
        best = &h;
    }
    out = *best;
    return true;
  }
  return false;
}

}  // namespace engine
