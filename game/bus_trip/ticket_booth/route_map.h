#pragma once
// A vehicle's route map at the ticket booth: a picture with one tappable
// button per stop. The map lies in the scene, not on a canvas: its stops are
// tapped through their colliders, and its pictures fade together. A stop asks
// the booth through the answer the master hands it at set-up (SetBooth).
#include <vector>

#include "engine/core/delegate.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/bus_trip/common/trip_records.h"
#include "game/foundation/core/custom_editor.h"

class ButtonPulasation;

class VehicleStopPoint : public CustomEditorComponent {
 public:
  engine::Ref<engine::SpriteRenderer> img;
  // The picture the stop cloud shows once the stop is chosen.
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<VehicleStopPointInfo> info;
  engine::Ref<engine::Collider2D> collider;

  int Index = 0;

  VehicleStopPointInfo* Info() const { return info.get(); }
  void SetInfo(VehicleStopPointInfo* value);
  bool Interactable() const { return interactable_; }
  // Whether the button takes a tap now: not chosen, and the map is up.
  void SetTappable(bool on);

  // The pulses' controller's event (ButtonAnimationController::buttonWasChosen).
  static engine::Event<ButtonPulasation*>& OnButtonWasChosen();
  static engine::Event<engine::Sprite*>& OnSetRenderCloud();

  // Whether the booth takes the stop of an index; unset, no tap is taken.
  void SetBooth(engine::Delegate<bool(int)> booth) { booth_ = std::move(booth); }
  // The button's tap: the booth is asked first, and the button closes only
  // when the booth took the stop, so a stray tap strands no customer.
  void SetDestination();

  void Awake() override;
  void OnPointerDown() override { SetDestination(); }

 private:
  engine::Delegate<bool(int)> booth_;
  ButtonPulasation* pulsation_ = nullptr;
  bool interactable_ = true;
};

class Map : public CustomEditorComponent {
 public:
  std::vector<engine::Ref<VehicleStopPoint>> points;
  engine::Ref<engine::SpriteRenderer> backGround;
  float moveTime = 0.5f;
  engine::Vector3 initialPosition;

  const std::vector<engine::Ref<VehicleStopPoint>>& StopPoints() const { return points; }
  engine::Sprite* BackGround() const { return backGround ? backGround->sprite.get() : nullptr; }
  VehicleStopPoint* GetRandomPoint() const;
  bool Shown() const { return shown_; }

  // Remembers the position, numbers the stops and puts their icons on.
  void Init(MapInfo* info);
  // Fades in while moving to `to`; the stops take taps from the start.
  engine::Routine Show(engine::Vector3 to);
  // Fades out, then goes back to where it was; no stop takes taps meanwhile.
  engine::Routine Hide();
  std::vector<engine::Ref<VehicleStopPointInfo>> GetStopInfos() const;

 private:
  void SetAlpha(float a);
  void SetTappable(bool on);
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers_;
  bool shown_ = false;
};

// The booth's cloud with the chosen stop's picture.
class VehicleStopCloud : public CustomEditorComponent {
 public:
  engine::Ref<engine::SpriteRenderer> _sprite;
  engine::Ref<engine::SceneObject> _parent;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(engine::Sprite* picture);
};
