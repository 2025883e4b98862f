/*
 * Runs the round of children who walk in, shoot and leave. CharactersController sends a free child
 * to a free spot, and CharacterMovement walks it in and makes it tappable. A tap on CharController
 * throws the Ball and starts a delay, after which the child walks back. Its exit event frees child
 * and spot and brings in the next one, so the number of children out is kept up by this chain
 * alone.
 */
#include "game/constellations/slingshot_kids.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/runtime/startup.h"
#include "engine/tween/transform_tweens.h"
#include "framework/audio/audio_controller.h"
#include "framework/core/utils.h"
#include "game/constellations/star_movement.h"

VEXO_REGISTER(AstronomerNew::Ball, engine::Behaviour) {
  b.Field("_ballRigidbody", &AstronomerNew::Ball::_ballRigidbody).Field("_speed", &AstronomerNew::Ball::_speed);
}

VEXO_REGISTER(AstronomerNew::CharController, engine::Behaviour) {
  using C = AstronomerNew::CharController;
  b.Field("_hitZone", &C::_hitZone)
      .Field("_follower", &C::_follower)
      .Field("_ball", &C::_ball)
      .Field("dropDelay", &C::dropDelay);
}

VEXO_REGISTER(AstronomerNew::CharacterMovement, engine::Behaviour) {
  using M = AstronomerNew::CharacterMovement;
  b.Field("_startPos", &M::_startPos)
      .Field("_character", &M::_character)
      .Field("_charController", &M::_charController)
      .Field("_enterDistance", &M::_enterDistance)
      .Field("_walkTime", &M::_walkTime);
}

VEXO_REGISTER(AstronomerNew::CharactersController, engine::Behaviour) {
  using C = AstronomerNew::CharactersController;
  b.Field("_characters", &C::_characters)
      .Field("_caracterPositions", &C::_caracterPositions)
      .Field("startCount", &C::startCount);
}

