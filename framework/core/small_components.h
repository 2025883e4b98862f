#pragma once
// Small stand-alone scene behaviours: endless rotation, destroy after a
// delay, and the marker that retires obsolete objects of old templates.
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace Vexo {

class EndlessRotation : public engine::Behaviour {
 public:
  // Degrees per frame around x, y and z: the turning speed follows the frame rate.
  engine::Vector3 current_speed{0, 0, 1};
  engine::Quaternion rotate_per_frame = engine::Quaternion::identity();

  engine::Vector3 speed() const { return current_speed; }
  void set_speed(engine::Vector3 s);
  void Awake() override;
  void Update() override;
};

namespace Utility {

class DestroyWithDelay : public engine::Behaviour {
 public:
  float seconds = 3;
  // Bound to an event in scene data.
  void OnStart();
};

class ObsoletedPrefabComponent : public engine::Behaviour {
 public:
  std::string comment;
  void Start() override;
};

}  // namespace Utility
}  // namespace Vexo
