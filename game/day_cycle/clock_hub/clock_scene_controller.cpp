/*
 * Drives the hub through routines and tweens. Start reads the day, the stars and the last game
 * from C_GameController, then hands the matching slot to Action, which turns the hand and lets
 * OpenAfter light the slot. Icon taps arrive at the GoTo methods and GoHome and leave through
 * Post, though the end of the day may first run a star flight. Rewarded-video results come back
 * through static events that are subscribed only while the hub is enabled. Action and the star
 * routines cancel pending routines before they begin, and posted_ and flying_ keep a visit to a
 * single exit.
 */
#include "game/day_cycle/clock_hub/clock_scene_controller.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "framework/core/next_frame_call.h"
#include "game/day_cycle/common/hub_voice.h"
#include "game/foundation/behaviours/ads_button_effects.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/rewarded_show_controller.h"
#include "services/analytics/analytics_manager.h"

using C_Enums_L = C_Enums::LevelsNums;
using Vexo::ADS::AdsManager;
using Vexo::ADS::RewardedShowController;

VEXO_REGISTER(ClockSceneController, engine::Behaviour) {
  b.Field("lockButton", &ClockSceneController::lockButton)
      .Field("rewardedButton", &ClockSceneController::rewardedButton)
      .Field("arrow", &ClockSceneController::arrow)
      .Field("movableStar", &ClockSceneController::movableStar)
      .Field("levels", &ClockSceneController::levels)
      .Field("starsActivation", &ClockSceneController::starsActivation)
      .Field("starsParticleActivation", &ClockSceneController::starsParticleActivation)
      .Field("particle", &ClockSceneController::particle)
      .Field("numbersSprites", &ClockSceneController::numbersSprites)
      .Field("numbersSpriteRenderers", &ClockSceneController::numbersSpriteRenderers)
      .Field("lockAnimator", &ClockSceneController::lockAnimator)
      .Method("GoToStartDay", &ClockSceneController::GoToStartDay)
      .Method("GoToShop", &ClockSceneController::GoToShop)
      .Method("GoToWarehouse", &ClockSceneController::GoToWarehouse)
      .Method("GoToLunch", &ClockSceneController::GoToLunch)
      .Method("GoToActionShop", &ClockSceneController::GoToActionShop)
      .Method("GoToTaxInspector", &ClockSceneController::GoToTaxInspector)
      .Method("GoHome", &ClockSceneController::GoHome)
      .Method("SetNumbersOnTable", &ClockSceneController::SetNumbersOnTable)
      .Method("LoadLastLevel", &ClockSceneController::LoadLastLevel)
      .Method("MoveStar", &ClockSceneController::MoveStar)
      .Method("MoveStarRewarded", &ClockSceneController::MoveStarRewarded)
      .Method("EnableStarsActivated", &ClockSceneController::EnableStarsActivated)
      .Method("DisableStarsActivated", &ClockSceneController::DisableStarsActivated)
      .Method("ClearStars", &ClockSceneController::ClearStars)
      .Method("FillStars", &ClockSceneController::FillStars)
      .Method("ShowLockButton", &ClockSceneController::ShowLockButton)
      .Method("HideLockButton", &ClockSceneController::HideLockButton)
      .Method("HideRewardedButton", &ClockSceneController::HideRewardedButton)
      .Method("BreakLock", &ClockSceneController::BreakLock)
      .Method("OnLockBtnTap", &ClockSceneController::OnLockBtnTap)
      .Method("OnRewardedBtnTap", &ClockSceneController::OnRewardedBtnTap)
      .Method("On_RewardedSuccess", &ClockSceneController::On_RewardedSuccess)
      .Method("On_RewardedFail", &ClockSceneController::On_RewardedFail)
      .Method("On_RewardedNotRady", &ClockSceneController::On_RewardedNotRady);
}

