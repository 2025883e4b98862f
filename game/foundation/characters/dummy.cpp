/*
 * Drives a character by step routines that set animator parameters, wait, and move the transform
 * frame by frame. The public walks to a point or along a Way switch "Walk" on and off around
 * MoveWithoutSettingAnimation, which advances only while a shared movement counter is 0 or more.
 * Sitting and getting up raise that counter themselves and lower it at the end, so each raise
 * needs its matching decrease. Speech holds "Talk" on while a sound routine runs, then adds a
 * short pause.
 */
#include "game/foundation/characters/dummy.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "framework/audio/audio_controller.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/characters/way.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector2;
using engine::Vector3;
using engine::WaitSeconds;
using Vexo::AudioController;
using Vexo::StreamGroup;

VEXO_REGISTER(Dummy, SortingLayer) {
  b.Field("speed", &Dummy::speed)
      .Field("animator", &Dummy::animator)
      .Field("skeleton", &Dummy::skeleton)
      .Method("AnimationEvent_PickPlace", &Dummy::AnimationEvent_PickPlace)
      .Method("AnimationEvent_StartJumpMovement", &Dummy::AnimationEvent_StartJumpMovement);
}

void Dummy::Awake() {
  // Scenes may leave the references out when the pair sits on the same object.
  if (!animator.get()) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (!skeleton.get()) skeleton = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
}

void Dummy::SetAnimatorTransition(const std::string& name, bool value) {
  if (auto* a = animator.get()) a->SetBool(name, value);
}

bool Dummy::GetAnimatorTransition(const std::string& name) const {
  auto* a = animator.get();
  return a && a->GetBool(name);
}

void Dummy::SetAnimatorTrigger(const std::string& name) {
  if (auto* a = animator.get()) a->SetTrigger(name);
}

void Dummy::SetAnimatorState(const std::string& name) {
  if (auto* a = animator.get()) a->Play(name);
}

// Without an animator this is false, so WaitTillTransitionFinishes ends instead of hanging.
bool Dummy::IsInTransition() const {
  auto* a = animator.get();
  return a && a->IsInTransition(0);
}

Routine Dummy::WaitTillTransitionFinishes(bool waitOneExtraFrame) {
  // A parameter set just before this call starts its blend only when the animator next updates, so
  // an immediate check could come too early.
  if (waitOneExtraFrame) co_yield nullptr;
  while (IsInTransition()) co_yield nullptr;
}

Vector2 Dummy::Position() const {
  Vector3 p = transform()->position();
  return {p.x, p.y};
}

void Dummy::SetPosition(Vector2 p) {
  Vector3 cur = transform()->position();
  transform()->set_position({p.x, p.y, cur.z});
}

void Dummy::LookAt(Vector3 point) {
  bool left = point.x < transform()->position().x;
  transform()->set_local_euler_angles(left ? Vector3{0, 180, 0} : Vector3{0, 0, 0});
}

// The offset is scaled with the character and its sign follows the side: at scale 1, a point at x
// 5 to the right gives 3.7, and one at x -5 to the left gives -3.7.
Vector3 Dummy::GetPickupPosition(Vector3 point) const {
  Vector3 s = transform()->local_scale();
  Vector3 o{PICKUP_OFFSET.x * s.x, PICKUP_OFFSET.y * s.y, PICKUP_OFFSET.z * s.z};
  return point.x < transform()->position().x ? point - o : point + o;
}

std::string Dummy::CurrentSkin() const {
  auto* sk = skeleton.get();
  if (!sk || !sk->valid() || !sk->skeleton()->skin()) return {};
  return sk->skeleton()->skin()->name();
}

void Dummy::SetCurrentSkin(const std::string& skin) {
  auto* sk = skeleton.get();
  if (!sk || !sk->valid()) return;
  sk->skeleton()->SetSkin(skin);
  // Slots may keep attachments from the previous skin until reset; the zero-time update then
  // refreshes the pose without advancing the animation.
  sk->skeleton()->SetSlotsToSetupPose();
  sk->Update(0);
}

