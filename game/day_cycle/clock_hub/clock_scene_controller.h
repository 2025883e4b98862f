#pragma once
// The clock hub: a clock face with five slots (start of day, game 1, lunch,
// game 2, end of day). On opening, the hand turns from the slot before the
// next one to it and the next slot lights up; a tapped icon posts its slot's
// event. It also shows the day number, the three stars that unlock game 2,
// and game 2's lock with its rewarded-video offer.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/effects/particle_system.h"
#include "engine/render/texture.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "framework/core/safe_event.h"
#include "game/day_cycle/clock_hub/item_level_controller.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_event_type.h"

class ClockSceneController : public engine::Behaviour {
 public:
  static constexpr float kTurnSeconds = 1;
  static constexpr float kDayOneWait = 5;

  engine::Ref<engine::SceneObject> lockButton;
  engine::Ref<engine::SceneObject> rewardedButton;
  int numberOfDay = 0;
  engine::Ref<engine::RectTransform> arrow;
  engine::Ref<engine::SceneObject> movableStar;
  std::vector<engine::Ref<ItemLevelController>> levels;
  std::vector<engine::Ref<engine::SceneObject>> starsActivation;
  std::vector<engine::Ref<engine::SceneObject>> starsParticleActivation;
  engine::Ref<engine::ParticleSystem> particle;
  std::vector<engine::Ref<engine::Sprite>> numbersSprites;
  std::vector<engine::Ref<engine::Image>> numbersSpriteRenderers;
  engine::Ref<engine::Animator> lockAnimator;
  float waiter = kDayOneWait;
  C_Enums::LevelsNums nextLevel = C_Enums::LevelsNums::Start_day;
  engine::Ref<ItemLevelController> nextLevelItem;
  bool isNetworkConnected = false;

  static Vexo::SafeEvent<>& level2ActivatedFromStars();
  static Vexo::SafeEvent<>& level2ActivatedFromRewarded();

  // Slot operations, bound to the icons.
  void AutoLoad(ItemLevelController* next);
  void GoToStartDay();
  void GoToShop();
  void GoToWarehouse();
  void GoToLunch();
  void GoToActionShop();
  void GoToTaxInspector();
  void GoHome();

  void Action(ItemLevelController* next, bool needToMoveArrow);
  void SetArrowInPrewiousLevel(engine::RectTransform* obj, engine::RectTransform* point);
  void LookAtPoint(engine::RectTransform* obj, engine::RectTransform* point);
  void SetNumbersOnTable();
  void CheckNetworkNonnection();
  engine::Routine LoadLastLevel();

  // Stars, lock and the rewarded video.
  void EnableStarsActivated();
  void DisableStarsActivated();
  void ClearStars();
  void FillStars();
  engine::Routine MoveStar();
  engine::Routine MoveStarRewarded();
  void ShowLockButton();
  void HideLockButton();
  void HideRewardedButton();
  void BreakLock();
  void OnLockBtnTap();
  void OnRewardedBtnTap();
  void On_RewardedSuccess();
  void On_RewardedFail();
  void On_RewardedNotRady();

  // The hand's angle about the screen axis for pointing from `from` at `to`.
  static float ArrowAngle(engine::Vector3 from, engine::Vector3 to);

  void Awake() override { CheckNetworkNonnection(); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ItemLevelController* Slot(int index) const;
  ItemLevelController* LastSlot() const;
  int IndexOf(const ItemLevelController* slot) const;
  void Post(PersonEventType e);
  void OpenSlot(ItemLevelController* next);
  void RestartDayOneWait();
  // What opens once the hand has turned: the slot (with the start-of-day
  // extras), only its first icon, or all its icons.
  static constexpr int kOpenSlot = 0, kOpenFirstIcon = 1, kOpenAllIcons = 2;
  engine::Routine OpenAfter(engine::Ref<ItemLevelController> next, float delay, int opening);
  // The first star place whose filled image is off; -1 when none.
  int FirstEmptyStar() const;
  static void HideByScale(engine::SceneObject* obj);
  static void ShowByScale(engine::SceneObject* obj, std::function<void()> done = {});
  bool posted_ = false;  // a slot event went out this visit
  bool flying_ = false;  // the end-of-day star is on its way
};