namespace {

using Handler = engine::Delegate<void()>;

C_GameController* Controller() { return C_GameController::Instance(); }

// Without a controller the hub behaves as on day one.
int DayOfController() {
  auto* gc = Controller();
  return gc ? gc->numberOfDay : 1;
}

// World units between two points of the overlay canvas, whose world space is
// screen pixels: the main camera's view height is 2 x its orthographic size.
float WorldDistance(engine::Vector3 a, engine::Vector3 b) {
  float px = (b - a).magnitude();
  engine::Camera* cam = engine::Camera::main();
  float h = static_cast<float>(engine::Screen::height());
  if (!cam || cam->orthographic_size <= 0 || h <= 0) return px / 100;
  // The divisor is pixels per world unit. With a 1080 pixel high screen and an orthographic size
  // of 5 it is 1080 / 10 = 108, so 540 pixels make 5 units. Without a usable camera or height the
  // line above assumes 100 pixels per unit.
  return px / (h / (2 * cam->orthographic_size));
}

}  // namespace

// Both accessors hand out the slots' own events, so an Invoke here reaches the handlers that
// ItemLevelController subscribed.
Vexo::SafeEvent<>& ClockSceneController::level2ActivatedFromStars() {
  return ItemLevelController::level2ActivatedFromStars();
}

Vexo::SafeEvent<>& ClockSceneController::level2ActivatedFromRewarded() {
  return ItemLevelController::level2ActivatedFromRewarded();
}

void ClockSceneController::CheckNetworkNonnection() {
  // The flag is a snapshot taken in Awake. Action picks its branch for a locked game 2 from it and
  // does not ask again, so a connection gained later in the visit changes nothing.
  isNetworkConnected = engine::Application::internet_reachability() != engine::NetworkReachability::NotReachable;
  engine::Log::Info(std::string("Network connected - ") + (isNetworkConnected ? "True" : "False"));
}

void ClockSceneController::OnEnable() {
  RewardedShowController::rewardedSuccess() += Handler::Bind<&ClockSceneController::On_RewardedSuccess>(this);
  RewardedShowController::rewardedFail() += Handler::Bind<&ClockSceneController::On_RewardedFail>(this);
  RewardedShowController::rewardedNotRady() += Handler::Bind<&ClockSceneController::On_RewardedNotRady>(this);
}

void ClockSceneController::OnDisable() {
  RewardedShowController::rewardedSuccess() -= Handler::Bind<&ClockSceneController::On_RewardedSuccess>(this);
  RewardedShowController::rewardedFail() -= Handler::Bind<&ClockSceneController::On_RewardedFail>(this);
  RewardedShowController::rewardedNotRady() -= Handler::Bind<&ClockSceneController::On_RewardedNotRady>(this);
}

void ClockSceneController::Start() {
  // The stored key makes this event go out on the first start only; later visits find the key and
  // skip it.
  if (!engine::Prefs::HasKey("AnaliticsFirstStart")) {
    Vexo::AnalyticsManager::Log("FirstStartApplication", static_cast<const Vexo::AnalyticsFields*>(nullptr));
    engine::Prefs::SetInt("AnaliticsFirstStart", 1);
  }
  auto* gc = Controller();
  if (gc) {
    gc->SetFonMelody(HubVoice::Clip(HubVoice::kMelody));
    if (gc->soundsOn)
      gc->VolumeUpAllGameSounds();
    else
      gc->VolumeDownAllGameSounds();
  }

  // Yesterday's number stays up until the start of day opens.
  numberOfDay = gc ? (gc->daySetted ? gc->numberOfDay : gc->numberOfDay - 1) : 0;
  // On reaching kMaxDay the count wraps to 1 in the controller itself, and the table shows 1 at
  // once instead of the previous day's number.
  if (gc && gc->numberOfDay >= C_GameController::kMaxDay) {
    gc->numberOfDay = 1;
    numberOfDay = 1;
  }
  SetNumbersOnTable();

  // Stars matter only while game 2 is still to be won and ads can run. FillStars only switches
  // images on, so ClearStars has to come before it to remove whatever the scene left lit.
  if ((gc && gc->levelGame2Activated) || !AdsManager::IsAdsEnabled()) {
    DisableStarsActivated();
  } else {
    EnableStarsActivated();
    ClearStars();
    FillStars();
  }
  HideRewardedButton();

  // An indexLastGame of 1 or more is itself the slot to open, cast to the enum; below 1 the
  // controller's own nextLevel decides.
  nextLevel =
      gc ? (gc->indexLastGame < 1 ? gc->nextLevel : static_cast<C_Enums_L>(gc->indexLastGame)) : C_Enums_L::Start_day;
  // The slots settle their lock first, whichever of us the engine starts first.
  for (auto& slot : levels)
    if (slot) slot->EnsureReady();
  // Should two slots carry the same name, the later one wins, because its Action cancels the
  // opening that the earlier one had queued.
  for (auto& slot : levels) {
    if (!slot || slot->levelName != nextLevel) continue;
    nextLevelItem = slot;
    Action(slot.get(), true);
  }
}

