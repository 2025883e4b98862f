#pragma once
// The short scene before lunch: the giraffe mother walks in over the room's
// noise and calls the children to the table, they cheer, then lunch opens.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/foundation/events/event_manager.h"

class BeforeLunchController : public engine::Behaviour, public IListener {
 public:
  static constexpr int kRoomNoise = 14;  // in the voice player's ml_Sounds

  std::vector<engine::Ref<engine::Animator>> persAnimators;
  engine::Ref<engine::Animator> girafeMamaAnimator;
  engine::Ref<engine::SceneObject> posMamaEnd;
  engine::Ref<engine::AudioSource> allAudio, lumoxAudio, pumaAudio;
  int indexAudio = 0;
  // Voice keys for the voice player's lines when its lists are empty: the
  // mother's line (ml_OrveleSpeek) and the cheers (ml_YaHochy), per language.
  std::vector<std::string> mamaLineKeys, cheerKeys;

  void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param) override;
  void PlaySounds();
  void StopSounds();
  void FinishLevel();
  void MemberCurrentLevel();

  void Start() override;
  void OnDestroy() override;

 private:
  void MoveMama();
  engine::Routine Talk();
  void Cheer();
  bool listening_ = false;
};
