#pragma once
// Pointer hooks from colliders (phase 6). For each pointer event of the
// frame the UI goes first (UiInput); a press it does not take goes to the
// top-most collider under the pointer (Pickers). That object then gets
// OnPointerDrag every later frame while held (even off the collider),
// OnPointerUpAsButton when released over the same collider, then OnPointerUp.
// OnPointerEnter/OnPointerExit follow the collider under each pointer.
// Hooks go to the object's components that are active and enabled.
#include "engine/core/subsystem.h"

namespace engine {

class SceneObject;

class PointerDispatch : public EngineSystem {
 public:
  void DispatchInput() override { Dispatch(); }
  void Shutdown() override;
  static void Dispatch();
  // The object pressed by a pointer (-1: mouse), or null.
  static SceneObject* pressed(int pointer_id = -1);
  static void Reset();
};

}  // namespace engine
