/*
 * Runs the paying game: CoinGame reads the pointer each frame, picks up a coin, and on release
 * counts it through PutCoinIn, launches it at the slot, or sends it home through Drop. A launched
 * coin is counted later, when the MonetStandInKassa event reaches On_MonetStandInKassa. Once sum
 * equals targetSum, FinalCheck sets checking_, which keeps the tray shut and ends Hint, and then
 * fades back to loc1. currentCoin, moved and canRay together tell whether a coin is in hand, in
 * flight or may be taken.
 */
#include "game/shop_story/tax_inspector/c_tax_inspector.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/physics3d.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/controls/scene_links.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/finger_tutorial/drag.h"
#include "game/foundation/scenes/scene_loader.h"

namespace {
constexpr float kCarriedZ = -5;
constexpr float kSlotReach = 2.0f;  // a release this near the slot puts the coin in
constexpr float kTapReach = 1.0f;   // a coin released this near its pickup was tapped
constexpr float kFlightSeconds = 1.5f;

void Sound(const std::string& key) { shop::Play(key, Vexo::StreamGroup::FX); }
}  // namespace

// --- the coin

void C_ItemCoin::Start() { m_Start = transform()->local_position(); }

void C_ItemCoin::GoHome() {
  f_SpriteSwitch(false);
  // Tweens go before the reset, since a flight or shake still running would move the coin again
  // after it is put back.
  engine::Tweens::Kill(transform());
  transform()->set_local_position(m_Start);
  transform()->set_local_scale({1, 1, 1});
}

void C_ItemCoin::Refuse() {
  Sound("bzzz4");
  f_SpriteSwitch(true);
  f_StopScaleShake();
  f_ScaleShake();
  // Restarts the half second: on a second refusal 0.3 seconds after the first, the old call would
  // hide the coin after only 0.2 seconds more.
  CancelInvoke("HideSprite");
  Invoke("HideSprite", 0.5f);
}

// --- the machine's animation events

void C_CheckDevice::Awake() {
  if (!anim) anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}
// The controller only raises TakeCoin and GoCheck; these two methods lower them, so that the next
// coin can raise TakeCoin anew.
void C_CheckDevice::f_StopTakeCoin() { shop::SetBool(anim.get(), "TakeCoin", false); }
void C_CheckDevice::f_StopGoCheck() { shop::SetBool(anim.get(), "GoCheck", false); }

// --- the controller

void C_TaxInspectorController::Awake() {
  loc1_2 = false;
  // A designer value: the frame time at creation says nothing about how fast sparkles should run.
  for (auto& ps : psMas)
    if (auto* p = ps.get()) p->set_playback_speed(psSpeed);
}

void C_TaxInspectorController::OnEnable() {
  C_ItemCoin::MonetStandInKassa().Add(
      engine::Delegate<void()>::Bind<&C_TaxInspectorController::On_MonetStandInKassa>(this));
}
void C_TaxInspectorController::OnDisable() {
  // The event belongs to the class and not to one coin, so a single subscription serves the whole
  // tray. It has to be undone with the same method and object, or a coin landing later would still
  // call this controller.
  C_ItemCoin::MonetStandInKassa().Remove(
      engine::Delegate<void()>::Bind<&C_TaxInspectorController::On_MonetStandInKassa>(this));
}

void C_TaxInspectorController::Start() {
  mainCamera_ = engine::Ref<engine::Camera>(engine::Camera::main());
  auto* gc = C_GameController::Instance();
  if (gc) gc->nextLevel = nextLevel;
  if (auto* bus = EvenetManager::Instance()) {
    bus->PostNotification(PersonEventType::SCENE_TAX_INSPECTOR_ACTIVATED, this);
    bus->AddListener(PersonEventType::CHANGE_LOCATION_TAX_INSPECTOR_TO_2, this);
  }
  if (auto* panel = PanelGameController::Instance()) panel->SoundOn(gc ? gc->soundsOn : true);
  if (!locChecker) locChecker = engine::Ref<C_CheckLokations>(GetComponent<C_CheckLokations>());
  // Without a checker location is -1, and since CoinGame counts idle time only at location 2, the
  // finger hint would not appear.
  location = locChecker ? locChecker->CheckLokations() : -1;
  if (checkDevice)
    deviceAnim_ = engine::Ref<engine::Animator>(checkDevice->GetComponentInChildren<engine::Animator>(true));
}

void C_TaxInspectorController::OnEvent(PersonEventType event_type, engine::Component*, engine::Object*) {
  if (event_type == PersonEventType::CHANGE_LOCATION_TAX_INSPECTOR_TO_2) StartRoutine(ToMachine());
}

