/*
 * Runs a paying step in which a tray of coins slides in, the player puts one on a placeholder, and
 * the tray slides away. MoveToFinalPositionAndEnable brings the tray in and sends the coins to
 * their slots, where each becomes live. A dragged or tapped coin is judged when it enters a
 * collider on the placeholder layer, by comparing its sprite with the needed one. A right coin
 * locks the tray and calls OnCallback_Pass; a wrong one returns and unlocks the coins. Hide takes
 * the tray back and resets the coins.
 */
#include "game/foundation/coins/coins.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/foundation/audio/shop_voice.h"

namespace {
engine::Routine MoveWorld(engine::Ref<engine::Transform> t, engine::Vector3 target, float speed) {
  // The reference is checked each frame, so the routine ends quietly if the object is destroyed.
  // The last step lands exactly on the target: at speed 20 and a 0.02 s frame the step is 0.4, so
  // a target 0.3 away is reached without overshoot.
  while (auto* tr = t.get()) {
    engine::Vector3 p = tr->position();
    engine::Vector3 d = target - p;
    float step = speed * engine::Time::delta_time();
    if (d.magnitude() <= step) {
      tr->set_position(target);
      co_return;
    }
    tr->set_position(p + d.normalized() * step);
    co_yield nullptr;
  }
}

void SetSpriteAlpha(engine::SpriteRenderer* r, float a) {
  if (r) r->color.a = a;
}
}  // namespace

// --- Coin

void Coin::Enabled(bool on) {
  if (auto* c = collider.get()) c->set_enabled(on);
  // finishing doubles as the input lock: while it is set, the pointer handlers return at once.
  finishing = !on;
}

void Coin::ResetSelf() {
  dragCounter = 0;
  transform()->set_local_position({0, 0, transform()->local_position().z});
  if (auto* r = spriteRenderer.get()) {
    r->color.a = 1;
    // Puts the coin 5 below the resting order until MoveAndSetEnable raises it; without a parent
    // that is 31997.
    r->sorting_order = (parent ? parent->defaultCoinSorting : 32002) - 5;
  }
}

engine::Routine Coin::FlyTo(engine::Vector3 world, float at_speed) {
  // The coin keeps its own z, so the flight changes only x and y.
  world.z = transform()->position().z;
  co_yield MoveWorld(engine::Ref<engine::Transform>(transform()), world, at_speed);
}

engine::Routine Coin::MoveAndSetEnable() {
  if (!positions.empty()) {
    auto& slot = positions[engine::Random::Range(0, static_cast<int>(positions.size()))];
    if (slot) co_yield FlyTo(slot->transform()->position(), speed);
  }
  if (auto* r = spriteRenderer.get(); r && parent) r->sorting_order = parent->defaultCoinSorting;
  // Recorded in local space after landing, so MoveBack finds the slot even if the tray has moved
  // meanwhile.
  originalPosition = transform()->local_position();
  Enabled(true);
}

engine::Routine Coin::MoveToPointAnd(engine::Vector3 point, bool right) {
  co_yield FlyTo(point, parent ? parent->coinSpeed : 20);
  if (right)
    Callback_Pass();
  else
    Callback_Wrong();
}

engine::Routine Coin::MoveBack() {
  engine::Ref<engine::Transform> t(transform());
  float s = parent ? parent->coinSpeed : 20;
  while (auto* tr = t.get()) {
    engine::Vector3 d = originalPosition - tr->local_position();
    float step = s * engine::Time::delta_time();
    if (d.magnitude() <= step) {
      tr->set_local_position(originalPosition);
      break;
    }
    tr->set_local_position(tr->local_position() + d.normalized() * step);
    co_yield nullptr;
  }
  if (auto* r = spriteRenderer.get(); r && parent) r->sorting_order = parent->defaultCoinSorting;
  if (HintResumesAfterReturn()) ResumeFinger();
  // Unlocks the coins where they are; SetCoinInteraction(true) would send them flying to slots
  // again.
  if (auto* p = parent.get()) p->CoinEnabler(true);
}

engine::Routine Coin::WaitAndMoveBack(float seconds) {
  // The whole tray is locked during the pause and the flight; MoveBack unlocks it at its end.
  if (auto* p = parent.get()) p->CoinEnabler(false);
  co_yield engine::WaitSeconds{seconds};
  co_yield MoveBack();
}