namespace AstronomerNew {
namespace {
// These events are static and outlive any scene object, so their listeners are dropped at
// shutdown.
void ClearKidEvents() {
  Ball::OnHited().Clear();
  CharController::OnClick().Clear();
  CharacterMovement::OnCharacterIsExit().Clear();
  CharacterMovement::OnCharacterIsEntered().Clear();
}
VEXO_ON_SHUTDOWN(ClearKidEvents);
}  // namespace

engine::Event<StarMovement*>& Ball::OnHited() {
  static engine::Event<StarMovement*> e;
  return e;
}

void Ball::Awake() { collider_ = engine::Ref<engine::Collider2D>(scene_object()->GetComponent<engine::Collider2D>()); }

CharController* Ball::Character() const { return char_.get(); }

// Runs each time the ball is enabled and undoes a shot: the collider that a hit switched off comes
// back on, and the body stops and turns kinematic.
void Ball::ResetAll() {
  if (auto* c = collider_.get()) c->set_enabled(true);
  transform()->set_local_position({0, 0, 0});
  if (auto* body = _ballRigidbody.get()) {
    body->set_velocity({0, 0});
    body->set_is_kinematic(true);
    // Read after the local reset, so the body is put where the transform now is and not where the
    // last shot ended.
    const engine::Vector3 p = transform()->position();
    body->set_position({p.x, p.y});
  }
}

void Ball::Throw(CharController* child) {
  char_ = engine::Ref<CharController>(child);
  set_enabled(true);
  // Kept from before the shot, so StartPos still gives the launch point while the ball flies.
  start_ = transform()->position();
  if (auto* body = _ballRigidbody.get()) {
    body->set_position({start_.x, start_.y});
    // The body leaves kinematic mode and loses any old speed before the push, so each shot starts
    // from rest.
    body->set_is_kinematic(false);
    body->set_velocity({0, 0});
    // An impulse is divided by the mass: _speed 12 starts a body of mass 2 at 6 units per second.
    body->AddForce({0, _speed}, engine::ForceMode2D::Impulse);
  }
}

void Ball::OnTriggerEnter2D(engine::Collider2D* other) {
  auto* star = other ? other->scene_object()->GetComponent<StarMovement>() : nullptr;
  // A star already hit flies on unseen, so the ball passes it and can still hit another.
  if (!star || !star->visible()) return;
  star->Hit();
  other->set_enabled(false);
  // With its own collider off the ball can score no second star in this shot; ResetAll turns it on
  // again.
  if (auto* c = collider_.get()) c->set_enabled(false);
  OnHited()(star);
}

engine::Event<>& CharController::OnClick() {
  static engine::Event<> e;
  return e;
}

engine::Event<CharacterMovement*>& CharacterMovement::OnCharacterIsExit() {
  static engine::Event<CharacterMovement*> e;
  return e;
}

engine::Event<CharacterMovement*>& CharacterMovement::OnCharacterIsEntered() {
  static engine::Event<CharacterMovement*> e;
  return e;
}

void CharController::OnEnable() {
  // The tap switches the follower off, so each new appearance of the child has to switch it on
  // again to hold the ball.
  if (auto* f = _follower.get()) f->set_enabled(true);
}

void CharController::OnPointerUpAsButton() {
  auto* zone = _hitZone.get();
  // A disabled zone means this child has already shot, so further taps are ignored. Without a zone
  // there is no such guard.
  if (zone && !zone->enabled()) return;
  if (zone) zone->set_enabled(false);
  // The follower must let go before the throw, or it would keep pulling the ball back to the hand.
  if (auto* f = _follower.get()) f->set_enabled(false);
  if (auto* b = _ball.get()) b->Throw(this);
  Vexo::AudioController::PlaySound("02", Vexo::StreamGroup::FX, 1, false);
  on_start_throw_();
  // A routine of this child: it ends with the scene, so no late call outlives it.
  StartRoutine(DropLater());
  OnClick()();
}

void CharController::OnDestroy() {
  on_start_throw_.Clear();
  on_ball_dropped_.Clear();
}

engine::Routine CharController::DropLater() {
  // Waits in real time, so a changed time scale neither shortens nor stretches the pause.
  co_yield engine::WaitRealtime{dropDelay};
  on_ball_dropped_();
}

void CharacterMovement::OnEnable() {
  CharController* c = _charController.get();
  if (!c) return;
  // Added on enable and removed on disable. A child is deactivated between its turns, so it never
  // reacts twice to one shot.
  c->OnStartThrowAnimation().Add(engine::Delegate<void()>(this, [this] { DropBall(); }));
  c->OnBallWasDroped().Add(engine::Delegate<void()>(this, [this] { ExitMove(); }));
}

void CharacterMovement::OnDisable() {
  CharController* c = _charController.get();
  if (!c) return;
  c->OnStartThrowAnimation().Remove(engine::Delegate<void()>(this, nullptr));
  c->OnBallWasDroped().Remove(engine::Delegate<void()>(this, nullptr));
}

void CharacterMovement::Play(const char* animation) {
  if (auto* c = _character.get(); c && c->state()) c->state()->SetAnimation(0, animation, true);
}

// Places the child at the spot and walks it straight up: a spot at y -15 with _enterDistance 10
// ends at y -5. The spot itself is remembered, since CharOffer looks it up to free it.
void CharacterMovement::EnterMove(engine::Transform* spot) {
  if (!spot) return;
  transform()->set_position(spot->position());
  collider_ = engine::Ref<engine::Collider2D>(scene_object()->GetComponent<engine::Collider2D>());
  // Off during the walk, so the child can't be tapped through this collider before it arrives.
  if (auto* c = collider_.get()) c->set_enabled(false);
  point_ = engine::Ref<engine::Transform>(spot);
  Play("walk_backet");
  move_.Kill();
  move_ = engine::DOMoveY(transform(), spot->position().y + _enterDistance, _walkTime)
              .SetEase(engine::Ease::Linear)
              .OnComplete([this] {
                if (auto* c = collider_.get()) c->set_enabled(true);
                OnCharacterIsEntered()(this);
                Play("idel_slang");
              });
}

// Answers the start of the shot; the throw pose gives way to idling one real second later.
void CharacterMovement::DropBall() {
  Play("catch_throw");
  StartRoutine(IdleLater());
}

engine::Routine CharacterMovement::IdleLater() {
  // dropDelay should stay above this second: at 1.5 the idle runs for half a second before
  // ExitMove starts the walk, while a shorter delay would let idle_2 replace the walk.
  co_yield engine::WaitRealtime{1};
  Play("idle_2");
}

void CharacterMovement::ExitMove() {
  if (auto* c = collider_.get()) c->set_enabled(false);
  Play("walk");
  move_.Kill();
  // Without a start point the child tweens to where it stands, so the exit event still comes and
  // its spot is freed.
  const engine::Vector3 to = _startPos ? _startPos->position() : transform()->position();
  move_ = engine::DOMove(transform(), to, _walkTime).SetEase(engine::Ease::Linear).OnComplete([this] {
    OnCharacterIsExit()(this);
  });
}

void CharactersController::OnEnable() {
  CharacterMovement::OnCharacterIsExit().Add(
      engine::Delegate<void(CharacterMovement*)>(this, [this](CharacterMovement* c) { CharOffer(c); }));
}

void CharactersController::OnDisable() {
  CharacterMovement::OnCharacterIsExit().Remove(engine::Delegate<void(CharacterMovement*)>(this, nullptr));
}

void CharactersController::Start() {
  // Each start takes a child and a spot, so no more can start than the scene has.
  const int most = static_cast<int>(std::min(_characters.size(), _caracterPositions.size()));
  // With 5 children, 2 spots and startCount 3, most is 2: two children start and the warning is
  // logged.
  int n = std::clamp(startCount, 0, most);
  if (n != startCount)
    engine::Log::Warning("CharactersController on '" + scene_object()->name() + "': startCount " +
                         std::to_string(startCount) + " is not between 0 and its " + std::to_string(most) +
                         " children and spots; " + std::to_string(n) + " start");
  for (int i = 0; i < n; ++i) InitChars();
}

CharacterMovement* CharactersController::FreeChild() const {
  std::vector<CharacterMovement*> all;
  for (auto& c : _characters) all.push_back(c.get());
  if (all.empty()) return nullptr;
  CharacterMovement* c = Vexo::Utils::GetRandomElement(all, [this](CharacterMovement* m) {
    return m && std::find(active_chars_.begin(), active_chars_.end(), m) == active_chars_.end();
  });
  // The pick is checked once more, so a child already out is never returned, whatever the picker
  // gives when no entry passes. Null then means that nobody is free.
  return std::find(active_chars_.begin(), active_chars_.end(), c) == active_chars_.end() ? c : nullptr;
}

engine::Transform* CharactersController::FreeSpot() const {
  std::vector<engine::Transform*> all;
  for (auto& p : _caracterPositions) all.push_back(p.get());
  if (all.empty()) return nullptr;
  engine::Transform* s = Vexo::Utils::GetRandomElement(all, [this](engine::Transform* t) {
    return t && std::find(active_spots_.begin(), active_spots_.end(), t) == active_spots_.end();
  });
  // The same second check as in FreeChild, here against the taken spots.
  return std::find(active_spots_.begin(), active_spots_.end(), s) == active_spots_.end() ? s : nullptr;
}

void CharactersController::Send(CharacterMovement* child, engine::Transform* spot) {
  // With every child out or every spot taken nobody more walks in.
  if (!child || !spot) return;
  // Activated before EnterMove, so that OnEnable has the child listening to its CharController
  // before it sets off.
  child->scene_object()->SetActive(true);
  active_chars_.push_back(child);
  active_spots_.push_back(spot);
  child->EnterMove(spot);
}

void CharactersController::InitChars() {
  engine::Transform* spot = FreeSpot();
  Send(FreeChild(), spot);
}

// Differs from InitChars only in picking the child before the spot.
void CharactersController::InitNextChar() {
  CharacterMovement* child = FreeChild();
  Send(child, FreeSpot());
}

void CharactersController::CharOffer(CharacterMovement* child) {
  auto spot = std::find(active_spots_.begin(), active_spots_.end(), child->Point());
  if (spot != active_spots_.end()) active_spots_.erase(spot);
  // Has to happen before InitNextChar, which may pick this same child and activate it again; done
  // afterwards it would switch the newcomer off.
  child->scene_object()->SetActive(false);
  auto c = std::find(active_chars_.begin(), active_chars_.end(), child);
  if (c != active_chars_.end()) active_chars_.erase(c);
  // Child and spot are both off the active lists by now, so a replacement is found even if every
  // other child is out.
  InitNextChar();
}

}  // namespace AstronomerNew
