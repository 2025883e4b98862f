#pragma once
// Small components that make an object follow, pulse, pop in or spin.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/routines/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/foundation/controls/scene_links.h"
#include "game/foundation/screen/aspect.h"

// Keeps the object at another's position on the followed axes, with an offset per aspect.
class PositionFollower : public engine::Behaviour {
 public:
  enum class When { AfterUpdate = 0, EndOfFrame = 1 };
  enum class Type { Exact = 0, Smooth = 1 };

  When when = When::AfterUpdate;
  Type type = Type::Exact;
  engine::Ref<engine::Transform> toFollow;
  std::vector<APosition> offsets;
  engine::Vector3 offset;
  bool followX = false, followY = false, followZ = false;
  float speed = 10;

  engine::Transform* ToFollow() const { return toFollow.get(); }
  void SetToFollow(engine::Transform* t) { toFollow = engine::Ref<engine::Transform>(t); }
  void Follow();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  engine::Routine EndOfFrameLoop();
  engine::RoutineHandle loop_;
};

// Tints an image like a button's state.
class ColorFollower : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> target;
  engine::Ref<engine::Button> from;
  void Update() override;
};

// Pulses the scale between two values for ever.
class Scaler : public engine::Behaviour {
 public:
  engine::Vector3 from = engine::Vector3::one();
  engine::Vector3 to{1.25f, 1.25f, 1.25f};
  float time = 1;
  bool beginWithCurrent = false;
  bool beginWithFrom = false;
  void Awake() override;

 private:
  engine::Routine Begin();
  engine::Routine Pulse();
};

// Pops its object in from scale 0 on every enable; the click waits for it.
class ScaleOverTime : public engine::Behaviour {
 public:
  float time = 0.3f;
  engine::Ref<ClickAction> clickAction;
  engine::Vector3 to;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Pop();
};

class Rotator : public engine::Behaviour {
 public:
  float speed = 3;
  engine::Vector3 direction{0, 0, 1};
  float Speed() const { return speed; }
  void SetSpeed(float s) { speed = s; }
  engine::Vector3 Direction() const { return direction; }
  void SetDirection(engine::Vector3 d) { direction = d; }
  void Update() override;
};