void Coin::Callback_Pass() {
  if (auto* p = parent.get()) {
    p->SetCoinInteraction(false);
    p->PlayCorrectSound();
  }
  OnCallback_Pass();
}

void Coin::Callback_Wrong() {
  StartRoutine(WaitAndMoveBack(0.5f));
  if (auto* p = parent.get()) p->PlayIncorrectSound();
}

void Coin::OnPointerDown() {
  if (finishing) return;
  pressed = true;
  if (auto* r = spriteRenderer.get(); r && parent) r->sorting_order = parent->draggedCoinSorting;
  dragCounter = 0;
  // Cuts a return flight short so that the coin can be caught on its way; originalPosition still
  // holds its slot.
  StopAllRoutines();
  StopFinger();
}

void Coin::OnPointerDrag() {
  if (finishing || !pressed) return;
  ++dragCounter;
  engine::Vector3 m = WorldMousePosition();
  transform()->set_position({m.x, m.y, transform()->position().z});
  StopFinger();
}

void Coin::OnPointerUp() {
  if (finishing || !pressed) return;
  ResumeFinger();
  CoinsParent* p = parent.get();
  // Counts drag events, not distance: with minCoinDragFrames at 5, four events make a tap and five
  // a drag.
  if (p && dragCounter < p->minCoinDragFrames) {
    // A tap: the coin goes to the placeholder by itself and is judged there.
    if (auto* target = p->FinalPositionSprite()) StartRoutine(FlyTo(target->transform()->position(), p->coinSpeed));
    return;
  }
  pressed = false;
  StopAllRoutines();
  StartRoutine(MoveBack());
}

void Coin::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !parent || other->scene_object()->layer() != parent->coinPlaceholderLayer) return;
  dragCounter = 0;
  pressed = false;
  // Judging happens on contact, not on release, and a coin without a sprite is wrong.
  bool right = Sprite() && Sprite() == NeededCoinSprite();
  // Ends a tap's flight, so that only MoveToPointAnd moves the coin from here on.
  StopAllRoutines();
  // Judged now: nothing more comes from this press.
  finishing = true;
  StartRoutine(MoveToPointAnd(other->transform()->position(), right));
}

// --- CoinsParent

void CoinsParent::Awake() {
  originalPosition = transform()->position();
  SetSpriteAlpha(finalPositionSprite.get(), 0);
}

void CoinsParent::Start() {
  for (auto& c : coins)
    if (c) c->ResetSelf();
  SetCoinInteraction(false);
}

void CoinsParent::SetCoinInteraction(bool enabled) {
  for (auto& c : coins) {
    if (!c) continue;
    // Enabling is not immediate: the coin makes its flight first and unlocks on arrival, while
    // disabling takes effect at once.
    if (enabled)
      c->StartRoutine(c->MoveAndSetEnable());
    else
      c->Enabled(false);
  }
}

void CoinsParent::CoinEnabler(bool enable) {
  for (auto& c : coins)
    if (c) c->Enabled(enable);
}

void CoinsParent::PlayCorrectSound() { Vexo::AudioController::PlaySound("04", Vexo::StreamGroup::FX, 1, false); }
void CoinsParent::PlayIncorrectSound() { Vexo::AudioController::PlaySound("bzzz4", Vexo::StreamGroup::FX, 1, false); }

// These routines may run on the scene master's runner: they hold the tray weakly.
engine::Routine CoinsParent::SayPayPlease(engine::Ref<engine::SceneObject> speaker, engine::Ref<Coin> coin) {
  engine::Ref<engine::Animator> who(speaker ? speaker->GetComponentInChildren<engine::Animator>() : nullptr);
  int a = coin ? coin->amountClipIndex : 0;
  int o = coin ? coin->otherAmountClipIndex : 0;
  // The keys are gathered before the first wait, so the tray is not touched afterwards. An index
  // outside its list drops that part: with three entries in _coins, amount 2 and other -1, only
  // _payPlease and _coins[2] are said.
  std::vector<std::string> keys = {_payPlease};
  if (a >= 0 && a < static_cast<int>(_coins.size())) keys.push_back(_coins[a]);
  if (o >= 0 && o < static_cast<int>(_otherCoins.size())) keys.push_back(_otherCoins[o]);
  for (auto& key : keys) co_yield shop::Say(who, key);
}

