#pragma once
// A chain of gesture primitives played one after the other on one pooled
// finger, repeated `loops` times (-1 and -2: for ever). Scenes wait their own
// idle delay before Play and call Hide or Stop when the child acts.
#include <memory>
#include <vector>

#include "engine/tween/tween.h"
#include "game/foundation/finger_tutorial/finger.h"
#include "game/foundation/finger_tutorial/tutorial_primitive_base.h"

namespace Vexo_Tutorials {

class FingerTutorial {
 public:
  using PrimitivePtr = std::shared_ptr<TutorialPrimitiveBase>;

  // Takes a finger from the pool; an empty chain throws std::out_of_range.
  explicit FingerTutorial(std::vector<PrimitivePtr> primitives);
  explicit FingerTutorial(PrimitivePtr primitive);
  // Ends like Stop: tweens killed, finger back in the pool, no callbacks.
  ~FingerTutorial();
  FingerTutorial(const FingerTutorial&) = delete;
  FingerTutorial& operator=(const FingerTutorial&) = delete;

  FingerTutorial& SetLoops(int n) {
    loops = n;
    return *this;
  }
  FingerTutorial& OnComplete(Callback callback);
  // Runs every frame while a primitive plays and while the finger is hidden.
  FingerTutorial& OnUpdate(Callback callback);
  FingerTutorial& OnStepComplete(Callback) { return *this; }
  Finger* GetFinger() const { return finger.get(); }
  bool IsPlaying() const { return isPlaying; }

  // From the first primitive; the finger's animation runs again.
  void Play();
  void Pause();
  void Hide();
  // Replays the active primitive; the finger's time scale stays as it is.
  void Show();
  // Completes the active primitive at once, which moves the chain on.
  void NextStep();
  // Releases the finger without running the completion callbacks.
  void Stop();

  std::vector<Callback> OnCompleteCallbacks;
  int loops = 1;
  engine::Ref<Finger> finger;
  TutorialPrimitiveBase* activePrimitive = nullptr;
  TutorialPrimitiveBase* firstPrimitive = nullptr;
  TutorialPrimitiveBase* lastPrimitive = nullptr;
  bool isPlaying = false;
  engine::TweenHandle hideFingerTween;
  Callback onUpdateCallback;
  std::vector<PrimitivePtr> primitiveList;

 private:
  void PlayAt(size_t index);
  // A finger given back at completion is taken again (or a fresh one) before replaying.
  void TakeFinger();
  void ReleaseFinger();
  void AddLoop();
  void CompleteTutorial();
  // Callbacks left in primitives that outlive the tutorial check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool owns_finger_ = false;
};

}  // namespace Vexo_Tutorials
