#pragma once
// The small data components of lunch: a cake of the scene, what a panel
// picture is meant for, whose table a table picture is, and the children in
// the background who eat on their own.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/events/c_enums.h"

class C_Cake : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;
  int indexAnimation = 0;  // 1: eaten with "Eat2" from the biscuit slots; else "Eat" and the cake slots
  int indexInSlot = 0;     // which attachment of the hand slots shows it
  int countEatIterations = 1;

  engine::SpriteRenderer* GetSprite() const { return sprite.get(); }
  int GetIndexAnimation() const { return indexAnimation; }
  int GetIndexInSlot() const { return indexInSlot; }
  int GetCountEatIterations() const { return countEatIterations; }
};

class C_ItemIndex : public engine::Behaviour {
 public:
  C_Enums::Pers type = C_Enums::Pers::Puma;
  int indexAnim = 0;
  int indexInSlot = 0;
  int countEatIterations = 1;

  void SetIndex(C_Enums::Pers t, int anim, int slot, int count) {
    type = t;
    indexAnim = anim;
    indexInSlot = slot;
    countEatIterations = count;
  }
  C_Enums::Pers GetType() const { return type; }
  int GetIndexAnim() const { return indexAnim; }
  int GetIndexInSlot() const { return indexInSlot; }
  int GetCountEatIterations() const { return countEatIterations; }
};

class C_DropObjType : public engine::Behaviour {
 public:
  C_Enums::Pers type = C_Enums::Pers::Puma;
  C_Enums::Pers GetType() const { return type; }
};

// Starts "Eat" on each child in turn, `delay` frames apart, the first on the first frame.
class C_AsynchronState : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Animator>> Kids;
  int delay = 9;

  void Update() override;

 private:
  int next_ = 0;
  int frames_ = 0;
};

// On a child that eats on its own; its animation calls HideCake at the end of a bite.
class C_SetEatBoolParametr : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> cake;
  void HideCake();
};
