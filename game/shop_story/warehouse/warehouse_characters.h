#pragma once
// The warehouse's five actors. They talk to each other and to the scene
// controller only through the event bus: each registers a few events on its
// first frame, answers them with lines, animator bools and walking, and posts
// the next cue when its action ends. A character may stand in several
// locations as separate copies; a copy whose object is inactive ignores the
// events that need it on screen. Walking is a step along the object's own
// right axis each frame; turning sets an absolute facing.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"
#include "game/shop_story/common/c_check_lokations.h"

// Shared by the five: the animator, facing, lines and the location.
class C_WarehouseActor : public C_MyPersonListener {
 public:
  engine::Ref<C_CheckLokations> locChecker;
  engine::Ref<engine::Animator> anim;
  StaysType stay = StaysType::STAY;

  // Faces left (true) or right, whatever the facing was.
  void Face(bool left);
  bool FacesLeft() const;
  void TurnAround() { Face(!FacesLeft()); }
  // The last delayed call this actor started (inactive once it ran or died).
  engine::TweenHandle LastDelayedCall() const { return lastDelayed_; }

 protected:
  void Awake() override;
  int ReadLocation() const;
  bool Active() const { return scene_object()->active_in_hierarchy(); }
  void SetBool(const char* name, bool value);
  void Post(PersonEventType e);
  void Listen(std::initializer_list<PersonEventType> events);
  // A line on the effects group, waited to its end.
  engine::Routine Line(std::string key);
  // A delayed call in real time that dies with this actor (and so with its scene).
  engine::TweenHandle After(float seconds, std::function<void()> call);
  bool startFacesLeft_ = false;  // the facing the scene gave this copy
  engine::TweenHandle lastDelayed_;
};

class C_TovkaWarehouseListener : public C_WarehouseActor {
 public:
  static constexpr int kFramesBeforeFirstLine = 80;
  engine::Ref<engine::SceneObject> listBig;
  int timerToStartTovkaSpeek = 0;
  bool timerStop = false;
  int location = 0;
  bool stop = false;
  std::vector<int> listGoodsForTovka;

  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {}
  void SetState() {}
  void StartWalkEmpty();
  void StartTakePaper();
  void StopWalk();
  void StopTalk();
  void StopShowList();
  void StopTalkBack() { SetBool("TalkBack", false); }
  void SetListGoods();

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  engine::Routine TalkBack(int line);
  engine::Routine Talk(int line);
  engine::Routine ShowList();

 private:
  engine::Routine WalkAway();
  engine::Routine AfterLine();
};

class C_MiniPigWarehouseListener : public C_WarehouseActor {
 public:
  engine::Ref<engine::SceneObject> panelCloud;
  std::vector<int> listGoodsForPig;
  bool stop = false;
  bool stopTimer = false;
  bool startGame = true;
  int currentGood = 0;
  bool raconActive = false;
  bool porterSceneActive = false;
  bool talking = false;
  float talkingDelay = 2;
  int location = 0;
  // Where the pig stands when the scene reopens after the porter's puzzle.
  engine::Ref<engine::Transform> porterStandPoint;

  // The phrase line that asks for a good.
  static int PhraseFor(int good);

  void OnEvent(PersonEventType e, engine::Component*, engine::Object*) override;
  void CheckPorterScene();
  void CheckActivationRacon();
  void SetStateMiniPig(int state) { stay = static_cast<StaysType>(state); }
  void f_StartGame() { StartGame(); }
  void StartWalk();
  void StopWalk();
  void StopTalk();
  void ShowOrder();
  void StopShowOrder();
  void LoadNextLevel();
  void PostNotificationToLoc3();
  void PostNotificationToLoc4();

  void Start() override;
  void Update() override;

  engine::Routine Talk(int line);
  engine::Routine SayNo();
  engine::Routine SayTheLineLoopWDelay(int phrase, int good, float delay);

 private:
  void StartGame();
  engine::RoutineHandle talk_;
};

class C_GirafeWarehouseListener : public C_WarehouseActor {
 public:
  bool raconActive = false;
  bool porterSceneActive = false;
  engine::Ref<engine::Collider2D> boxCollider;

  void OnEvent(PersonEventType e, engine::Component*, engine::Object*) override;
  void CheckPorterScene();
  void CheckActivationRacon();
  void f_StartTalk(int talk);

  void Start() override;

  engine::Routine StartTalk1();
  engine::Routine StartTalk2();
  engine::Routine StartTalk3();
  engine::Routine StartTalk4();
  engine::Routine StartTalk5();
  engine::Routine StartTalk6();

 private:
  void BeginTalk();
  void EndTalk(PersonEventType next);
  void LookAtThePaper();
};

class C_RaconWarehouseListener : public C_WarehouseActor {
 public:
  // Keys of the raccoon's lines, filling the voice player's list when the
  // scene gave it none (the list follows the language this way).
  std::vector<std::string> murviKeys;
  std::string nextScene = "Porter";

  void OnEvent(PersonEventType e, engine::Component*, engine::Object*) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  engine::Routine Errand();

 private:
  bool leaving_ = false;
};

class C_Wagon : public C_WarehouseActor {
 public:
  engine::Ref<engine::Animator> pigAnimation;
  bool porterSceneActive = false;
  bool go = false;
  engine::Ref<engine::Transform> porterStandPoint;

  void OnEvent(PersonEventType e, engine::Component*, engine::Object*) override;
  void CheckPorterScene();
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void SetGo(bool on);
};
