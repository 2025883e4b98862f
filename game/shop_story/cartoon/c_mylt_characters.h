#pragma once
// The intro cartoon's characters ("MyltScene"). Each one registers a few
// events of the bus when its object first becomes active and plays its part
// when it hears them; a copy in a hidden location ignores them. The heroine
// and the little pig tell jokes and laugh in a loop until the teacher comes.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collision2d.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"

namespace mylt {
using List = C_Audio::ClipList C_Audio::*;
// Plays entry `index` of a voice-player list on the voice player; its length
// in seconds, 0 (and nothing played) when the entry is missing.
float PlayVoice(List list, int index);
// Plays entry `index` of a voice-player list on a character's own source.
void PlayOwn(engine::AudioSource* source, List list, int index);
void Post(PersonEventType e, engine::Component* sender);
void Listen(IListener* who, const std::vector<PersonEventType>& events);
// Drops every listener of the event; a delivery under way still reaches them all.
void Silence(PersonEventType e);
}  // namespace mylt

// A cartoon character: its animator, and the events it hears while shown.
class C_MyltActor : public C_MyPersonListener {
 public:
  engine::Ref<engine::Animator> anim;

  void Start() override;
  void OnEvent(PersonEventType e, engine::Component* sender, engine::Object* param) override;

 protected:
  virtual std::vector<PersonEventType> Events() const { return {}; }
  virtual void React(PersonEventType) {}
  void Set(const char* name, bool value);
  void TurnAround();
};

class C_TovkaListener : public C_MyltActor {
 public:
  void StopJoke();
  void PostNotificationAboutChangeLocation();
  void PostNotificationAboutGoPlayInNewGame();
  void LookAtMadamOrvel() { TurnAround(); }

 protected:
  std::vector<PersonEventType> Events() const override;
  void React(PersonEventType e) override;
};

class C_MiniPiggListener : public C_MyltActor {
 public:
  StaysType stay = StaysType::WALK;

  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D&) override { stay = StaysType::STAY; }
  void StopLaugh();
  void StopLaughHard();

 protected:
  std::vector<PersonEventType> Events() const override;
  void React(PersonEventType e) override;

 private:
  void Cheer();
};

class C_RaconListener : public C_MyltActor {
 public:
  StaysType stay = StaysType::STAY;
  // Called by its seated animation.
  void SetState();

 protected:
  std::vector<PersonEventType> Events() const override;
  void React(PersonEventType e) override;
};

class C_CatListener : public C_MyltActor {
 protected:
  std::vector<PersonEventType> Events() const override;
  void React(PersonEventType e) override;
};

class C_DogListener : public C_MyltActor {
 protected:
  std::vector<PersonEventType> Events() const override;
  void React(PersonEventType e) override;
};

class C_GirafeListener : public C_MyltActor {
 protected:
  std::vector<PersonEventType> Events() const override;
  void React(PersonEventType e) override;
};
