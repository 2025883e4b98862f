/*
 * Turns a list of world positions into finger movement. Both gestures put the finger on the first
 * point, kill what ran before and start a path tween through the points that follow. A Drag is
 * that one tween, while a DragNDrop sets it between a press timer and a release timer in one
 * looping sequence. Tween events run the callback lists, and the completion list is what moves a
 * chain of gestures on.
 */
#include "game/foundation/finger_tutorial/drag.h"

#include "engine/tween/transform_tweens.h"
#include "game/foundation/finger_tutorial/finger_utils.h"

using Vexo_Tutorials::FingerUtils;

namespace {

constexpr int kPathResolution = 10;

std::vector<engine::Vector3> Positions(const std::vector<engine::Transform*>& points) {
  std::vector<engine::Vector3> out;
  // Positions are read once, here, so a transform that moves later does not change the path. Null
  // entries are left out, which can make the result shorter than the input.
  for (auto* t : points)
    if (t) out.push_back(t->position());
  return out;
}

// The path tween starts from where the finger is, which is the first point.
std::vector<engine::Vector3> AfterFirst(const std::vector<engine::Vector3>& points) {
  // Points A, B, C give the path B, C. A single point is kept, so the tween still has a target,
  // namely the place where the finger already is.
  if (points.size() < 2) return points;
  return {points.begin() + 1, points.end()};
}

}  // namespace

Drag::Drag(std::vector<engine::Vector3> points, float seconds, engine::PathType path_type, engine::PathMode path_mode)
    : dragPositions(std::move(points)), type(path_type), mode(path_mode) {
  // Assigned in the body because duration is inherited and cannot be named in this initialiser
  // list.
  duration = seconds;
}
Drag::Drag(engine::Vector3 from, engine::Vector3 to, float seconds, engine::PathType path_type,
           engine::PathMode path_mode)
    : Drag(std::vector<engine::Vector3>{from, to}, seconds, path_type, path_mode) {}
Drag::Drag(const std::vector<engine::Transform*>& points, float seconds, engine::PathType path_type,
           engine::PathMode path_mode)
    : Drag(Positions(points), seconds, path_type, path_mode) {}
Drag::Drag(engine::Transform* from, engine::Transform* to, float seconds, engine::PathType path_type,
           engine::PathMode path_mode)
    : Drag(std::vector<engine::Transform*>{from, to}, seconds, path_type, path_mode) {}

Drag& Drag::SetParent(engine::Transform* t) {
  // Stored as well as applied: a finger handed over later is put under this parent by
  // CreateTweens.
  parent_ = engine::Ref<engine::Transform>(t);
  if (auto* f = finger_transform()) f->SetParent(t, true);
  return *this;
}

void Drag::DefineAnimation() {
  if (auto* f = finger.get()) f->SetAnimation("Tap_Down_Idle", "", true);
}

void Drag::CreateTweens() {
  if (dragPositions.empty()) return;
  if (auto* f = finger_transform(); f && parent_ && f->parent() != parent_.get()) f->SetParent(parent_.get(), true);
  PlaceFinger(dragPositions.front());
  Kill();
  if (engine::Transform* t = finger_transform())
    tween = engine::DOPath(t, AfterFirst(dragPositions), duration, type, mode, kPathResolution).SetAs(Params());
}

void Drag::Pause() {
  if (auto* f = finger.get()) f->Pause();
}

void Drag::Complete() {
  // The tween goes first because a callback may start the next gesture on the same finger.
  Kill();
  Run(onCompleteCallbacks);
}

DragNDrop::DragNDrop(std::vector<engine::Vector3> points, float seconds, engine::PathType path_type,
                     engine::PathMode path_mode)
    : wayPoints(std::move(points)), type(path_type), mode(path_mode) {
  duration = seconds;
  AddPressOnEachRepetition();
}
DragNDrop::DragNDrop(const std::vector<engine::Transform*>& points, float seconds, engine::PathType path_type,
                     engine::PathMode path_mode)
    : DragNDrop(Positions(points), seconds, path_type, path_mode) {}
