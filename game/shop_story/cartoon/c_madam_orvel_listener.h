#pragma once
// The teacher of the intro cartoon, one copy per location. In location 1 she
// walks in after a while and speaks, in location 2 she tells where the day
// goes, in location 3 she sends the children off to the next game, which the
// game controller's flags choose.
#include "engine/animation/animator.h"
#include "engine/routines/routine.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"
#include "game/shop_story/common/c_check_lokations.h"

class C_MadamOrvelListener : public C_MyPersonListener {
 public:
  static constexpr int kWaitFrames = 180;      // frames, not seconds, before she walks in
  static constexpr float kWalkSeconds = 1.5f;  // real time

  engine::Ref<C_CheckLokations> checker;
  int loc = 0;
  StaysType stay = StaysType::STAY;
  int timer = 0;
  bool startTimer = true;
  bool startDelay = false;
  bool warehouse = false;
  bool taxInspector = false;
  int indexPhrase1 = 0;
  int indexPhrase2 = 0;
  engine::Ref<engine::Animator> anim;

  void Start() override;
  void Update() override;
  void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param) override;

  void SetNextScene();
  void StopTalk();
  // Where the cartoon goes when the last talk ends: the warehouse, the tax
  // inspector, or back to the clock once both were played today.
  PersonEventType NextScene() const;

  engine::Routine StartTalkLoc1();
  engine::Routine StartTalkLoc2();
  engine::Routine StartTalkLoc3();

 private:
  engine::Routine WalkThenTalk();
  void Set(const char* name, bool value);
};
