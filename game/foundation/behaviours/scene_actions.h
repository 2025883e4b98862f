#pragma once
// Designer-bound action lists fired when an object comes into view or when a
// 2D collider enters its trigger; optionally once only.
#include "engine/core/action_list.h"
#include "engine/core/component.h"

class OnVisibleAction : public engine::Behaviour {
 public:
  engine::ActionList methods;
  bool destroyAfter = false;
  void OnBecameVisible() override;
};

class TriggerAction : public engine::Behaviour {
 public:
  engine::ActionList methods;
  bool removeAfter = false;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