DragNDrop::DragNDrop(engine::Transform* from, engine::Transform* to, float seconds, engine::PathType path_type,
                     engine::PathMode path_mode)
    : DragNDrop(std::vector<engine::Transform*>{from, to}, seconds, path_type, path_mode) {}
DragNDrop::DragNDrop(engine::Vector3 from, engine::Vector3 to, float seconds)
    : DragNDrop(std::vector<engine::Vector3>{from, to}, seconds, engine::PathType::CatmullRom,
                engine::PathMode::Full3D) {}

// The sequence's callbacks capture this object, so they must not outlive it.
DragNDrop::~DragNDrop() { Kill(); }

void DragNDrop::AddPressOnEachRepetition() {
  // DefineAnimation sets the press for the first cycle; this repeats it whenever a cycle ends.
  onStepCompleteCallbacks.push_back([this] {
    if (auto* f = finger.get()) f->SetAnimation("Tap_Down", "Tap_Down_Idle", false);
  });
}

void DragNDrop::DefineAnimation() {
  if (auto* f = finger.get()) f->SetAnimation("Tap_Down", "Tap_Down_Idle", false);
}

void DragNDrop::CreateTweens() {
  if (wayPoints.empty()) return;
  PlaceFinger(wayPoints.front());
  Kill();
  engine::Transform* t = finger_transform();
  if (!t) return;
  engine::Object* target = finger.get();

  // Animates no value: it only holds the path back until the press animation has had its time.
  engine::TweenHandle press = engine::Tweens::Virtual(0, 1, FingerUtils::TAP_DOWN_ANIM_LENGTH, [](float) {});
  press.SetTarget(target).SetEase(ease).OnStart([this] { Run(onStartCallbacks); }).OnUpdate([this] {
    Run(onUpdateCallbacks);
  });

  engine::TweenHandle path = engine::DOPath(t, AfterFirst(wayPoints), duration, type, mode, kPathResolution);
  path.SetEase(ease)
      .SetSpeedBased(speedBased)
      .SetUpdate(unscaledTime)
      .OnStart([this] { Run(onStartCallbacks); })
      .OnPause([this] { Run(onPauseCallbacks); })
      .OnUpdate([this] { Run(onUpdateCallbacks); })
      .OnWaypointChange([this](int) { Run(onWaypointChangeCallbacks); })
      .OnComplete([this] {
        // The lift starts when the path ends, and the release timer below gives it time to be
        // seen.
        if (auto* f = finger.get()) f->SetAnimation("Tap_Up", "Idle", false);
      });

  engine::TweenHandle release = engine::Tweens::Virtual(0, 1, FingerUtils::TAP_UP_ANIM_LENGTH, [](float) {});
  release.SetTarget(target).OnUpdate([this] { Run(onUpdateCallbacks); });

  drag = engine::Tweens::NewSequence();
  // With a duration of 2 and speedBased off, one cycle lasts 2 seconds plus the press and release
  // lengths. Loops and completion are set on the sequence, not on the path, so each repetition
  // presses again and the chain waits for the last release.
  drag.Append(press).Append(path).Append(release);
  drag.SetTarget(target)
      .SetUpdate(unscaledTime)
      .SetLoops(loops, loopType)
      .OnStepComplete([this] { Run(onStepCompleteCallbacks); })
      .OnComplete([this] { Run(onCompleteCallbacks); });
  tween = drag;
}

void DragNDrop::Kill() {
  if (drag.IsActive()) drag.Kill(false);
  // Both handles name the same sequence, so they are emptied together.
  drag = engine::Sequence();
  tween = engine::TweenHandle();
}

void DragNDrop::Pause() {
  if (drag.IsActive()) drag.Pause();
  if (auto* f = finger.get()) f->Pause();
}

void DragNDrop::Complete() {
  Kill();
  Run(onCompleteCallbacks);
}