// Gives null both for an index outside the list and for an empty entry, so callers need a single
// check.
ItemLevelController* ClockSceneController::Slot(int index) const {
  if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
  return levels[index].get();
}

ItemLevelController* ClockSceneController::LastSlot() const { return levels.empty() ? nullptr : levels.back().get(); }

// A slot that is not in the list gives -1, which Action treats like the first slot.
int ClockSceneController::IndexOf(const ItemLevelController* slot) const {
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i].get() == slot) return static_cast<int>(i);
  return -1;
}

void ClockSceneController::Post(PersonEventType e) {
  // One slot event per visit: a second tap (or the end-of-day icon tapped
  // twice) would otherwise start a second scene change or count a day twice.
  if (posted_) return;
  auto* bus = EvenetManager::Instance();
  if (!bus) {
    engine::Log::Error("ClockSceneController: no event bus; the slot cannot start");
    return;
  }
  // Set before the notification goes out, so a listener that calls straight back into the hub
  // cannot post again. It is set only once a bus was found, so a tap that failed for lack of one
  // can be repeated.
  posted_ = true;
  bus->PostNotification(e, this);
}

void ClockSceneController::AutoLoad(ItemLevelController* next) {
  if (!next) return;
  next->Activate();
  // The slot is chosen by name here, but the GoTo methods reach theirs by fixed index. The levels
  // list must therefore stay in the order start of day, game 1, lunch, game 2, end of day.
  switch (next->levelName) {
    case C_Enums_L::Start_day:
      GoToStartDay();
      break;
    case C_Enums_L::Game1:
      GoToShop();
      break;
    case C_Enums_L::Lunch:
      GoToLunch();
      break;
    case C_Enums_L::Game2:
      GoToActionShop();
      break;
    case C_Enums_L::End_day:
      GoHome();
      break;
  }
}

void ClockSceneController::GoToStartDay() {
  if (auto* s = Slot(0)) s->Activate();
  Post(PersonEventType::GO_TO_PARKING);
}

void ClockSceneController::GoToShop() {
  if (auto* s = Slot(1)) s->Activate();
  Post(PersonEventType::GO_TO_SHOP_START);
}

void ClockSceneController::GoToWarehouse() {
  if (auto* s = Slot(1)) s->Activate();
  Post(PersonEventType::GO_TO_WAREHOUSE);
}

void ClockSceneController::GoToLunch() {
  if (auto* s = Slot(2)) s->Activate();
  Post(PersonEventType::GO_TO_BEFORE_LUNCH);
}

void ClockSceneController::GoToActionShop() {
  // Only the first icon lights up here, while GoToTaxInspector opens the whole of the same slot.
  if (auto* s = Slot(3)) s->Activate(0);
  Post(PersonEventType::GO_TO_SHOP);
}

void ClockSceneController::GoToTaxInspector() {
  if (auto* s = Slot(3)) s->Activate();
  Post(PersonEventType::GO_TO_TAX_INSPECTOR);
}

