#pragma once
// The trampoline the child drags under the falling toys, held by two
// firefighters, and its bouncing surface. The first press raises `pressed`
// (the master starts the game); the master hands the surface its push.
#include <optional>
#include <string>

#include "engine/core/delegate.h"
#include "engine/render/camera.h"
#include "game/firefighters/catch_ppl/bounded_object.h"
#include "game/foundation/characters/dummy.h"

class Trampoline : public BoundedObject {
 public:
  engine::Ref<Dummy> fireDog, fireRacoon;
  engine::Ref<engine::Camera> camera;
  engine::Vector2 offset;
  engine::Event<> pressed;

  // The holders, the dog first.
  void SetAnimatorTransition(const std::string& name, bool value);
  void SetAnimatorTrigger(const std::string& name);
  void SetAnimatorState(const std::string& name);
  bool IsInTransition() const;

  // The drag by world points (the pointer hooks pass the pointer's).
  void Press(engine::Vector3 pointer);
  void DragTo(engine::Vector3 pointer);
  void Release();

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

 private:
  std::optional<engine::Vector3> Pointer() const;
};

class TrampolineCenter : public CustomEditorComponent {
 public:
  engine::Ref<Trampoline> trampoline;

  // The push a bouncing toy gets; without it a toy does not bounce.
  void SetToyForce(engine::Vector2 f) {
    toyForce_ = f;
    hasToyForce_ = true;
  }
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  engine::Vector2 toyForce_;
  bool hasToyForce_ = false;
};
