#pragma once
// The framework's rate-me scene offer: it redirects a transition to the
// dialogue's scene within the saved limits, and lets the transition go on to
// the scene the child was going to once the dialogue closes.
#include <string>

#include "framework/scene_management/scene_offer.h"

namespace Vexo::RateMePlugin {

class RataMeBaseOffer : public SceneManagement::SceneOfferBase {
 public:
  RataMeBaseOffer() { allowOnSameScene = true; }
  int priority() const override { return 50; }
  // Never asked off the devices.
  bool IsEmpty() override;
  bool CanBeShown(const std::string& current_scene) override;
  OfferReply OnShow(const std::string& current_scene) override;

  virtual bool ExtraConditions(const std::string&, const std::string&) { return true; }
  virtual void OnShowDialog(const std::string&, const std::string&) {}
  virtual bool IsCanBeShown(const std::string&) { return true; }

 private:
  void OnDialogueClosed(bool positive);
};

}  // namespace Vexo::RateMePlugin
