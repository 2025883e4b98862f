/*
 * Puts the linked character at its hiding spot, gives it its sorting order and optional sitting
 * pose, and passes each tap on as an event that carries the place itself. The collider's enabled
 * flag doubles as the tappable state. The character has to be linked before Start, because a place
 * without one loses its collider there.
 */
#include "game/hide_and_seek/hiding_object.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "game/hide_and_seek/linked_dummy.h"

VEXO_REGISTER(HidingObject, CustomEditorComponent) {
  using H = HidingObject;
  b.Field("dummyInitialPosition", &H::dummyInitialPosition)
      .Field("positionToMove", &H::positionToMove)
      .Field("timeToMove", &H::timeToMove)
      .Field("moveDummyNotObject", &H::moveDummyNotObject)
      .Field("dummyWay", &H::dummyWay)
      .Field("dummyShouldSit", &H::dummyShouldSit)
      .Field("dummySortingOrder", &H::dummySortingOrder)
      .Field("dummySortingOrderAfterClick", &H::dummySortingOrderAfterClick);
}

// Only the marker's x and y are passed on. A null dummy clears the link, and without a marker the
// character stays where it is.
void HidingObject::SetLinkedDummy(LinkedDummy* dummy) {
  linkedDummy_ = engine::Ref<LinkedDummy>(dummy);
  if (dummy && dummyInitialPosition.get()) {
    const engine::Vector3 p = dummyInitialPosition->position();
    dummy->SetPosition({p.x, p.y});
  }
}

bool HidingObject::Tappable() const {
  auto* box = scene_object()->GetComponent<engine::Collider2D>();
  return box && box->enabled();
}

void HidingObject::RemoveCollider() {
  if (auto* box = scene_object()->GetComponent<engine::Collider2D>()) box->set_enabled(false);
}

void HidingObject::Start() {
  LinkedDummy* dummy = linkedDummy_.get();
  if (!dummy) {
    RemoveCollider();  // nobody behind it: nothing to find here
    return;
  }
  // The link does not change here; the call is repeated to place the character at the marker's
  // position as of Start.
  SetLinkedDummy(dummy);
  dummy->SetSortingOrderForAll(dummySortingOrder);
  if (dummyShouldSit) {
    dummy->SetAnimatorTransition("Sit", true);
    dummy->SetAnimatorState("Sit");
  }
}

void HidingObject::OnPointerDown() { tapped.Invoke(this); }
