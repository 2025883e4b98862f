#pragma once
// Designer-bound calls made once on the scene's first frame, in order: the
// warehouse binds its resume and errand checks here, which must run in a
// fixed order before the story's first timer fires.
#include "engine/core/action_list.h"
#include "engine/core/component.h"

class StartActions : public engine::Behaviour {
 public:
  engine::ActionList methods;
  void Start() override { methods.Invoke(); }
};
