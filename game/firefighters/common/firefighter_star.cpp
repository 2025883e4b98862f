/*
 * Flies a star sprite from a given place back to its slot. SetupActualStar places and hides the
 * sprite, then MoveActualStarBack shows it and starts Fly, which moves it frame by frame and sets
 * the arrival flags.
 */
#include "game/firefighters/common/firefighter_star.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

using engine::Vector3;

VEXO_REGISTER(FirefighterStar, CustomEditorComponent) {
  b.Field("actualStar", &FirefighterStar::actualStar)
      .Field("trail", &FirefighterStar::trail)
      .Field("wooshSource", &FirefighterStar::wooshSource)
      .Field("dingSource", &FirefighterStar::dingSource);
}

void FirefighterStar::SetupActualStar(Vector3 position) {
  engine::SpriteRenderer* s = actualStar.get();
  if (!s) return;
  s->transform()->set_position(position);
  s->scene_object()->SetActive(false);
}

void FirefighterStar::MoveActualStarBack(float speed) {
  engine::SpriteRenderer* s = actualStar.get();
  if (!s) return;
  s->scene_object()->SetActive(true);
  // An earlier flight is stopped first, or two routines would move the same sprite and it would
  // travel at double speed.
  if (flight_) StopRoutine(flight_);
  arrived_ = false;
  flying_ = true;
  flight_ = StartRoutine(Fly(speed));
  if (auto* w = wooshSource.get()) w->Play();
}

engine::Routine FirefighterStar::Fly(float speed) {
  // The routine is the slot's, so hiding the moving star does not stop it.
  for (;;) {
    engine::SpriteRenderer* s = actualStar.get();
    if (!s) break;
    Vector3 home = transform()->position();
    Vector3 at = s->transform()->position();
    // A speed of nothing would never arrive: the star goes straight home.
    Vector3 next = speed > 0 ? Vector3::MoveTowards(at, home, speed * engine::Time::delta_time()) : home;
    s->transform()->set_position(next);
    // MoveTowards stops exactly on its target, so comparing with zero is enough. At speed 12 and a
    // frame of 0.02 seconds a step is 0.24 units.
    if ((next - home).sqr_magnitude() == 0) break;
    co_yield nullptr;
  }
  // A sprite lost in mid-flight also leads here, so Arrived still becomes true.
  if (SpriteTrail* t = trail.get()) {
    t->EmitElement();
    t->SetEmit(false);
  }
  if (auto* d = dingSource.get()) d->Play();
  arrived_ = true;
  flying_ = false;
}
