#pragma once
// One goods item on the warehouse shelves. The warehouse controller decides
// which item the child holds and asks it to follow the pointer, fly into the
// basket or go home; the item makes those moves itself, pulses as a hint and
// tells through two class-wide events when it has arrived. The events carry
// no item: a handler cannot tell which item raised them.
#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"

class C_Item : public engine::Behaviour {
 public:
  using CallBack = engine::Event<>;
  static CallBack& ItemStandInBuscket();
  static CallBack& ItemBack();

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Vector3 m_Start;
  engine::Vector3 m_StartScale{1, 1, 1};
  bool setOnBacket = false;
  bool startDrag = false;
  bool backing = false;

  engine::Vector3 Offset() const { return offset_; }

  void f_Move();
  void f_ScaleShake();
  void f_StopScaleShake();
  void f_StopCoroutines();
  void f_StartPosition();
  void f_MoveToBacket(engine::Vector3 destination);
  void f_MoveBack();
  void f_setOnBacket(engine::SceneObject* slot);
  void f_BackScale();
  void f_ShowHint();

  void Awake() override;
  void Start() override;
  void OnPointerUp() override;
  void LateUpdate() override;

  engine::Routine Hint();
  engine::Routine BackItem();
  engine::Routine GoToBucket(engine::Vector3 destination);
  engine::Routine BackScaleItem();

 private:
  static float Step(float rate);
  engine::Vector3 offset_{-0.2f, 0.2f, 0};
  engine::RoutineHandle hint_, back_, bucket_, back_scale_;
  // The release of a press on this item sends it home, but only after the
  // controller's release decision of the same frame: its tap branch must be
  // able to send the item to the basket first.
  bool release_pending_ = false;
};
