/*
 * Holds the look and the lock of one clock slot: whether its icons can be tapped, their tint and
 * their pulse. The hub calls EnsureReady first, which settles the lock and darkens the icons, and
 * then opens them through Activate and ScalingLevels. Two static events, shared by all slots,
 * announce that game 2 is unlocked, and only the game 2 slot acts on them. The tints depend on
 * locked, so it has to be settled before any colour is set.
 */
#include "game/day_cycle/clock_hub/item_level_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/foundation/controller/game_controller.h"
#include "services/ads/ads_manager.h"

VEXO_REGISTER(ItemLevelController, engine::Behaviour) {
  b.Field("levelName", &ItemLevelController::levelName)
      .Field("pos", &ItemLevelController::pos)
      .Field("levelsIcons", &ItemLevelController::levelsIcons)
      .Field("locked", &ItemLevelController::locked)
      .Method("Deactivate", &ItemLevelController::Deactivate)
      .Method("On_level2ActivatedFromStars", &ItemLevelController::On_level2ActivatedFromStars)
      .Method("On_level2ActivatedFromRewarded", &ItemLevelController::On_level2ActivatedFromRewarded);
}

namespace {
using Handler = engine::Delegate<void()>;
}

void ItemLevelController::EnsureReady() {
  // A second run would call Deactivate again and darken a slot that has already been opened.
  if (ready_) return;
  ready_ = true;
  auto* gc = C_GameController::Instance();
  bool unlocked = gc && gc->levelGame2Activated;
  bool interstitials = Vexo::ADS::AdsManager::IsAdsEnabled(Vexo::ADS::AdTypeFlags::Interstitial);
  // Where no ad runs (a desktop build) the hub earns no star, so the lock could never break.
  bool stars = Vexo::ADS::AdsManager::IsAdsEnabled();
  // Game 2 keeps its lock only if it has not been won and both ad checks pass. Other slots keep
  // the value set in the scene.
  if (IsGame2() && (unlocked || !interstitials || !stars)) locked = false;
  Deactivate();
}

Vexo::SafeEvent<>& ItemLevelController::level2ActivatedFromStars() {
  // A function-local static is built on first use, so it does not matter whether a slot or the hub
  // asks for the event first.
  static Vexo::SafeEvent<> e;
  return e;
}

Vexo::SafeEvent<>& ItemLevelController::level2ActivatedFromRewarded() {
  static Vexo::SafeEvent<> e;
  return e;
}

void ItemLevelController::OnEnable() {
  level2ActivatedFromStars() += Handler::Bind<&ItemLevelController::On_level2ActivatedFromStars>(this);
  level2ActivatedFromRewarded() += Handler::Bind<&ItemLevelController::On_level2ActivatedFromRewarded>(this);
}

void ItemLevelController::OnDisable() {
  level2ActivatedFromStars() -= Handler::Bind<&ItemLevelController::On_level2ActivatedFromStars>(this);
  level2ActivatedFromRewarded() -= Handler::Bind<&ItemLevelController::On_level2ActivatedFromRewarded>(this);
}

bool ItemLevelController::DayOne() {
  auto* gc = C_GameController::Instance();
  // A missing controller counts as day one, the more restricted case.
  return !gc || gc->numberOfDay < 2;
}

bool ItemLevelController::DarkOnDayOne(int index) const {
  return (IsGame2() && index == 0) || (levelName == C_Enums::LevelsNums::Game1 && index == 1);
}

void ItemLevelController::SetButton(int index, bool on) {
  // A bad index or an empty icon is ignored, here and in the two setters below, so callers may
  // name icon 1 even on a slot with a single icon.
  if (index < 0 || index >= IconCount() || !levelsIcons[index]) return;
  if (auto* b = levelsIcons[index]->GetComponent<engine::Button>()) b->interactable = on;
}

void ItemLevelController::SetColor(int index, engine::Color c) {
  if (index < 0 || index >= IconCount() || !levelsIcons[index]) return;
  if (auto* img = levelsIcons[index]->GetComponent<engine::Image>()) img->color = c;
}

void ItemLevelController::SetPulse(int index, bool on) {
  if (index < 0 || index >= IconCount() || !levelsIcons[index]) return;
  if (auto* a = levelsIcons[index]->GetComponent<engine::Animator>()) a->set_enabled(on);
}

void ItemLevelController::Deactivate() {
  for (int i = 0; i < IconCount(); ++i) {
    SetButton(i, false);
    // The first icon of game 2 is grey even under the lock, as it can be opened without breaking
    // it; the other icons of a locked slot are dimmed.
    SetColor(i, !locked || (IsGame2() && i == 0) ? kGrey : kDimmed);
  }
}

void ItemLevelController::Activate() {
  bool day_one = DayOne();
  for (int i = 0; i < IconCount(); ++i) {
    if (locked) {
      // Icons of a locked slot take taps although they stay dimmed.
      SetButton(i, true);
      SetColor(i, kDimmed);
      continue;
    }
    // On day one game 1 lights icon 0 and stops at icon 1, which stays as Deactivate left it.
    if (day_one && DarkOnDayOne(i)) break;
    SetButton(i, true);
    SetColor(i, kWhite);
  }
}

void ItemLevelController::Activate(int indexIcon) {
  if (locked) {
    SetButton(indexIcon, true);
    // Under the lock only game 2's first icon gets full colour. This branch returns before the
    // day-one check, which therefore applies to unlocked slots only.
    SetColor(indexIcon, IsGame2() && indexIcon == 0 ? kWhite : kDimmed);
    return;
  }
  if (DayOne() && DarkOnDayOne(indexIcon)) return;
  SetButton(indexIcon, true);
  SetColor(indexIcon, kWhite);
}

void ItemLevelController::ScalingLevels() {
  bool day_one = DayOne();
  for (int i = 0; i < IconCount(); ++i) {
    if (day_one && levelName == C_Enums::LevelsNums::Game1 && i == 1) break;
    SetPulse(i, true);
  }
}

void ItemLevelController::ScalingLevels(int indexIcon) {
  if (DayOne() && DarkOnDayOne(indexIcon)) return;
  SetPulse(indexIcon, true);
}

void ItemLevelController::VisualActivate(int indexIcon) { SetColor(indexIcon, locked ? kDimmed : kWhite); }

void ItemLevelController::VisualDeactivate(int indexIcon) { SetColor(indexIcon, locked ? kDimmed : kGrey); }

void ItemLevelController::On_level2ActivatedFromStars() {
  if (!IsGame2()) return;
  // Cleared before the colours are set, because VisualDeactivate would otherwise choose the dimmed
  // tint. The icons are only recoloured, not opened, as MoveStar goes on to end the day.
  locked = false;
  VisualDeactivate(0);
  VisualDeactivate(1);
}

void ItemLevelController::On_level2ActivatedFromRewarded() {
  if (!IsGame2()) return;
  locked = false;
  VisualDeactivate(1);
  // After a rewarded video the player stays in the hub, so this path goes on to open the slot
  // instead of only recolouring it.
  Activate();
  ScalingLevels();
}
