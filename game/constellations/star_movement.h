#pragma once
// Star catching's drifting stars: each flies along its own curved path and
// goes back to the inactive set at the path's end, hit or not; the
// controller lets one out per random interval.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"

namespace AstronomerNew {

class StarMovement : public engine::Behaviour {
 public:
  // A star at the end of its path.
  static engine::Event<StarMovement*>& OnPathEnd();

  std::vector<engine::Ref<engine::Transform>> _StarWayPoints;
  engine::Ref<engine::Transform> _startStarPos;
  engine::Ref<engine::SceneObject> _star;  // the visible picture
  float _minMoveTime = 6, _maxMoveTime = 9;
  int _resolution = 40;

  void OnEnable() override { MoveStar(); }
  void OnDisable() override { StopMove(); }
  void MoveStar();
  // Hidden at once; the path goes on unseen, so its end still frees the star.
  void Hit();
  void StopMove();
  bool visible() const;

 private:
  engine::TweenHandle path_;
};

class StarController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<StarMovement>> _stars;
  float _minTimeToActive = 1, _maxTimeToActive = 2;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RandomStar();
  void CollectorListController(StarMovement* star);
  const std::vector<StarMovement*>& activeStars() const { return active_; }

 private:
  void NextWait();
  std::vector<StarMovement*> inactive_, active_;
  float wait_ = -1;
};

}  // namespace AstronomerNew
