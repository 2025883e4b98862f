/*
 * Lets stars out at random intervals and flies each along a curved path. StarController moves a
 * star from the inactive list to the active one and activates its object, which starts the flight
 * through OnEnable. The path's end raises OnPathEnd, and the controller then deactivates the star
 * and puts it back for reuse.
 */
#include "game/constellations/star_movement.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/runtime/startup.h"
#include "engine/tween/transform_tweens.h"

VEXO_REGISTER(AstronomerNew::StarMovement, engine::Behaviour) {
  using S = AstronomerNew::StarMovement;
  b.Field("_StarWayPoints", &S::_StarWayPoints)
      .Field("_startStarPos", &S::_startStarPos)
      .Field("_star", &S::_star)
      .Field("_minMoveTime", &S::_minMoveTime)
      .Field("_maxMoveTime", &S::_maxMoveTime)
      .Field("_resolution", &S::_resolution);
}

VEXO_REGISTER(AstronomerNew::StarController, engine::Behaviour) {
  using C = AstronomerNew::StarController;
  b.Field("_stars", &C::_stars)
      .Field("_minTimeToActive", &C::_minTimeToActive)
      .Field("_maxTimeToActive", &C::_maxTimeToActive);
}

namespace AstronomerNew {
namespace {
void ClearStarEvents() { StarMovement::OnPathEnd().Clear(); }
VEXO_ON_SHUTDOWN(ClearStarEvents);
}  // namespace

engine::Event<StarMovement*>& StarMovement::OnPathEnd() {
  static engine::Event<StarMovement*> e;
  return e;
}

void StarMovement::MoveStar() {
  if (auto* start = _startStarPos.get()) transform()->set_position(start->position());
  // The ball that hit this star switched its collider off, so every new flight turns it on again.
  if (auto* c = scene_object()->GetComponent<engine::Collider2D>()) c->set_enabled(true);
  std::vector<engine::Vector3> points;
  for (auto& p : _StarWayPoints)
    if (p) points.push_back(p->position());
  path_.Kill();
  // The path is the same each time, so the random duration is what varies the speed.
  const float duration = engine::Random::Range(_minMoveTime, _maxMoveTime);
  path_ =
      engine::DOPath(transform(), points, duration, engine::PathType::CatmullRom, engine::PathMode::Full3D, _resolution)
          .SetEase(engine::Ease::Linear)
          .OnComplete([this] { OnPathEnd()(this); });
  // Brings back the picture that Hit hid in an earlier flight.
  if (auto* s = _star.get()) s->SetActive(true);
}

void StarMovement::Hit() {
  if (auto* s = _star.get()) {
    // Ends only tweens on the picture's transform; the path runs on this object and goes on.
    engine::Tweens::Kill(s->transform());
    s->SetActive(false);
  }
}

void StarMovement::StopMove() { path_.Kill(); }

bool StarMovement::visible() const { return _star && _star->active_self(); }

void StarController::Start() {
  inactive_.clear();
  for (auto& s : _stars)
    if (s) inactive_.push_back(s.get());
  NextWait();
}

void StarController::OnEnable() {
  StarMovement::OnPathEnd().Add(
      engine::Delegate<void(StarMovement*)>(this, [this](StarMovement* s) { CollectorListController(s); }));
}

void StarController::OnDisable() {
  StarMovement::OnPathEnd().Remove(engine::Delegate<void(StarMovement*)>(this, nullptr));
}

void StarController::NextWait() { wait_ = engine::Random::Range(_minTimeToActive, _maxTimeToActive); }

void StarController::Update() {
  // Negative means that Start has not drawn a wait yet. A running wait that drops below zero is
  // replaced in the same frame, so it is never taken for this state.
  if (wait_ < 0) return;
  wait_ -= engine::Time::delta_time();
  if (wait_ > 0) return;
  RandomStar();
  NextWait();
}

void StarController::RandomStar() {
  // With every star out this turn passes, and Update still draws the next wait.
  if (inactive_.empty()) return;
  // The upper bound is exclusive: three free stars give an index from 0 to 2.
  const int i = engine::Random::Range(0, static_cast<int>(inactive_.size()));
  StarMovement* s = inactive_[i];
  inactive_.erase(inactive_.begin() + i);
  active_.push_back(s);
  // The object has to be inactive until here, since it is the activation that runs OnEnable and so
  // MoveStar.
  s->scene_object()->SetActive(true);
}

void StarController::CollectorListController(StarMovement* star) {
  auto it = std::find(active_.begin(), active_.end(), star);
  // The event is shared by all stars, so one that this controller did not let out is ignored.
  if (it == active_.end()) return;
  active_.erase(it);
  // Deactivating runs OnDisable, which kills the path tween, so the star is at rest before it can
  // be drawn again.
  star->scene_object()->SetActive(false);
  inactive_.push_back(star);
}

}  // namespace AstronomerNew
