#pragma once
// The tax inspector and the shopkeeper: they talk in turns through the event
// bus, each line's end cueing the other. The shopkeeper draws the tax; the
// inspector's count talk sends the screen to the counting machine, and her
// farewell (once the counting is over) sends the scene back to the hub.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/routines/routine.h"
#include "game/foundation/events/person_listener.h"
#include "game/shop_story/common/c_check_lokations.h"

class C_MadamOrvelTaxInspecorListener : public C_MyPersonListener {
 public:
  enum class StaysType { STAY, WALK, TALK };
  static constexpr int kWalkInFrames = 60;

  engine::Ref<C_CheckLokations> locChecker;
  int location = 0;
  StaysType stay = StaysType::STAY;
  int timer = 0;
  bool startTimer = true;
  int countPhraze = 0;
  int countCoinsIndex = 0;
  bool loc1_2 = false;
  bool stop = false;
  bool collided = false;
  engine::Ref<engine::Animator> anim;
  std::vector<std::string> _inspectorPhrases = {"m-10", "m-11", "m-12", "m-13", "m-14", "m-20", "m-21"};
  std::vector<std::string> _taxCoins = {"m-15", "m-16", "m-17", "m-18", "m-19"};

  void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param) override;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  engine::Routine Line(int k);
  engine::Routine CountTalk();
  engine::Routine Farewell();
  std::string Phrase(int k) const;
};

class C_TovkaTaxInspectorListener : public C_MyPersonListener {
 public:
  static constexpr float kSwitchDelay = 3;

  engine::Ref<C_CheckLokations> locChecker;
  int location = 0;
  int countPhraze = 0;
  int countCoinsIndex = 0;
  engine::Ref<engine::Animator> anim;
  std::vector<std::string> _lumoxPhrases = {"zv-11", "zv-12", "zv-13", "zv-19"};
  std::vector<std::string> _lumoxCoinsCount = {"zv-14", "zv-15", "zv-16", "zv-17", "zv-18"};

  void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param) override;
  // Draws the tax's count index, never the previous visit's.
  void DrawCount();
  void PostNotificationAboutSwitchScene();

  void Start() override;

 private:
  engine::Routine Line(int k);
  engine::Routine CountTalk();
  void Said();
};
