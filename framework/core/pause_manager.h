#pragma once
// The one global pause: time scale 0, the audio listener and running tweens
// paused, and an event. A pause made by hand locks out the operating system's
// pause notices until it is lifted; a full-screen ad suppresses both.
#include <vector>

#include "engine/routines/routine.h"
#include "engine/tween/tween.h"
#include "framework/core/safe_event.h"

namespace Vexo {

class PauseManager {
 public:
  static inline SafeEvent<bool> pauseEvent;
  static SafeEvent<bool>& OnPause() { return pauseEvent; }
  static bool IsPaused() { return pauseState; }
  static bool IsAppPauseAllowed() { return allowAppPause; }
  static void SetPause(bool pause);
  static void TogglePause() { SetPause(!pauseState); }
  static void StaticAwake();
  // The operating system's pause.
  static void OnApplicationPause(bool paused);
  static void Reset();

 private:
  static void ApplyPauseState(bool state);
  // Holds the time scale at 0 against any code that changes it while paused.
  static engine::Routine UpdateTimeScale();
  static inline bool pauseState = false;
  static inline bool allowAppPause = true;
};

namespace Initialize {
class TweenInit {
 public:
  static void InitDefault();
  static void OnPause(bool paused);
  static void Reset();

 private:
  // The tweens this pause stopped; only these play again on resume.
  static inline std::vector<engine::TweenHandle> paused_by_us_;
};
}  // namespace Initialize

}  // namespace Vexo