// The star flight runs only if indexLastGame is 0, game 2 is not yet activated and ads are
// enabled; otherwise the day ends at once. While a star is flying, flying_ swallows further taps,
// since posted_ is not set until the flight is over.
void ClockSceneController::GoHome() {
  auto* gc = Controller();
  if (posted_ || flying_) return;
  if (!gc || gc->indexLastGame != 0 || gc->levelGame2Activated || !AdsManager::IsAdsEnabled()) {
    Post(PersonEventType::GO_HOME);
    return;
  }
  if (auto* s = LastSlot()) s->Deactivate();
  // An opening still waiting in OpenAfter would light the slot that was just deactivated, so it is
  // cancelled before the flight starts.
  StopAllRoutines();
  flying_ = true;
  StartRoutine(MoveStar());
}

float ClockSceneController::ArrowAngle(engine::Vector3 from, engine::Vector3 to) {
  engine::Vector3 d = (to - from).normalized();
  // The hand's picture points up at angle 0, hence the 90 taken off. A target straight above gives
  // 90 - 90 = 0, and one straight to the right gives 0 - 90 = -90. The factor turns radians into
  // degrees.
  return std::atan2(d.y, d.x) * 57.29578f - 90;
}

void ClockSceneController::SetArrowInPrewiousLevel(engine::RectTransform* obj, engine::RectTransform* point) {
  if (!obj || !point) return;
  // A turn still running would overwrite the angle set below on its next update.
  engine::Tweens::Kill(obj);
  obj->set_euler_angles({0, 0, ArrowAngle(obj->position(), point->position())});
}

void ClockSceneController::LookAtPoint(engine::RectTransform* obj, engine::RectTransform* point) {
  if (!obj || !point) return;
  engine::Tweens::Kill(obj);
  HubVoice::Loop(HubVoice::kHandTick);
  float angle = ArrowAngle(obj->position(), point->position());
  // The turn can outlast the hub, so the callback holds a Ref and checks it before playing the
  // stop sound.
  engine::Ref<ClockSceneController> self(this);
  engine::DORotate(obj, {0, 0, angle}, kTurnSeconds, engine::RotateMode::Fast).OnComplete([self] {
    if (self) HubVoice::Play(HubVoice::kHandStop);
  });
}

// Sets the hand and schedules what opens once it arrives. Whatever was pending, including the
// day-one wait, is cancelled even when next is null. A locked game 2 takes its own branch, and
// every other slot ends in OpenAfter with kOpenSlot.
void ClockSceneController::Action(ItemLevelController* next, bool needToMoveArrow) {
  StopAllRoutines();
  if (!next) return;
  engine::RectTransform* hand = arrow.get();
  engine::Ref<ItemLevelController> target(next);
  ItemLevelController* lunch = Slot(2);
  if (next->levelName == C_Enums_L::Game2 && next->locked) {
    // The hand is put on lunch first, so that it visibly turns from there to wherever the branches
    // below send it.
    SetArrowInPrewiousLevel(hand, lunch ? lunch->pos.get() : nullptr);
    int day = DayOfController();
    // Online, the lock button is shown; day one then gives the player the wait in LoadLastLevel to
    // use the offer, and later days open the first icon at once. Offline there is no offer: later
    // days open the first icon after the turn, and day one goes straight to the last slot.
    if (isNetworkConnected) {
      LookAtPoint(hand, next->pos.get());
      ShowLockButton();
      if (day <= 1) {
        StopAllRoutines();
        // Started by name so that OnRewardedBtnTap can stop just this wait by the same name.
        StartRoutine("LoadLastLevel");
      } else {
        next->Activate(0);
        next->ScalingLevels(0);
      }
    } else if (day > 1) {
      LookAtPoint(hand, next->pos.get());
      StartRoutine(OpenAfter(target, kTurnSeconds, kOpenFirstIcon));
    } else if (ItemLevelController* last = LastSlot()) {
      LookAtPoint(hand, last->pos.get());
      StartRoutine(OpenAfter(engine::Ref<ItemLevelController>(last), kTurnSeconds, kOpenAllIcons));
    }
    return;
  }
  if (needToMoveArrow) {
    int index = IndexOf(next);
    // The hand starts from the slot before: for index 3 that is slot 2. For index 0, or a slot not
    // in the list, it is slot 0.
    ItemLevelController* from = Slot(index > 0 ? index - 1 : 0);
    auto* gc = Controller();
    if (gc && gc->dayStart) {
      // The flag is used up here, so only the first opening of a new day sweeps the hand over from
      // the last slot.
      gc->dayStart = false;
      from = LastSlot();
    }
    SetArrowInPrewiousLevel(hand, from ? from->pos.get() : nullptr);
    LookAtPoint(hand, next->pos.get());
  } else {
    SetArrowInPrewiousLevel(hand, next->pos.get());
  }
  // The delay equals the turn time, so the slot lights as the hand arrives. It applies even when
  // the hand was set without turning.
  StartRoutine(OpenAfter(target, kTurnSeconds, kOpenSlot));
}

