/*
 * Switches the game between paused and running, and pauses and resumes tweens along with it.
 * Manual requests and platform notices both end in ApplyPauseState, which changes time and audio
 * and then raises the event. TweenInit listens to that event and remembers which tweens it
 * stopped.
 */
#include "framework/core/pause_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/runtime/startup.h"
#include "engine/tween/tween.h"
#include "framework/core/application_events.h"
#include "framework/core/awake_static.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/fullscreen_ad.h"
#include "framework/core/vexo_debug.h"

namespace Vexo {

using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

void PauseManager::ApplyPauseState(bool state) {
  // Repeated requests stop here, so listeners hear only real changes.
  if (pauseState == state) return;
  pauseState = state;
  // Resuming sets 1, not the scale that was in force before the pause.
  engine::Time::set_time_scale(state ? 0.0f : 1.0f);
  engine::AudioListener::set_pause(state);
  if (state) CoroutineHandler::Start(UpdateTimeScale());
  pauseEvent.Invoke(state);
}

engine::Routine PauseManager::UpdateTimeScale() {
  // The loop ends by itself once pauseState is false; nobody has to stop the routine.
  while (pauseState) {
    engine::Time::set_time_scale(0);
    co_yield nullptr;
  }
}

void PauseManager::SetPause(bool pause) {
  // The two flags are equal only when the lock must change: from allowed, SetPause(true) locks and
  // a second SetPause(true) finds false against true and leaves it alone.
  if (allowAppPause == pause) {
    allowAppPause = !pause;
    VexoDebugExtensions::Log(VexoDebug::SceneLoader, std::string("App pause ") + (pause ? "locked" : "unlocked"));
  }
  ApplyPauseState(pause);
}

void PauseManager::OnApplicationPause(bool paused) {
  if (!allowAppPause || FullscreenAd::visible()) return;
  VexoDebugExtensions::Log(VexoDebug::SceneLoader, std::string("App pause changed to ") + (paused ? "True" : "False") +
                                                       " (reported by the platform)");
  ApplyPauseState(paused);
}

void PauseManager::StaticAwake() {
  AwakeStatic::Done<PauseManager>();
  ApplicationEventAgent::OnPause() += &PauseManager::OnApplicationPause;
}

void PauseManager::Reset() {
  pauseEvent.Clear();
  // The flags are set directly, so no listener is called and the time scale and audio stay as they
  // are.
  pauseState = false;
  allowAppPause = true;
}

VEXO_STARTUP_AFTER_SCENE(PauseManager::StaticAwake);

namespace Initialize {

void TweenInit::InitDefault() {
  AwakeStatic::Done<TweenInit>();
  engine::TweenSettings settings;
  settings.safe_mode = true;
  engine::Tweens::Init(settings);
  PauseManager::OnPause() += &TweenInit::OnPause;
}

// A tween its own code paused before the pause stays paused after it.
void TweenInit::OnPause(bool paused) {
  if (paused) {
    auto now = engine::Tweens::PausePlaying();
    paused_by_us_.insert(paused_by_us_.end(), now.begin(), now.end());
    return;
  }
  auto resume = std::move(paused_by_us_);
  paused_by_us_.clear();
  for (auto& h : resume)
    if (h.IsActive()) h.Play();
}

void TweenInit::Reset() { paused_by_us_.clear(); }

VEXO_STARTUP_AFTER_SCENE(TweenInit::InitDefault);

}  // namespace Initialize

namespace {
void ResetPause() {
  PauseManager::Reset();
  Initialize::TweenInit::Reset();
}
}  // namespace
VEXO_ON_SHUTDOWN(ResetPause);

}  // namespace Vexo
