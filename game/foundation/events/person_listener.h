#pragma once
// C_MyPersonListener: base of the shop story's characters and controllers and
// of the game controller. PostNotification: posts a designer-chosen event
// when a scene link (button, animation event) calls it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody2d.h"
#include "game/foundation/events/event_manager.h"

class C_MyPersonListener : public engine::Behaviour, public IListener {
 public:
  engine::Ref<engine::Rigidbody2D> rdb;
  engine::Vector2 velosity;
  float speed = 6;

  // Along the object's own right axis, speed x scaled frame time.
  virtual void Move();
};

class PostNotification : public engine::Behaviour {
 public:
  PersonEventType notification = PersonEventType::SCENE_WAREHOUSE_ACTIVATED;
  void PostStoredNotification();
};