void C_TaxInspectorController::SwitchLocation(engine::SceneObject* from, engine::SceneObject* to) {
  if (auto* z = mc_Zatemnenie.get()) z->f_zatemnenie(from, to);
}

engine::Routine C_TaxInspectorController::ToMachine() {
  auto* gc = C_GameController::Instance();
  // Set before the fade, so the target's digits are in place when loc2 comes into view. Without a
  // game controller index 0 is used, which gives a tax of 4.
  SetTarget(gc ? gc->countCoinsTaxInspector : 0);
  if (auto* z = mc_Zatemnenie.get()) co_yield z->Swap(loc1, loc2);
  location = locChecker ? locChecker->CheckLokations() : -1;
  engine::Log::Info("location -" + std::to_string(location));
  StartRoutine(Hint());
}

C_ItemCoin* C_TaxInspectorController::FittingCoin() const {
  C_ItemCoin* best = nullptr;
  for (auto& c : monets) {
    auto* coin = c ? c->GetComponent<C_ItemCoin>() : nullptr;
    // With a target of 8 and a sum of 5, the coins of 5 and 10 are passed over and a 2 wins over a
    // 1. The strict comparison keeps the first of equal coins.
    if (coin && sum + coin->Rating() <= targetSum && (!best || coin->Rating() > best->Rating())) best = coin;
  }
  return best;
}

engine::Routine C_TaxInspectorController::Hint() {
  while (!checking_) {
    // Each pass starts from zero, so a new drag needs a full fingerDelay after the last one.
    idle_ = 0;
    co_yield engine::WaitUntil{[this] { return idle_ >= fingerDelay || checking_; }};
    C_ItemCoin* coin = FittingCoin();
    // The wait above also ends when the check begins, so checking_ is tested again; the loop
    // condition then finishes the routine. With no coin to show, another idle spell starts.
    if (checking_ || !coin || !posChink) continue;
    // Once per idle spell: the tutorial gives its finger back when the drag ends.
    auto drag = std::make_shared<DragNDrop>(coin->transform()->position(), posChink->transform()->position(),
                                            fingerDragDuration);
    finger_ = std::make_unique<Vexo_Tutorials::FingerTutorial>(drag);
    finger_->Play();
    // A press ends this wait too, because StopFinger empties finger_ and FingerShown then returns
    // false.
    co_yield engine::WaitWhile{[this] { return FingerShown(); }};
  }
}

void C_TaxInspectorController::StopFinger() {
  if (finger_) finger_->Stop();
  finger_.reset();
}

void C_TaxInspectorController::ShowDigit(engine::SpriteRenderer* r, int digit, bool target) {
  auto& set = target && !spriteNumbersTarget.empty() ? spriteNumbersTarget : spriteNumbers;
  if (r && digit >= 0 && digit < static_cast<int>(set.size())) r->sprite = set[digit];
}

void C_TaxInspectorController::SetTarget(int index) {
  targetSum = TargetFor(index);
  masNumbersInCircle.clear();
  // Digits are stored from the left: 10 gives 1 and 0, so numberKnopka0 shows the 0 and
  // numberKnopka1 the 1. A target of 8 gives one digit, and the object of numberKnopka1 is
  // switched off.
  for (char c : std::to_string(targetSum)) masNumbersInCircle.push_back(c - '0');
  if (masNumbersInCircle.size() == 2) {
    ShowDigit(numberKnopka0.get(), masNumbersInCircle[1], true);
    ShowDigit(numberKnopka1.get(), masNumbersInCircle[0], true);
  } else {
    ShowDigit(numberKnopka0.get(), masNumbersInCircle[0], true);
    if (auto* r = numberKnopka1.get()) r->scene_object()->SetActive(false);
  }
}

void C_TaxInspectorController::EnableMonets(bool on) {
  for (auto& c : monets)
    if (c) c->set_enabled(on);
}

engine::Vector3 C_TaxInspectorController::PointerWorld() const {
  engine::Camera* cam = mainCamera_ ? mainCamera_.get() : engine::Camera::main();
  return cam ? cam->ScreenToWorldPoint(engine::Input::mouse_position()) : engine::Vector3{};
}

