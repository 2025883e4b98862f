#pragma once
// Transitions that look like a scene change (fade to dark, loadables, offers,
// fade back) while the current scene stays loaded: for a full-screen ad, or
// an offer's own scene laid over the current one. And SwitchBackToScene, which
// switches to a configured scene on the back key.
#include <functional>
#include <memory>
#include <string>

#include "engine/input/key_code.h"
#include "framework/scene_management/transition_handler.h"

namespace Vexo::SceneManagement {

class SimulationTransitionHandler : public TransitionHandler {
 public:
  using Action = std::function<void()>;
  SimulationTransitionHandler(Action screen_changed, Action show_ads, float override_duration);
  const char* TypeName() const override { return "SimulationTransitionHandler"; }
  void PrepareTransition() override;
  engine::Routine LoadAction() override;

  Action show_ads;
  Action screen_changed;

 private:
  void ScreenGotObscured();
  static engine::Routine Load(std::shared_ptr<SimulationTransitionHandler> self);
};

class SimulationTransitionOffersHandler : public TransitionHandler {
 public:
  using Action = std::function<void()>;
  SimulationTransitionOffersHandler(std::string transition_name, Action screen_changed, float override_duration);
  const char* TypeName() const override { return "SimulationTransitionOffersHandler"; }
  void PrepareTransition() override;
  void CompleteOffer(ISceneOffer* offer) override;
  engine::Routine LoadAction() override;

  Action screen_changed;
  std::string transition_name;

 private:
  void ScreenGotObscured();
  static engine::Routine OfferScene(std::shared_ptr<SimulationTransitionOffersHandler> self,
                                    std::shared_ptr<engine::AsyncOperation> op);
  static engine::Routine Load(std::shared_ptr<SimulationTransitionOffersHandler> self);
};

class SwitchBackToScene : public engine::Behaviour {
 public:
  std::string sceneName;
  std::string target_scene;  // a scene of the game's list, by its name

  void OnEnable() override;
  void OnDisable() override;
  void ProcessKey(engine::KeyCode key);
  void Action();
};

}  // namespace Vexo::SceneManagement
