#pragma once
// The cash desk ("Kassa"): pay 1, 2, 5 or 10 by dragging coins into the
// drawer; its two-digit display counts up. A coin that would pay too much is
// refused; the exact amount closes the drawer and returns to the counter,
// which goes on with the same customer's after-sale talk.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/input/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/shop_story/common/c_part.h"

class C_Kassa : public engine::Behaviour {
 public:
  static constexpr float kSpeed = 3;
  engine::Ref<engine::SceneObject> moneyPos;
  void f_Move(bool open, engine::Vector3 target);
  engine::Vector3 f_GetPosMoney() const;

 private:
  engine::Routine Slide(engine::Vector3 target);
};

class C_KassaScene : public engine::Behaviour {
 public:
  // The voice player's line ids this scene speaks.
  static constexpr int kTovkaPay = 7, kTovkaCoins = 8, kTovkaThanks0 = 9, kTovkaThanks1 = 10, kTovkaMonety = 27,
                       kTovkaMoneti = 28;

  std::vector<engine::Ref<engine::BoxCollider>> monetColliders;
  engine::Ref<engine::SpriteRenderer> msr_num0, msr_num1;       // the amount to pay
  std::vector<engine::Ref<engine::SpriteRenderer>> ml_KasaNum;  // the drawer's display: units, tens
  std::vector<engine::Ref<engine::Sprite>> ml_SpriteNum;        // digits 0-9, each named by its digit
  engine::Ref<C_Kassa> mc_Kassa;
  engine::Ref<engine::AudioClip> m_CoinsErr;
  std::vector<int> masMoney = {1, 2, 5, 10};
  std::vector<engine::Ref<engine::SceneObject>> ml_moneyPos;  // slots for 1, 2, 5, 10
  engine::Ref<engine::SceneObject> ms_KasaOpen, ms_KasaClose;
  float fingerDelay = 3;
  engine::Vector3 fingerScale{1, 1, 1};
  float fingerSpeed = 1;
  float fingerDragDuration = 1;
  std::vector<engine::Ref<C_Part>> coins;
  // The hint: the amount's coin dragged into the drawer, again and again.
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger;
  // The clips behind the voice player's line ids and amounts: keys by id
  // (parallel lists) and the amount keys for 1 to 10.
  std::vector<int> voiseIds;
  std::vector<std::string> voiseKeys;
  std::vector<std::string> coinKeys;

  bool coinsfull = false;
  int m_coins = 0;
  bool m_iskasaOpen = false;
  bool m_IsMoney = false;
  engine::Ref<C_Part> mc_Part;
  engine::Vector3 mc_PartStartPosition;
  std::map<int, engine::Ref<engine::SceneObject>> md_moneyPos;

  int Sum() const;
  void f_SetCoinCount();
  void f_Click();
  void f_SetCoinInKassa(int value);
  void On_MonetStandInKassa();
  void EnableDisableMonets(bool on);
  static bool f_Distance(engine::Vector3 a, engine::Vector3 b, float distance);
  void StartFinger(engine::Vector3 from, engine::Vector3 to);
  void StopFinger();
  bool FingerShown() const { return finger && finger->IsPlaying(); }
  void MemberCurrentLevel();

  void Start() override;
  void Update() override { f_Click(); }
  void OnEnable() override;
  void OnDisable() override;

  engine::Routine StartScene();
  engine::Routine c_AfterKassaEnd();

 private:
  void FillVoicePlayer();
  // Plays a line on the voice player and gives its length (0 for a missing line).
  float Voice(int id);
  float Amount(int amount, bool two_list);
  void ShowAmount();
  void ShowSum(int sum);
  void PutBack(C_Part* coin);
  engine::Routine Hint(engine::Vector3 from, engine::Vector3 to);
  engine::RoutineHandle hint_;
  bool hint_stopped_for_good_ = false;
};