engine::Routine ClockSceneController::OpenAfter(engine::Ref<ItemLevelController> next, float delay, int opening) {
  co_yield engine::WaitRealtime{delay};
  // The slot may have gone during the wait, so the reference is resolved only now.
  ItemLevelController* slot = next.get();
  if (!slot) co_return;
  if (opening == kOpenSlot) {
    OpenSlot(slot);
  } else if (opening == kOpenAllIcons) {
    slot->Activate();
    slot->ScalingLevels();
  } else {
    slot->Activate(0);
    slot->ScalingLevels(0);
  }
}

void ClockSceneController::OpenSlot(ItemLevelController* next) {
  next->Activate();
  next->ScalingLevels();
  if (next->levelName != C_Enums_L::Start_day) return;
  HubVoice::Play(HubVoice::kDayStart);
  auto* gc = Controller();
  // From here on Start takes the controller's number as it is instead of one less. The table is
  // refreshed below for the same reason: it still shows the previous day.
  if (gc) gc->daySetted = true;
  if (auto* p = particle.get()) p->Play();
  numberOfDay = DayOfController();
  SetNumbersOnTable();
}

void ClockSceneController::SetNumbersOnTable() {
  // Least significant digit first; no digit is drawn past the last image.
  int n = numberOfDay;
  // For day 27 the first image gets 7 and the second gets 2. A number of 0, as before day one has
  // opened, draws nothing. A missing image or sprite skips its digit without shifting the others.
  for (size_t i = 0; n > 0 && i < numbersSpriteRenderers.size(); ++i, n /= 10) {
    engine::Image* img = numbersSpriteRenderers[i].get();
    size_t digit = static_cast<size_t>(n % 10);
    if (!img || digit >= numbersSprites.size()) continue;
    // The digit is the index, so numbersSprites must be ordered from 0 upwards.
    img->sprite = numbersSprites[digit];
    img->color.a = 1;  // the table's images wait transparent for their first digit
  }
}

// Ends the day-one offer: once the wait runs out, the offer and the lock button shrink away and
// the hand moves on to the last slot.
engine::Routine ClockSceneController::LoadLastLevel() {
  co_yield engine::WaitSeconds{waiter};
  HideRewardedButton();
  HideLockButton();
  // Action begins by stopping all routines, this one among them, so nothing may be added after it.
  Action(LastSlot(), true);
}

void ClockSceneController::EnableStarsActivated() {
  for (auto& s : starsActivation)
    if (s) s->SetActive(true);
}

void ClockSceneController::DisableStarsActivated() {
  for (auto& s : starsActivation)
    if (s) s->SetActive(false);
}

void ClockSceneController::ClearStars() {
  // The first child of a star place is its filled image; the place itself stays visible as an
  // empty star.
  for (auto& s : starsActivation)
    if (s && s->transform()->child_count() > 0) s->transform()->GetChild(0)->scene_object()->SetActive(false);
}

