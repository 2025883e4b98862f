#pragma once
// The menu buttons' click with a short vibration, and the two faces of the
// in-game sound button: one silences the game for this run, the other brings
// the sound back; each tells the scene through the event bus.
#include "engine/ui/event_interfaces.h"
#include "game/foundation/events/person_listener.h"

class MainMenuButtonSound : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  int vibrationTime = 20;
  bool playOnClick = true;
  bool PlayOnClick() const { return playOnClick; }
  void SetPlayOnClick(bool v) { playOnClick = v; }
  void Play();
  void OnPointerClick(engine::PointerEventData& data) override;
  void OnPointerDown() override;
};

class SoundOnClick : public C_MyPersonListener {
 public:
  void Action();
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {}
};

class SoundOffClick : public C_MyPersonListener {
 public:
  void Action();
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {}
};
