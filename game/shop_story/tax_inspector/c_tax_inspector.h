#pragma once
// The tax inspector's counting machine: the shopkeeper names the tax (4, 6, 8
// or 10 coins), the screen fades to the machine and the child pays exactly
// that with coins of 1, 2, 5 and 10, dragged to the slot or tapped to fly in.
// A coin that would pay too much cannot be taken. The exact sum starts the
// machine's check, then the screen fades back to the shop for the farewell.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/input/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/shop_story/common/c_check_lokations.h"
#include "game/shop_story/common/c_part.h"
#include "game/shop_story/common/c_zatemnenie.h"

// A coin on the machine's tray. Its sprite shows only while it is in hand or
// in flight: the tray's picture of the coin is scene art. Its value is m_ID.
class C_ItemCoin : public C_Part {
 public:
  engine::Vector3 m_Start;  // home local position, taken on the first frame
  bool moved = false;       // flying to the slot

  int Rating() const { return m_ID; }
  void GoHome();
  // A coin that would pay too much: a buzz and a wiggle, and it stays.
  void Refuse();
  void HideSprite() { f_SpriteSwitch(false); }

  void Start() override;
};

// Receives the machine's animation events.
class C_CheckDevice : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  void f_StopTakeCoin();
  void f_StopGoCheck();
  void Awake() override;
};

class C_TaxInspectorController : public C_MyPersonListener {
 public:
  // The tax for each count index the shopkeeper draws.
  static constexpr int kTargets[4] = {4, 6, 8, 10};
  static int TargetFor(int index) { return index >= 0 && index < 4 ? kTargets[index] : kTargets[0]; }

  // Set when the counting is over and the shop shows again; the inspector
  // takes it as her cue to say goodbye. Cleared at every scene start, so a
  // visit left midway never cuts the next one short.
  static inline bool loc1_2 = false;

  C_Enums::LevelsNums nextLevel = C_Enums::LevelsNums::End_day;  // the hub's slot after this visit
  engine::Ref<C_Zatemnenie> mc_Zatemnenie;
  engine::Ref<engine::SceneObject> loc1, loc2;
  engine::Ref<engine::SceneObject> checkDevice;
  engine::Ref<engine::SpriteRenderer> coinInDevice;
  engine::Ref<engine::SceneObject> coinAlfa;
  std::vector<engine::Ref<engine::ParticleSystem>> psMas;
  float psSpeed = 1;  // playback speed of psMas
  engine::Ref<C_CheckLokations> locChecker;
  int location = 0;
  bool canRay = true;
  engine::Ref<engine::SpriteRenderer> numberKnopka0, numberKnopka1;
  std::vector<engine::Ref<engine::BoxCollider>> monets;
  engine::Ref<engine::SpriteRenderer> numberCassa0, numberCassa1, numberCassa2;
  engine::Ref<engine::SceneObject> posChink;
  engine::Vector3 coinStartPosition;
  std::vector<engine::Ref<engine::Sprite>> spriteNumbers;  // 0 to 9
  // The target's own digits (the machine's are drawn for its dark window); empty: spriteNumbers.
  std::vector<engine::Ref<engine::Sprite>> spriteNumbersTarget;
  std::vector<engine::Ref<engine::Sprite>> spriteCoins;  // 1, 2, 5, 10
  std::vector<int> masNumbersInCircle;
  engine::Ref<C_ItemCoin> currentCoin;
  int sum = 0;
  int targetSum = 0;
  std::vector<std::string> _coins;  // said when the sum becomes k: entry k - 1
  std::string _check = "m-20";
  // The hint: after this many idle seconds at the machine a finger drags a coin that fits to the slot.
  float fingerDelay = 4;
  float fingerDragDuration = 1.2f;

  void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param) override;

  void SwitchLocation(engine::SceneObject* from, engine::SceneObject* to);
  void SetTarget(int index);
  // The press, hold and release of one frame's primary pointer.
  void CoinGame();
  void PutCoinIn(C_ItemCoin* coin);
  void On_MonetStandInKassa();
  void EnableMonets(bool on);
  void LoadNextLevel();
  void MemberCurrentLevel();
  bool Checking() const { return checking_; }
  bool FingerShown() const { return finger_ && finger_->IsPlaying(); }

  void Awake() override;
  void Start() override;
  void Update() override { CoinGame(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ToMachine();
  engine::Routine FinalCheck();
  engine::Routine Hint();
  void StopFinger();
  // The largest coin that still fits the tax, or null.
  C_ItemCoin* FittingCoin() const;
  void ShowDigit(engine::SpriteRenderer* r, int digit, bool target = false);
  void ShowSum();
  void Drop(C_ItemCoin* coin);
  engine::Vector3 PointerWorld() const;
  engine::Ref<engine::Camera> mainCamera_;
  engine::Ref<engine::Animator> deviceAnim_;
  bool checking_ = false;
  float idle_ = 0;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
};