void ClockSceneController::FillStars() {
  auto* gc = Controller();
  int count = gc ? gc->countFilledStars : 0;
  // A stored count larger than the list is cut to the places there are.
  for (int i = 0; i < count && i < static_cast<int>(starsActivation.size()); ++i) {
    auto& s = starsActivation[i];
    if (s && s->transform()->child_count() > 0) s->transform()->GetChild(0)->scene_object()->SetActive(true);
  }
}

int ClockSceneController::FirstEmptyStar() const {
  for (size_t i = 0; i < starsActivation.size(); ++i) {
    auto& s = starsActivation[i];
    // active_self reads the image's own switch, so a hidden parent does not make a filled star
    // look empty. Places without a child are passed over.
    if (s && s->transform()->child_count() > 0 && !s->transform()->GetChild(0)->scene_object()->active_self())
      return static_cast<int>(i);
  }
  return -1;
}

engine::Routine ClockSceneController::MoveStar() {
  auto* gc = Controller();
  // A star can be added only while at most two are counted and some place is still dark. Both are
  // checked, because the stored count and the lit images may disagree.
  int place = gc && gc->countFilledStars <= 2 ? FirstEmptyStar() : -1;
  if (place < 0) {
    // No place to fill (a damaged star count): the day still ends.
    flying_ = false;
    Post(PersonEventType::GO_HOME);
    co_return;
  }
  engine::SceneObject* target = starsActivation[place].get();
  float seconds = 0;
  if (auto* star = movableStar.get()) {
    star->SetActive(true);
    // The flight takes a tenth of a second per world unit, so 30 units take 3 seconds. Without a
    // movable star the time stays 0 and the landing follows directly.
    seconds = WorldDistance(star->transform()->position(), target->transform()->position()) * 0.1f;
    engine::DOMove(star->transform(), target->transform()->position(), seconds);
  }
  co_yield engine::WaitSeconds{seconds};
  if (auto* star = movableStar.get()) star->SetActive(false);
  if (place < static_cast<int>(starsParticleActivation.size()) && starsParticleActivation[place])
    starsParticleActivation[place]->SetActive(true);
  HubVoice::Play(HubVoice::kStarLanding);
  co_yield engine::WaitSeconds{0.5f};
  if (auto* t = starsActivation[place].get()) t->transform()->GetChild(0)->scene_object()->SetActive(true);
  // The controller is fetched again after the waits, and its levelGame2Activated is read only
  // after SetClockStars has had the chance to change it.
  if ((gc = Controller())) gc->SetClockStars();
  if (gc && gc->levelGame2Activated) {
    // The slots hear of the unlock before the lock breaks. The two one-second waits then leave
    // time for the lock and the stars to go before the scene changes.
    if (level2ActivatedFromStars()) level2ActivatedFromStars().Invoke();
    BreakLock();
    co_yield engine::WaitSeconds{1};
    HideLockButton();
    DisableStarsActivated();
    co_yield engine::WaitSeconds{1};
  }
  flying_ = false;
  Post(PersonEventType::GO_HOME);
}

// Unlike MoveStar, this fills the place without a flight and leaves the day running, so the player
// stays in the hub.
engine::Routine ClockSceneController::MoveStarRewarded() {
  auto* gc = Controller();
  int place = gc && gc->countFilledStars <= 2 ? FirstEmptyStar() : -1;
  if (place < 0) co_return;
  if (place < static_cast<int>(starsParticleActivation.size()) && starsParticleActivation[place])
    starsParticleActivation[place]->SetActive(true);
  HubVoice::Play(HubVoice::kStarLanding);
  co_yield engine::WaitSeconds{0.5f};
  if (auto* t = starsActivation[place].get()) t->transform()->GetChild(0)->scene_object()->SetActive(true);
  if (!(gc = Controller())) co_return;
  gc->SetClockStars();
  // A star paid for with a video is kept even if the app is closed before the day ends.
  gc->SavePlayerPrefs();
  Vexo::NextFrameCall::SavePrefs();
  if (gc->levelGame2Activated) {
    if (level2ActivatedFromRewarded()) level2ActivatedFromRewarded().Invoke();
    BreakLock();
    co_yield engine::WaitSeconds{1};
    HideLockButton();
    DisableStarsActivated();
    ItemLevelController* game2 = Slot(3);
    // The event above has already cleared the slot's lock, so Action takes its ordinary path here.
    // In the other order it would offer the video again.
    Action(game2, false);
    co_return;
  }
  // Game 2 is still locked, so day one goes back to its wait, which On_RewardedSuccess had
  // stopped.
  if (gc->numberOfDay <= 1) StartRoutine("LoadLastLevel");
}

