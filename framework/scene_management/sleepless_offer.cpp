/*
 * Switches the screen's sleep time-out between never and 60 seconds, for the target of a scene
 * change or as a side effect of the validity checks.
 */
#include "framework/scene_management/sleepless_offer.h"

#include "engine/core/application.h"

namespace Vexo::SceneManagement {

void SleeplessSceneBaseOffer::SetNeverSleep(bool never) {
  engine::Screen::set_sleep_timeout(never ? never_sleep : sleep_seconds);
}

bool SleeplessSceneBaseOffer::IsEmpty() {
  if (IsNeverSleepScreen()) {
    // The screen never sleeps at all; no need to ask on every change.
    SetNeverSleep(true);
    return true;
  }
  return ScenesList().empty();
}

bool SleeplessSceneBaseOffer::IsValid() {
  if (!ScenesList().empty()) return true;
  // Without scenes the offer is of no use, so the normal time-out is restored before it is
  // reported invalid.
  SetNeverSleep(false);
  return false;
}

OfferReply SleeplessSceneBaseOffer::TryShow(const std::string& current_scene, const std::string& target_scene) {
  // Reloading the same scene leaves the time-out as it is.
  if (target_scene != current_scene) SetNeverSleep(IsNotSleep(target_scene));
  return OfferReply::Skipped;
}

}  // namespace Vexo::SceneManagement