engine::Routine CoinsParent::MoveToFinalPositionAndEnable() {
  engine::Ref<CoinsParent> self(this);
  engine::Vector3 from = transform()->position();
  engine::Vector3 to = myFinalPosition ? myFinalPosition->transform()->position() : from;
  // A movementTime of 0 skips the loop, so nothing is divided by zero and the tray is placed
  // directly.
  for (float t = 0; t < movementTime; t += engine::Time::delta_time()) {
    transform()->set_position(from + (to - from) * std::clamp(t / movementTime, 0.0f, 1.0f));
    co_yield nullptr;
    // The tray may be gone after a wait, so this check comes before any member is read.
    if (!self) co_return;
  }
  transform()->set_position(to);
  SetCoinInteraction(true);
  for (float t = 0; t < finalPositionSpriteTime; t += engine::Time::delta_time()) {
    SetSpriteAlpha(finalPositionSprite.get(), std::clamp(t / finalPositionSpriteTime, 0.0f, 1.0f));
    co_yield nullptr;
    if (!self) co_return;
  }
  SetSpriteAlpha(finalPositionSprite.get(), 1);
}

engine::Routine CoinsParent::Hide(engine::Ref<engine::SpriteRenderer> paid) {
  engine::Ref<engine::Transform> paid_parent;
  if (auto* r = paid.get()) {
    paid_parent = engine::Ref<engine::Transform>(r->transform()->parent());
    // Detached with its world position kept, so the paid sprite fades where it lies instead of
    // sliding off with the tray.
    r->transform()->SetParent(nullptr, true);
  }
  engine::Ref<CoinsParent> self(this);
  engine::Vector3 from = transform()->position();
  for (float t = 0; t < movementTime; t += engine::Time::delta_time()) {
    float k = std::clamp(t / movementTime, 0.0f, 1.0f);
    SetSpriteAlpha(finalPositionSprite.get(), 1 - k);
    SetSpriteAlpha(paid.get(), 1 - k);
    transform()->set_position(from + (originalPosition - from) * k);
    co_yield nullptr;
    if (!self) co_return;
  }
  SetSpriteAlpha(finalPositionSprite.get(), 0);
  SetSpriteAlpha(paid.get(), 0);
  transform()->set_position(originalPosition);
  // Reattached before the reset, because ResetSelf places coins in local space; it also turns
  // their alpha back to 1.
  if (auto* r = paid.get(); r && paid_parent) r->transform()->SetParent(paid_parent.get(), true);
  for (auto& c : coins)
    if (c) c->ResetSelf();
}

VEXO_REGISTER(Coin, engine::Behaviour) {
  b.Field("amountClipIndex", &Coin::amountClipIndex)
      .Field("otherAmountClipIndex", &Coin::otherAmountClipIndex)
      .Field("positions", &Coin::positions)
      .Field("speed", &Coin::speed)
      .Field("parent", &Coin::parent)
      .Field("spriteRenderer", &Coin::spriteRenderer)
      .Field("collider", &Coin::collider);
}
VEXO_REGISTER(CoinsParent, engine::Behaviour) {
  b.Field("coins", &CoinsParent::coins)
      .Field("myFinalPosition", &CoinsParent::myFinalPosition)
      .Field("finalPositionSprite", &CoinsParent::finalPositionSprite)
      .Field("movementTime", &CoinsParent::movementTime)
      .Field("finalPositionSpriteTime", &CoinsParent::finalPositionSpriteTime)
      .Field("defaultCoinSorting", &CoinsParent::defaultCoinSorting)
      .Field("draggedCoinSorting", &CoinsParent::draggedCoinSorting)
      .Field("minCoinDragFrames", &CoinsParent::minCoinDragFrames)
      .Field("coinSpeed", &CoinsParent::coinSpeed)
      .Field("coinPlaceholderLayer", &CoinsParent::coinPlaceholderLayer)
      .Field("_payPlease", &CoinsParent::_payPlease)
      .Field("_coins", &CoinsParent::_coins)
      .Field("_otherCoins", &CoinsParent::_otherCoins);
}
