#pragma once
// An item the child taps or drags: a goods item on the shelf (m_ID is its
// goods number) or a cash-desk coin (m_ID is its value). The scene master
// does the hit tests and the judging; the item only moves and shows itself.
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

class C_Part : public engine::Behaviour {
 public:
  int m_ID = 0;
  bool m_SetInPlace = false;
  engine::Vector3 m_DestScale{1, 1, 1};

  // Raised when a flight asked for it ends: the coin arrived in the drawer.
  static engine::Event<>& MonetStandInKassa();

  bool s_SetInPlace() const { return m_SetInPlace; }
  void s_SetInPlace(bool v) { m_SetInPlace = v; }
  engine::Vector3 s_DestScale() const { return m_DestScale; }
  void s_DestScale(engine::Vector3 v) { m_DestScale = v; }

  void f_Start() {}
  engine::Vector3 f_GetPos() const;
  engine::SceneObject* f_GetGO() { return scene_object(); }
  int f_getID() const { return m_ID; }
  C_Part* f_ScaleUp() { return this; }
  void f_ScaleShake();
  void f_StopScaleShake();
  // Once per drag frame: a tenth of the way to the pointer per 1/100 s.
  void f_Move();
  // Flies there in `seconds` (own z kept); with need_event the arrival raises MonetStandInKassa.
  void f_MoveTo(engine::Vector3 destination, bool need_event, float seconds = 1);
  void f_SetStartPos(engine::Vector3 position);
  void f_SpriteSwitch(bool on);
};
