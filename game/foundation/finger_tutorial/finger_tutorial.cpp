/*
 * Plays a list of gestures one after another with a single pooled finger. The constructor links
 * them by their completion callbacks: each step starts the next, and the last one decides in
 * AddLoop whether the chain begins again or ends. Playing and showing take a finger if none is
 * held, and stopping or completing gives it back. Hiding kills the gesture but keeps the finger
 * and the update callback.
 */
#include "game/foundation/finger_tutorial/finger_tutorial.h"

#include <stdexcept>

#include "game/foundation/finger_tutorial/finger_manager.h"
#include "game/foundation/finger_tutorial/finger_utils.h"

namespace Vexo_Tutorials {

FingerTutorial::FingerTutorial(PrimitivePtr primitive)
    : FingerTutorial(std::vector<PrimitivePtr>{std::move(primitive)}) {}

FingerTutorial::FingerTutorial(std::vector<PrimitivePtr> primitives) : primitiveList(std::move(primitives)) {
  // Only the first step is required; PlayAt ignores a null one further on.
  if (primitiveList.empty() || !primitiveList.front()) throw std::out_of_range("primitives");
  firstPrimitive = primitiveList.front().get();
  TakeFinger();

  // The callbacks live in shared primitives that may outlive this tutorial, so each checks this
  // token before it touches the object.
  std::weak_ptr<bool> alive = alive_;
  if (primitiveList.size() == 1) {
    // One primitive: its own loop count decides; the tutorial only stops after it.
    firstPrimitive->onCompleteCallbacks.push_back([this, alive] {
      // Ends in Stop, not CompleteTutorial, so OnCompleteCallbacks do not run on this path.
      if (!alive.expired()) Stop();
    });
    return;
  }
  // With three steps, 0 starts 1 and 1 starts 2; the last is linked to AddLoop below.
  for (size_t i = 0; i + 1 < primitiveList.size(); ++i)
    if (primitiveList[i])
      primitiveList[i]->onCompleteCallbacks.push_back([this, alive, i] {
        if (!alive.expired()) PlayAt(i + 1);
      });
  lastPrimitive = primitiveList.back().get();
  if (lastPrimitive)
    lastPrimitive->onCompleteCallbacks.push_back([this, alive] {
      if (!alive.expired()) AddLoop();
    });
}

FingerTutorial::~FingerTutorial() {
  // Expires the token first, so a callback set off by stopping finds the tutorial gone.
  alive_.reset();
  Stop();
}

FingerTutorial& FingerTutorial::OnComplete(Callback callback) {
  if (callback) OnCompleteCallbacks.push_back(std::move(callback));
  return *this;
}

FingerTutorial& FingerTutorial::OnUpdate(Callback callback) {
  if (!callback) return *this;
  for (auto& p : primitiveList)
    if (p) p->onUpdateCallbacks.push_back(callback);
  // The steps collect each callback given, but the hidden state runs only this latest one.
  onUpdateCallback = std::move(callback);
  return *this;
}

void FingerTutorial::PlayAt(size_t index) {
  if (index >= primitiveList.size() || !primitiveList[index]) return;
  activePrimitive = primitiveList[index].get();
  activePrimitive->Play();
}

void FingerTutorial::TakeFinger() {
  if (owns_finger_ && finger) return;
  // A finger released earlier is taken again if it is still free; otherwise the pool supplies
  // another.
  if (Finger* f = finger.get(); f && f->isAvaliable()) {
    f->Ocupy();
  } else {
    finger = engine::Ref<Finger>(FingerManager::GetAvaliableFinger());
  }
  owns_finger_ = static_cast<bool>(finger);
  for (auto& p : primitiveList)
    if (p) p->SetFinger(finger.get());
}

void FingerTutorial::ReleaseFinger() {
  // Ownership is checked because a finger already given back may be in another tutorial's hands.
  if (auto* f = finger.get(); f && owns_finger_) f->Release();
  owns_finger_ = false;
}

void FingerTutorial::Play() {
  TakeFinger();
  FingerUtils::KillAndClear(hideFingerTween);
  if (activePrimitive) activePrimitive->Kill();
  PlayAt(0);
  if (auto* f = finger.get()) f->Resume();
  isPlaying = true;
}

void FingerTutorial::Pause() {
  if (!isPlaying) return;
  FingerUtils::KillAndClear(hideFingerTween);
  if (activePrimitive) activePrimitive->Pause();
  if (auto* f = finger.get()) f->Pause();
  isPlaying = false;
}

void FingerTutorial::Hide() {
  if (auto* f = finger.get()) f->Hide();
  if (activePrimitive) activePrimitive->Kill();
  FingerUtils::KillAndClear(hideFingerTween);
  std::weak_ptr<bool> alive = alive_;
  // With the gesture killed nothing would call the update callback, so an endless tween that
  // changes nothing does it.
  hideFingerTween =
      engine::Tweens::Virtual(0, 1, FingerUtils::INFINITY_LENGTH, [](float) {}).SetLoops(-1).OnUpdate([this, alive] {
        if (!alive.expired() && onUpdateCallback) onUpdateCallback();
      });
  isPlaying = false;
}

void FingerTutorial::Show() {
  TakeFinger();
  FingerUtils::KillAndClear(hideFingerTween);
  if (auto* f = finger.get()) f->Show();
  // Starts the current gesture from its beginning, since Hide killed its tweens.
  if (activePrimitive) activePrimitive->Play();
  isPlaying = true;
}

void FingerTutorial::NextStep() {
  FingerUtils::KillAndClear(hideFingerTween);
  // Runs the step's completion callbacks, which start the next step or end the chain.
  if (activePrimitive) activePrimitive->Complete();
}

void FingerTutorial::Stop() {
  FingerUtils::KillAndClear(hideFingerTween);
  for (auto& p : primitiveList)
    if (p) p->Kill();
  ReleaseFinger();
  isPlaying = false;
}

void FingerTutorial::AddLoop() {
  // Loops of 3 count down to 2, 1 and 0, which gives three runs. A value of -1 becomes -2 after
  // the first run, and -2 repeats for ever without counting. Both 0 and 1 end after one run.
  if (loops == -2) {
    PlayAt(0);
    return;
  }
  --loops;
  if (loops == -2 || loops >= 1) {
    PlayAt(0);
    return;
  }
  if (activePrimitive) activePrimitive->Kill();
  CompleteTutorial();
}

void FingerTutorial::CompleteTutorial() {
  FingerUtils::KillAndClear(hideFingerTween);
  ReleaseFinger();
  // Works on a copy and clears isPlaying before the calls, so a callback may add others or call
  // Play again without its new state being overwritten.
  std::vector<Callback> callbacks = OnCompleteCallbacks;
  isPlaying = false;
  for (auto& cb : callbacks)
    if (cb) cb();
}

}  // namespace Vexo_Tutorials
