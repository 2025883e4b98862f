#pragma once
// State behaviours that tell a character when it may walk: a walk state
// carrying DummyStateMovingCounter raises the character's movement counter
// while it is active (once the blend into it has finished) and lowers it on
// exit; DummyStateLadderCounter does the same for ladder states.
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/foundation/characters/dummy.h"

// Finds the component T on the animated object once, on the first entry.
template <class T>
class SealedAnimationStateMachine : public engine::StateMachineBehaviour {
 public:
  bool TriedInit() const { return triedInit_; }
  T* Behaviour() const { return behaviour_.get(); }
  void SetBehaviour(T* b) { behaviour_ = engine::Ref<T>(b); }

  bool ForceInit(engine::Component& component) {
    triedInit_ = true;
    behaviour_ = engine::Ref<T>(component.GetComponent<T>());
    return behaviour_.get() != nullptr;
  }

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) final {
    if (!triedInit_ && !ForceInit(animator))
      engine::Log::Warning(animator.scene_object()->name() + " (SealedAnimationStateMachine): Behaviour was not set");
    OnStateEntered(animator, info, layer);
  }

  virtual void OnStateEntered(engine::Animator&, const engine::AnimatorStateInfo&, int) {}

 private:
  bool triedInit_ = false;
  engine::Ref<T> behaviour_;
};

// Raises one of the character's counters once the state is fully entered, and
// lowers it on exit only if it raised it (a state left during its blend-in never did).
template <void (Dummy::*Raise)(), void (Dummy::*Lower)()>
class DummyStateCounter : public SealedAnimationStateMachine<Dummy> {
 public:
  bool increased = false;
  void OnStateEntered(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    TryRaise(animator);
  }
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    if (!increased) TryRaise(animator);
  }
  void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) override {
    Dummy* d = Behaviour();
    if (!d || !increased) return;
    (d->*Lower)();
    increased = false;
  }

 private:
  void TryRaise(engine::Animator& animator) {
    Dummy* d = Behaviour();
    if (!d || animator.IsInTransition(0)) return;
    (d->*Raise)();
    increased = true;
  }
};

class DummyStateMovingCounter
    : public DummyStateCounter<&Dummy::IncreaseMovementCounter, &Dummy::DecreaseMovementCounter> {};
class DummyStateLadderCounter
    : public DummyStateCounter<&Dummy::IncreaseLadderMovementCounter, &Dummy::DecreaseLadderMovementCounter> {};
