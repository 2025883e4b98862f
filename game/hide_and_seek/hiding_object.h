#pragma once
// A hiding place of the hide-and-seek garden: a bush, a box, a tree that a
// character may stand behind. Tapped, it raises `tapped`; the master answers
// with a reveal and, once it accepts, the place takes no tap again.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "framework/core/safe_event.h"
#include "game/foundation/characters/way.h"
#include "game/foundation/core/custom_editor.h"

class LinkedDummy;

class HidingObject : public CustomEditorComponent {
 public:
  engine::Ref<engine::Transform> dummyInitialPosition;
  engine::Ref<engine::Transform> positionToMove;
  float timeToMove = 0.5f;
  bool moveDummyNotObject = false;
  engine::Ref<Way> dummyWay;
  bool dummyShouldSit = false;
  int dummySortingOrder = 0;
  int dummySortingOrderAfterClick = 0;
  Vexo::SafeEvent<HidingObject*> tapped;

  engine::Transform* PositionToMove() const { return positionToMove.get(); }
  void SetPositionToMove(engine::Transform* t) { positionToMove = engine::Ref<engine::Transform>(t); }
  float TimeToMove() const { return timeToMove; }
  void SetTimeToMove(float t) { timeToMove = t; }
  bool MoveDummyNotObject() const { return moveDummyNotObject; }
  Way* DummyWay() const { return dummyWay.get(); }
  int DummySortingOrderAfterClick() const { return dummySortingOrderAfterClick; }
  LinkedDummy* GetLinkedDummy() const { return linkedDummy_.get(); }
  // Also puts the character where it hides.
  void SetLinkedDummy(LinkedDummy* dummy);
  bool Tappable() const;

  void RemoveCollider();

  void Start() override;
  void OnPointerDown() override;

 private:
  engine::Ref<LinkedDummy> linkedDummy_;
};
