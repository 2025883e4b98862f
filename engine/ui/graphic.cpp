/*
 * Keeps the list of enabled graphics and runs their tint cross-fades. A fade stores its start,
 * target and time left, and Update moves tint_ along until the time runs out. The colour field
 * itself is not touched by a fade.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/live_list.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
std::vector<Graphic*>& Registry() { return LiveList<Graphic>(); }
}  // namespace

Canvas* Graphic::canvas() const {
  // A disabled canvas is passed over and the search goes on upwards.
  for (Transform* t = transform(); t; t = t->parent())
    for (Canvas* c : t->scene_object()->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignore_time_scale, bool use_alpha) {
  if (!use_alpha) target.a = tint_.a;
  if (duration <= 0) {
    set_tint(target);
    return;
  }
  // Starts from the current tint, so interrupting a running fade causes no jump.
  fade_from_ = tint_;
  fade_to_ = target;
  fade_total_ = fade_left_ = duration;
  fade_unscaled_ = ignore_time_scale;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignore_time_scale) {
  // From the colour a running fade is heading for, so a hue fade keeps its hue.
  Color target = fade_left_ > 0 ? fade_to_ : tint_;
  target.a = alpha;
  CrossFadeColor(target, duration, ignore_time_scale, true);
}

void Graphic::Update() {
  if (fade_left_ <= 0) return;
  fade_left_ -= fade_unscaled_ ? Time::unscaled_delta_time() : Time::delta_time();
  if (fade_left_ <= 0) {
    tint_ = fade_to_;
    fade_left_ = 0;
    return;
  }
  // With 0.3 of 1.2 seconds left the factor is 1 - 0.25 = 0.75.
  tint_ = Color::Lerp(fade_from_, fade_to_, 1 - fade_left_ / fade_total_);
}

void Graphic::OnEnable() { Registry().push_back(this); }

void Graphic::OnDisable() {
  std::erase(Registry(), this);
  // Raycasters skip negative depths.
  depth_ = -1;
}

const std::vector<Graphic*>& Graphic::All() { return Registry(); }

VEXO_REGISTER(Graphic, UIBehaviour) {
  b.Field("color", &Graphic::color).Field("raycast_target", &Graphic::raycast_target);
}

}  // namespace engine