void ClockSceneController::ShowByScale(engine::SceneObject* obj, std::function<void()> done) {
  if (!obj) return;
  obj->SetActive(true);
  // A hide still in progress would go on shrinking the object and then switch it off, so it is
  // ended before the growth starts.
  engine::Tweens::Kill(obj->transform());
  auto t = engine::DOScale(obj->transform(), 1.0f, 1).SetEase(engine::Ease::InOutElastic);
  if (done) t.OnComplete(std::move(done));
}

void ClockSceneController::HideByScale(engine::SceneObject* obj) {
  if (!obj) return;
  // The object stays active for the second it takes to shrink, so the button is made deaf at once
  // to keep late taps out.
  if (auto* b = obj->GetComponent<engine::Button>()) b->interactable = false;
  engine::Tweens::Kill(obj->transform());
  engine::Ref<engine::SceneObject> ref(obj);
  engine::DOScale(obj->transform(), 0.0f, 1).SetEase(engine::Ease::InOutElastic).OnComplete([ref] {
    if (auto* o = ref.get()) o->SetActive(false);
  });
}

void ClockSceneController::ShowLockButton() { ShowByScale(lockButton.get()); }
void ClockSceneController::HideLockButton() { HideByScale(lockButton.get()); }
void ClockSceneController::HideRewardedButton() {
  if (auto* button = rewardedButton.get())
    if (auto* effects = button->GetComponent<ADSButtonEffects>()) effects->set_enabled(false);
  HideByScale(rewardedButton.get());
}

void ClockSceneController::BreakLock() {
  if (auto* a = lockAnimator.get()) a->set_enabled(true);
}

void ClockSceneController::OnLockBtnTap() {
  engine::SceneObject* button = rewardedButton.get();
  // Taps are ignored while the offer is up, and also while it is still shrinking, since it is
  // switched off only at the end of that tween.
  if (!button || button->active_in_hierarchy()) return;
  engine::Ref<engine::SceneObject> ref(button);
  ShowByScale(button, [ref] {
    engine::SceneObject* o = ref.get();
    if (!o) return;
    // HideByScale left the button deaf; it answers again only at full size.
    if (auto* b = o->GetComponent<engine::Button>()) b->interactable = true;
    if (auto* effects = o->GetComponent<ADSButtonEffects>()) effects->set_enabled(true);
  });
}

void ClockSceneController::OnRewardedBtnTap() {
  // The day-one wait must not move the hub on to the last slot while the video plays. Each result
  // handler below sees to it that the wait resumes where it is still needed.
  StopRoutine("LoadLastLevel");
  if (auto* rewarded = RewardedShowController::Instance())
    rewarded->Show("Clock");
  else
    On_RewardedNotRady();
}

void ClockSceneController::RestartDayOneWait() {
  if (DayOfController() <= 1) StartRoutine("LoadLastLevel");
}

void ClockSceneController::On_RewardedSuccess() {
  HideRewardedButton();
  StopAllRoutines();
  StartRoutine(MoveStarRewarded());
}

// A failed video takes the offer away, whereas On_RewardedNotRady leaves it up to be tapped again.
// On day one both start the wait afresh, at its full length.
void ClockSceneController::On_RewardedFail() {
  HideRewardedButton();
  StopAllRoutines();
  RestartDayOneWait();
}

void ClockSceneController::On_RewardedNotRady() {
  StopAllRoutines();
  RestartDayOneWait();
}