void C_TaxInspectorController::CoinGame() {
  engine::Camera* cam = mainCamera_ ? mainCamera_.get() : engine::Camera::main();
  engine::RaycastHit hit;
  // The ray is cast only on the frame of the press, so each read of hit below tests pressed first.
  bool pressed = engine::Input::GetMouseButtonDown(0) && cam &&
                 engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mouse_position()), hit, 50);
  // Any press, even one that hits nothing, removes the finger and restarts the idle count.
  if (engine::Input::GetMouseButtonDown(0)) {
    idle_ = 0;
    StopFinger();
  } else if (location == 2 && canRay && !checking_ && !currentCoin) {
    idle_ += engine::Time::delta_time();
  }
  if (pressed && hit.tag() == "but_menu") {
    Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::MainMenu, -1);
    return;
  }
  if (pressed && canRay && hit.tag() == "money") {
    if (auto* coin = hit.object->GetComponent<C_ItemCoin>()) {
      // With a target of 8 and a sum of 5, a coin of 5 would make 10 and is refused, while a 2
      // makes 7 and is taken.
      if (sum + coin->Rating() > targetSum) {
        coin->Refuse();
      } else {
        currentCoin = engine::Ref<C_ItemCoin>(coin);
        // The other coins stop taking hits while one is out, so currentCoin cannot be replaced
        // before Drop clears it.
        EnableMonets(false);
        coinStartPosition = coin->transform()->position();
        // A hide still pending from Refuse would blank the coin while it is carried.
        coin->CancelInvoke("HideSprite");
        coin->f_SpriteSwitch(true);
      }
    }
  }
  C_ItemCoin* coin = currentCoin.get();
  if (!coin) return;
  if (engine::Input::GetMouseButton(0) && !coin->moved) {
    engine::Vector3 p = PointerWorld();
    coin->transform()->set_position({p.x, p.y, kCarriedZ});
  }
  if (!engine::Input::GetMouseButtonUp(0)) return;
  // Closes the tray until Drop opens it. For a launched coin that means the whole flight, and
  // releases during it end at the moved test below.
  canRay = false;
  if (coin->moved) return;
  engine::Vector3 slot = posChink ? posChink->transform()->position() : coin->transform()->position();
  engine::Vector3 at = PointerWorld();
  // The tap test measures the coin's own way from its pickup point. The coin jumps to the pointer
  // as soon as it is pressed, so a grab off its centre already adds to that distance.
  engine::Vector3 here = coin->transform()->position();
  // The pointer decides here, not the coin, and each axis is tested alone, so the reach is a
  // square: 1.9 across and 1.9 up still counts, though the straight distance is about 2.7.
  if (std::fabs(at.x - slot.x) <= kSlotReach && std::fabs(at.y - slot.y) <= kSlotReach) {
    // Counting comes before Drop, which clears currentCoin and leaves the tray closed once
    // FinalCheck has set checking_.
    PutCoinIn(coin);
    Drop(coin);
  } else if (engine::Vector2{here.x - coinStartPosition.x, here.y - coinStartPosition.y}.magnitude() <= kTapReach) {
    // A tap: the coin flies in by itself and is counted when it lands.
    coin->moved = true;
    coin->f_MoveTo(slot, true, kFlightSeconds);
  } else {
    Drop(coin);
  }
}

// The coin goes home and the tray opens again, unless the tax is paid.
void C_TaxInspectorController::Drop(C_ItemCoin* coin) {
  if (coin) {
    coin->moved = false;
    coin->GoHome();
  }
  currentCoin = {};
  if (checking_) return;
  EnableMonets(true);
  canRay = true;
}

void C_TaxInspectorController::On_MonetStandInKassa() {
  C_ItemCoin* coin = currentCoin.get();
  // Only a coin in flight is counted here. Drop then clears currentCoin, so a repeated event for
  // the same landing adds nothing.
  if (!coin || !coin->moved) return;
  PutCoinIn(coin);
  Drop(coin);
}

void C_TaxInspectorController::ShowSum() {
  std::string digits = std::to_string(sum);
  engine::SpriteRenderer* places[3] = {numberCassa0.get(), numberCassa1.get(), numberCassa2.get()};
  // Fills the places from the right: 7 goes to numberCassa0 alone, while 10 puts 0 there and 1 in
  // numberCassa1. Places beyond the digits are left untouched, which works because sum only grows.
  for (size_t i = 0; i < digits.size() && i < 3; ++i) ShowDigit(places[i], digits[digits.size() - 1 - i] - '0');
}

void C_TaxInspectorController::PutCoinIn(C_ItemCoin* coin) {
  if (!coin) return;
  if (sum + coin->Rating() > targetSum) return;  // the pickup check keeps this from happening
  sum += coin->Rating();
  engine::Log::Info("sum - " + std::to_string(sum));
  if (sum >= 1 && sum <= static_cast<int>(_coins.size())) Sound(_coins[sum - 1]);
  ShowSum();
  if (sum == targetSum) StartRoutine(FinalCheck());
  shop::SetBool(deviceAnim_.get(), "TakeCoin", true);
  if (auto* r = coinInDevice.get()) {
    // Maps the coin's value to its entry in spriteCoins, so a 5 uses entry 2. Another value, or a
    // list that is too short, empties the sprite instead of leaving the previous coin's picture.
    int slot = coin->Rating() == 1    ? 0
               : coin->Rating() == 2  ? 1
               : coin->Rating() == 5  ? 2
               : coin->Rating() == 10 ? 3
                                      : -1;
    r->sprite =
        slot >= 0 && slot < static_cast<int>(spriteCoins.size()) ? spriteCoins[slot] : engine::Ref<engine::Sprite>{};
  }
  Sound("04");
}

