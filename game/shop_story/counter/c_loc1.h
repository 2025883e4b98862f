#pragma once
// The morning shop's intro ("Loc1"): in front of the shop, two characters
// exchange three lines, then the shop counter opens. No game in it.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/shop_story/common/c_zatemnenie.h"

class C_Loc1 : public engine::Behaviour {
 public:
  engine::Ref<C_Zatemnenie> mc_Zatemnenie;
  std::vector<engine::Ref<engine::SceneObject>> ml_Lumox;  // 0 says the "pa-" lines, 1 the "zv-" line
  engine::Ref<engine::SceneObject> ms_Loc1, ms_Loc2;
  engine::Ref<engine::Animator> ms_AnimatorKoza_lumox;
  engine::Ref<engine::Animator> ms_Curent;
  bool m_AnimationStart = false;
  std::vector<engine::Ref<engine::Animator>> ml_Animator;

  void f_SetChars();
  void f_SetStart();
  void f_CharSpeakLoc2(int index);
  void LoadNextLevel();
  void f_Loadlevel() { LoadNextLevel(); }
  void f_SwitchLoc();
  void MemberCurrentLevel();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine C_Animaion();
  void Quiet(int index);
};

// On a character's animator: its clips end its talking by name.
class C_Char : public engine::Behaviour {
 public:
  engine::Ref<C_Loc1> mc_Loca1;
  engine::Ref<engine::Animator> ma_Animator;
  void f_SetBool();
  void f_Start(engine::Vector3 position);
  void f_SetAnimation(bool value);
};
