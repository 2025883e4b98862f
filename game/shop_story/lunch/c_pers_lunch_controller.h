#pragma once
// One lunch character: runs to its table and sits, shows the cake it wants
// in its cloud, eats it bite by bite with the food in its paws.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/foundation/characters/thought_cloud.h"
#include "game/foundation/events/c_enums.h"

class C_PersLunchController : public engine::Behaviour {
 public:
  static constexpr float kEat2Seconds = 3.72f;  // one bite of "Eat2"
  static constexpr float kEatSeconds = 5;       // one bite of "Eat"

  // Raised with the bites when a character starts eating.
  static engine::Event<int>& eatFinished();
  // A cake placed: (animation index, slot index, bites, character type). The
  // drop test raises it (C_SetCakes::cakeSet() is this event).
  static engine::Event<int, int, int, int>& cakeSet();

  engine::Ref<engine::SkeletonAnimation> skeletonAnimator;
  std::vector<std::string> cakeSlots, bisquitsSlots;
  C_Enums::Pers type = C_Enums::Pers::Puma;
  engine::Ref<engine::SceneObject> table;
  engine::Ref<ThoughtCloud> panel;
  engine::Ref<engine::SpriteRenderer> spriteInPanel;
  engine::Ref<engine::SpriteRenderer> spriteInTable;
  int targetInexInSlot = 0, targetInexAnim = 0, targetCountIterations = 0;
  engine::Ref<engine::Animator> anim;

  void On_CakeSet(int index_anim, int index_in_slot, int bites, int pers_type);
  void MoveToTable();
  void ShowPanel();
  void HidePanel();
  void SetNeedSprites(engine::Sprite* sprite);
  engine::SceneObject* GetTablePos() const { return table.get(); }
  // Called by the eating clips' events.
  void HideCakeInTable();
  void FinishEatCake();
  // The clips' own bite marks; the character has nothing to do on them.
  void Chew() {}

  // Adds this scene's two events to both eating clips, each name once.
  static void SetClipEvents(engine::Animator* animator);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetFood(const std::vector<std::string>& slots, int index);
};