engine::Routine C_TaxInspectorController::FinalCheck() {
  // Nothing sets this back to false, so for this controller the tray stays shut and idle time is
  // no longer counted.
  checking_ = true;
  canRay = false;
  StopFinger();
  EnableMonets(false);
  if (auto* a = coinAlfa.get()) a->SetActive(false);
  if (auto* c = currentCoin.get()) c->f_SpriteSwitch(false);
  Sound(_check);
  shop::SetBool(deviceAnim_.get(), "GoCheck", true);
  Sound("08");
  co_yield engine::WaitSeconds{5};
  if (auto* z = mc_Zatemnenie.get()) co_yield z->Swap(loc2, loc1);
  location = locChecker ? locChecker->CheckLokations() : -1;
  engine::Log::Info("location -" + std::to_string(location));
  // Raised only after the fade back, so whoever waits for it finds the shop already in view.
  loc1_2 = true;
}

void C_TaxInspectorController::LoadNextLevel() {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, this);
}

void C_TaxInspectorController::MemberCurrentLevel() {
  if (auto* gc = C_GameController::Instance()) gc->indexLastGame = 3;
}

VEXO_REGISTER(C_ItemCoin, C_Part) {
  // The value is registered as Rating but stored in m_ID of the base class; the cast turns the
  // base member pointer into one for C_ItemCoin. HideSprite is registered under the same name that
  // Refuse hands to Invoke.
  b.Field("Rating", static_cast<int C_ItemCoin::*>(&C_Part::m_ID)).Method("HideSprite", &C_ItemCoin::HideSprite);
}
VEXO_REGISTER(C_CheckDevice, engine::Behaviour) {
  b.Field("anim", &C_CheckDevice::anim)
      .Method("f_StopTakeCoin", &C_CheckDevice::f_StopTakeCoin)
      .Method("f_StopGoCheck", &C_CheckDevice::f_StopGoCheck);
}
VEXO_REGISTER(C_TaxInspectorController, C_MyPersonListener) {
  b.Field("nextLevel", &C_TaxInspectorController::nextLevel)
      .Field("mc_Zatemnenie", &C_TaxInspectorController::mc_Zatemnenie)
      .Field("loc1", &C_TaxInspectorController::loc1)
      .Field("loc2", &C_TaxInspectorController::loc2)
      .Field("checkDevice", &C_TaxInspectorController::checkDevice)
      .Field("coinInDevice", &C_TaxInspectorController::coinInDevice)
      .Field("coinAlfa", &C_TaxInspectorController::coinAlfa)
      .Field("psMas", &C_TaxInspectorController::psMas)
      .Field("psSpeed", &C_TaxInspectorController::psSpeed)
      .Field("locChecker", &C_TaxInspectorController::locChecker)
      .Field("numberKnopka0", &C_TaxInspectorController::numberKnopka0)
      .Field("numberKnopka1", &C_TaxInspectorController::numberKnopka1)
      .Field("monets", &C_TaxInspectorController::monets)
      .Field("numberCassa0", &C_TaxInspectorController::numberCassa0)
      .Field("numberCassa1", &C_TaxInspectorController::numberCassa1)
      .Field("numberCassa2", &C_TaxInspectorController::numberCassa2)
      .Field("posChink", &C_TaxInspectorController::posChink)
      .Field("spriteNumbers", &C_TaxInspectorController::spriteNumbers)
      .Field("spriteNumbersTarget", &C_TaxInspectorController::spriteNumbersTarget)
      .Field("spriteCoins", &C_TaxInspectorController::spriteCoins)
      .Field("_coins", &C_TaxInspectorController::_coins)
      .Field("_check", &C_TaxInspectorController::_check)
      .Field("fingerDelay", &C_TaxInspectorController::fingerDelay)
      .Field("fingerDragDuration", &C_TaxInspectorController::fingerDragDuration)
      .Method("LoadNextLevel", &C_TaxInspectorController::LoadNextLevel)
      .Method("MemberCurrentLevel", &C_TaxInspectorController::MemberCurrentLevel);
}
