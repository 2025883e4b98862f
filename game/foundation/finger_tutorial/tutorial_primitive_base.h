#pragma once
// A gesture primitive: one step of the finger hint. It places the finger,
// picks the finger's animation and builds one tween that times the step,
// repeats it and reports through callback lists. Play() always rebuilds the
// step from its start.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/foundation/finger_tutorial/finger.h"

namespace Vexo_Tutorials {

using Callback = std::function<void()>;

class TutorialPrimitiveBase {
 public:
  TutorialPrimitiveBase() = default;
  TutorialPrimitiveBase(const TutorialPrimitiveBase&) = delete;
  TutorialPrimitiveBase& operator=(const TutorialPrimitiveBase&) = delete;
  // Kills the tween without callbacks: nothing runs for a dead primitive.
  virtual ~TutorialPrimitiveBase();

  std::vector<Callback> onStartCallbacks;
  std::vector<Callback> onCompleteCallbacks;
  std::vector<Callback> onStepCompleteCallbacks;
  std::vector<Callback> onPauseCallbacks;
  std::vector<Callback> onUpdateCallbacks;
  std::vector<Callback> onWaypointChangeCallbacks;
  int loops = 1;  // -1: for ever
  engine::LoopType loopType = engine::LoopType::Restart;
  float duration = 1;  // the path gestures and tap-and-hold only
  float delay = 0;
  engine::Ease ease = engine::Ease::Linear;
  bool speedBased = false;
  bool unscaledTime = false;
  engine::Ref<Finger> finger;

  virtual void Kill() = 0;
  virtual void Pause() = 0;
  // Finishes at once, running the completion callbacks.
  virtual void Complete() = 0;
  virtual void DefineAnimation() {}
  virtual void CreateTweens() {}
  virtual TutorialPrimitiveBase& SetEase(engine::Ease value) {
    ease = value;
    return *this;
  }

  // Shows the finger, chooses its animation and builds the tween.
  void Play();
  void SetFinger(Finger* f) { finger = engine::Ref<Finger>(f); }
  const engine::TweenHandle& tween_handle() const { return tween; }

 protected:
  // The tween parameters every member uses: options from the fields and the
  // callback lists wired to start, update, step end, way points and completion.
  engine::TweenParams Params();
  static void Run(const std::vector<Callback>& list);
  void PlaceFinger(engine::Vector3 position);
  engine::Transform* finger_transform() const;
  engine::TweenHandle MakeVirtual(float length);
  void KillTween();

  engine::TweenHandle tween;
};

// The fluent setters under each member's own type.
template <class Self>
class Primitive : public TutorialPrimitiveBase {
 public:
  Self& OnStart(Callback cb) { return Add(onStartCallbacks, std::move(cb)); }
  Self& OnComplete(Callback cb) { return Add(onCompleteCallbacks, std::move(cb)); }
  Self& OnPause(Callback cb) { return Add(onPauseCallbacks, std::move(cb)); }
  Self& OnStepComplete(Callback cb) { return Add(onStepCompleteCallbacks, std::move(cb)); }
  Self& OnUpdate(Callback cb) { return Add(onUpdateCallbacks, std::move(cb)); }
  Self& OnWayPointChange(Callback cb) { return Add(onWaypointChangeCallbacks, std::move(cb)); }
  Self& SetDelay(float seconds) {
    delay = seconds;
    return self();
  }
  Self& SetLoops(int cycles, engine::LoopType type = engine::LoopType::Restart) {
    loops = cycles;
    loopType = type;
    return self();
  }
  Self& SetSpeedBase() {
    speedBased = true;
    return self();
  }
  Self& SetUpdate(bool unscaled) {
    unscaledTime = unscaled;
    return self();
  }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
  Self& Add(std::vector<Callback>& list, Callback cb) {
    if (cb) list.push_back(std::move(cb));
    return self();
  }
};

// Gestures timed by one virtual tween of a measured animation length, at one
// place; the hand's looping animation does the visible work.
template <class Self>
class TimedGesture : public Primitive<Self> {
 public:
  engine::Vector3 position;

  void Kill() override { this->KillTween(); }
  void Complete() override {
    Kill();
    this->Run(this->onCompleteCallbacks);
  }
  // The hand freezes; the step still ends on time.
  void Pause() override {
    if (auto* f = this->finger.get()) f->Pause();
  }
  void CreateTweens() override {
    Kill();
    this->PlaceFinger(position);
    this->tween = this->MakeVirtual(Length());
  }
  Self& SetLoops(int cycles) { return Primitive<Self>::SetLoops(cycles, engine::LoopType::Restart); }

 protected:
  explicit TimedGesture(engine::Vector3 at) : position(at) {}
  virtual float Length() const = 0;
  // Follow: the finger moves to the parent's world position on every update.
  void Follow(engine::Transform* parent) {
    parent_ = engine::Ref<engine::Transform>(parent);
    engine::Ref<engine::Transform> p = parent_;
    this->onUpdateCallbacks.push_back([this, p] {
      engine::Transform* t = p.get();
      engine::Transform* f = this->finger_transform();
      if (t && f) f->set_position(t->position());
    });
  }
  // Re-parent: the finger's object becomes the parent's child now (or when it first plays).
  void Reparent(engine::Transform* parent) {
    parent_ = engine::Ref<engine::Transform>(parent);
    reparent_ = true;
    if (auto* f = this->finger_transform()) f->SetParent(parent, true);
  }
  void ApplyReparent() {
    if (!reparent_) return;
    engine::Transform* f = this->finger_transform();
    if (f && parent_ && f->parent() != parent_.get()) f->SetParent(parent_.get(), true);
  }
  engine::Ref<engine::Transform> parent_;
  bool reparent_ = false;
};

}  // namespace Vexo_Tutorials
