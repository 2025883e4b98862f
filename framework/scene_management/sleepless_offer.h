#pragma once
// Keeps the screen awake on chosen scenes: asked on every scene change, it
// sets the sleep time-out for the target and never changes the flow.
#include <set>
#include <string>

#include "framework/scene_management/scene_offer.h"

namespace Vexo::SceneManagement {

class SleeplessSceneBaseOffer : public ISceneOffer {
 public:
  static constexpr int never_sleep = -1;
  static constexpr int sleep_seconds = 60;

  bool IsEmpty() override;
  bool IsValid() override;
  int priority() const override { return 80; }
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  std::string OfferScene() override { return {}; }
  virtual bool IsNeverSleepScreen() { return false; }
  virtual bool IsNotSleep(const std::string& target_scene) { return ScenesList().count(target_scene) > 0; }
  // The scenes on which the screen must never sleep.
  std::set<std::string> ScenesList() override = 0;

  static void SetNeverSleep(bool never_sleep_on);
  static void SetSleepTimeout(bool never_sleep_on) { SetNeverSleep(never_sleep_on); }
};

}  // namespace Vexo::SceneManagement
