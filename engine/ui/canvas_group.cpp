/*
 * Folds the settings of the active, enabled groups from a transform up to the root into one value:
 * alphas multiply, the two flags combine with AND. Without a group the result is 1 or true.
 * Nothing is cached, so a query walks the hierarchy again.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
template <class F>
void ForEachGroup(const Transform* t, F&& f) {
  for (; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->scene_object()->GetComponents<CanvasGroup>()) {
      if (!g->is_active_and_enabled()) continue;
      f(g);
      // Only remembered here, so other groups on the same object still count.
      stop = stop || g->ignore_parent_groups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaFor(const Transform* t) {
  float a = 1;
  // Clamped per group: 0.5 under 2 gives 0.5, not 1.
  ForEachGroup(t, [&](CanvasGroup* g) { a *= mathf::Clamp01(g->alpha); });
  return a;
}

bool CanvasGroup::InteractableFor(const Transform* t) {
  bool ok = true;
  ForEachGroup(t, [&](CanvasGroup* g) { ok = ok && g->interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const Transform* t) {
  bool ok = true;
  ForEachGroup(t, [&](CanvasGroup* g) { ok = ok && g->blocks_raycasts; });
  return ok;
}

VEXO_REGISTER(CanvasGroup, UIBehaviour) {
  b.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocks_raycasts", &CanvasGroup::blocks_raycasts)
      .Field("ignore_parent_groups", &CanvasGroup::ignore_parent_groups);
}

}  // namespace engine
