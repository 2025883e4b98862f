#pragma once
// The intro cartoon ("MyltScene"): three locations of one scene played by
// the characters through the event bus. The controller swaps the locations
// on the characters' cues and mutes their own sources with the game panel.
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/foundation/events/person_listener.h"
#include "game/shop_story/common/c_zatemnenie.h"

class C_MyltController : public C_MyPersonListener {
 public:
  engine::Ref<engine::SceneObject> loc1, loc2, loc3;  // only loc1 active at the start
  engine::Ref<C_Zatemnenie> mc_Zatemnenie;
  engine::Ref<engine::AudioSource> tovkaAudioSourceLoc1, miniPigAudioSourceLoc1, tovkaAudioSourceLoc3,
      miniPigAudioSourceLoc3;

  void Start() override;
  void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param) override;

  void ChangeLocation(engine::SceneObject* from, engine::SceneObject* to);
  void SwitchLocation(engine::SceneObject* from, engine::SceneObject* to);
  void PlaySounds() { SetVolume(1); }
  void StopSounds() { SetVolume(0); }
  void PostNotificationAboutChangeSceneToScene3();

 private:
  void SetVolume(float v);
};