Routine Dummy::MoveWithoutSettingAnimation(Vector3 target, bool setRotation, float speedMult, bool ladder) {
  co_yield MoveWithoutSettingAnimation(
      target,
      [this](Vector3 p) {
        SetPosition({p.x, p.y});
      },
      setRotation, speedMult, ladder);
}

// Each frame the remaining x, y distance is measured afresh from Position(), so a custom setter
// must really bring the character to the target or the loop never ends. At speed 12, multiplier 1
// and a 0.02 s frame the step is 0.24: a target 1 away is approached by 0.24, one 0.2 away is
// reached exactly.
Routine Dummy::MoveWithoutSettingAnimation(Vector3 target, PositionSetter setter, bool setRotation, float speedMult,
                                           bool ladder) {
  std::shared_ptr<Reference<int>> counter = ladder ? canMoveLadderCounter_ : canMoveCounter_;
  while (counter->Value < 0) co_yield nullptr;
  if (setRotation) LookAt(target);
  Vector2 to{target.x, target.y};
  for (;;) {
    Vector2 at = Position();
    Vector2 d = to - at;
    if (d.sqr_magnitude() < 1e-10f) break;
    // The gate is read again each frame, so a walk whose counter drops below 0 pauses where it is
    // and resumes later.
    if (counter->Value >= 0) {
      float step = speed * speedMult * engine::Time::delta_time();
      float len = d.magnitude();
      Vector2 next = len <= step ? to : at + d * (step / len);
      setter({next.x, next.y, transform()->position().z});
    }
    co_yield nullptr;
  }
}

Routine Dummy::Move(Vector3 target, bool setRotation, float speedMult, bool ladder) {
  SetAnimatorTransition("Walk", true);
  co_yield MoveWithoutSettingAnimation(target, setRotation, speedMult, ladder);
  SetAnimatorTransition("Walk", false);
}

Routine Dummy::Move(Vector3 target, PositionSetter setter, bool setRotation, float speedMult, bool ladder) {
  SetAnimatorTransition("Walk", true);
  co_yield MoveWithoutSettingAnimation(target, std::move(setter), setRotation, speedMult, ladder);
  SetAnimatorTransition("Walk", false);
}

Routine Dummy::Move(engine::Ref<Way> way, bool inverse, bool setRotation, float speedMult, bool ladder) {
  SetAnimatorTransition("Walk", true);
  int n = way.get() ? way->Length() : 0;
  for (int k = 0; k < n; ++k) {
    // The way may be destroyed during the previous leg, so it is looked up again before each use.
    Way* w = way.get();
    if (!w) break;
    int i = inverse ? n - 1 - k : k;
    co_yield MoveWithoutSettingAnimation(w->GetWayPoint(i), setRotation, speedMult, ladder);
  }
  SetAnimatorTransition("Walk", false);
}

Routine Dummy::MoveOverTime(Vector3 target, float time, bool setRotation, bool setAnimation) {
  if (setRotation) LookAt(target);
  if (setAnimation) SetAnimatorTransition("Walk", true);
  // Keeps the current z, so only x and y travel; the movement counter is not consulted here.
  Vector3 to{target.x, target.y, transform()->position().z};
  co_yield Extensions::MoveOverTime(transform(), to, time);
  if (setAnimation) SetAnimatorTransition("Walk", false);
}

Routine Dummy::SitIn(engine::Ref<Sit> sit, Vector3 offset, bool mascot, bool raccoon) {
  // "Walk" stays on over the whole approach instead of dropping between points.
  SetAnimatorTransition("Walk", true);
  int n = sit.get() ? static_cast<int>(sit->OffsetPoints().size()) : 0;
  for (int i = 0; i < n; ++i) {
    Sit* s = sit.get();
    if (!s) break;
    co_yield MoveWithoutSettingAnimation(s->GetPointWithPosition(i), true, 1, false);
  }
  SetAnimatorTransition("Walk", false);
  Sit* s = sit.get();
  if (!s) co_return;
  Vector3 p = s->GetSitPointWithPosition();
  co_yield SitJump({p.x + offset.x, p.y + offset.y, p.z}, mascot, raccoon);
}

Routine Dummy::SitJump(Vector3 target, bool mascot, bool raccoon) {
  // Opens the gate by hand: from -1 at rest the counter becomes 0, so the Move below can run
  // without waiting for a walk state.
  IncreaseMovementCounter();
  SetAnimatorTransition(mascot || raccoon ? "Sit" : "SitCorn", true);
  co_yield WaitSeconds{0.35f};
  sitMovement = false;
  // This turn is the reverse of LookAt: a target to the right gives 180, so the character jumps
  // backwards, and Move gets setRotation false to keep it that way.
  bool behind = target.x > transform()->position().x;
  transform()->set_euler_angles(behind ? Vector3{0, 180, 0} : Vector3{0, 0, 0});
  engine::RoutineHandle jump = StartRoutine(Move(target, false, 0.5f, false));
  co_yield jump;
  isSitting_ = true;
  DecreaseMovementCounter();
}

Routine Dummy::GetUp(engine::Ref<Sit> sit) {
  SetAnimatorTransition("Sit", false);
  SetAnimatorTransition("SitCorn", false);
  isSitting_ = false;
  IncreaseMovementCounter();
  int n = sit.get() ? static_cast<int>(sit->OffsetPoints().size()) : 0;
  // Leaves by the approach points in reverse: with three, the order is 2, 1, 0.
  for (int i = n - 1; i >= 0; --i) {
    Sit* s = sit.get();
    if (!s) break;
    co_yield Move(s->GetPointWithPosition(i), true, 1, false);
  }
  DecreaseMovementCounter();
}

Routine Dummy::Say(std::string key) {
  SetAnimatorTransition("Talk", true);
  co_yield static_cast<std::shared_ptr<engine::StepEnumerator>>(
      AudioController::PlaySound(key, StreamGroup::VOICE, 1, false));
  SetAnimatorTransition("Talk", false);
  co_yield WaitSeconds{0.2f};
}

Routine Dummy::Say(Routine sound) {
  SetAnimatorTransition("Talk", true);
  co_yield std::move(sound);
  SetAnimatorTransition("Talk", false);
  co_yield WaitSeconds{0.2f};
}

Routine Dummy::Say(engine::Ref<engine::AudioClip> clip) {
  C_Audio* voice = C_Audio::Instance();
  // Without a voice player the routine ends here and "Talk" is never set.
  if (!voice) {
    engine::Log::Warning(scene_object()->name() + ": no voice player for the line");
    co_return;
  }
  engine::RoutineHandle h = StartRoutine(Say(voice->PlayClip(clip.get(), true)));
  co_yield h;
}

Routine Dummy::SayNewAnim(std::string key1, std::string key2, std::string parameter) {
  SetAnimatorTransition(parameter, true);
  co_yield static_cast<std::shared_ptr<engine::StepEnumerator>>(
      AudioController::PlaySound(key1, StreamGroup::VOICE, 1, false));
  co_yield static_cast<std::shared_ptr<engine::StepEnumerator>>(
      AudioController::PlaySound(key2, StreamGroup::VOICE, 1, false));
  SetAnimatorTransition(parameter, false);
  co_yield WaitSeconds{0.2f};
}

Routine Dummy::WaitTillEndOfClip() {
  for (;;) {
    // Looked up each frame, so the wait also ends if the player or its source goes away.
    C_Audio* voice = C_Audio::Instance();
    engine::AudioSource* source = voice ? voice->ma_Audio.get() : nullptr;
    if (!source || !source->is_playing()) break;
    co_yield nullptr;
  }
}

void Dummy::AnimationEvent_PickPlace() {
  // Moved out and cleared before the call, so an action runs once per assignment and may itself
  // set the next one.
  auto action = std::move(PickPlaceAction);
  PickPlaceAction = nullptr;
  if (action) action();
}
