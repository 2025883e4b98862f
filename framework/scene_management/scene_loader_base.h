#pragma once
// The one way to change scenes: one transition at a time, behind a fade, with
// the scene offers and queued loadables in between.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/safe_event.h"
#include "framework/core/vexo_settings.h"
#include "framework/scene_management/loadable.h"
#include "framework/scene_management/scene_offer.h"
#include "framework/scene_management/transition_handler.h"

namespace Vexo::SceneManagement {

class SceneLoaderBase {
 public:
  static constexpr const char* zero_scene = "InitScene";
  static constexpr const char* none_scene = "None";
  static constexpr const char* transition_simulation = "Simulation-Scene";

  static void StaticAwake();
  // A negative fade duration means the settings' transition_duration.
  static std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, float fade_duration = -1);
  static std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, float fade_duration,
                                                          engine::LoadSceneMode scene_load_mode);
  static std::shared_ptr<TransitionHandler> SwitchToScene(
      const std::string& target_scene, TransitionMethod transition_type, float fade_duration = -1,
      engine::LoadSceneMode scene_load_mode = engine::LoadSceneMode::Single);
  static std::shared_ptr<TransitionHandler> SwitchViaEmpty(const std::string& target_scene);
  // A fade out and in without changing scene (defined with the simulated handlers).
  static std::shared_ptr<TransitionHandler> SimulateTransition(std::function<void()> on_screen_obscured,
                                                               std::function<void()> show_ads,
                                                               float override_duration = -1);
  // The same, offering the offers a pseudo scene change named `name`.
  static std::shared_ptr<TransitionHandler> SimulateTransition(const std::string& name,
                                                               std::function<void()> on_screen_obscured,
                                                               float override_duration = -1);
  // Accepts the handler when idle and valid; while busy, refuses it and returns the running one.
  static std::shared_ptr<TransitionHandler> ApplyTransition(std::shared_ptr<TransitionHandler> handler);
  static void SwithToFirstScene();
  static bool IsLoadingLevel();
  static std::shared_ptr<TransitionHandler> GetTransitionHandler();
  static void SetTargetScene(const std::string& scene);
  static std::string GetTargetSceneName();
  static std::string GetCurrentSceneName();
  static std::string GetStringCurrentScene() { return GetCurrentSceneName(); }
  static const std::string* GetSuspendedSceneName();
  static std::string GetPreviousSceneName();
  static bool IsSceneActive(const std::string& scene_name);
  static std::string first_scene();
  static float transition_duration();

  static SafeEvent<>& OnScreenObscured();
  static engine::Event<float>& OnLoadProgressChange();
  static void ScreenObscured();
  static void ChangeLoadProgress(float percent);
  static void CompleteTransition();

  // Loadables.
  static void AddLoadable(std::shared_ptr<ILoadable> loadable);
  static void RemoveLoadable(const std::shared_ptr<ILoadable>& loadable);
  static void RemoveLoadable(const std::string& identifier);
  template <class T>
  static std::shared_ptr<T> FindLoadable() {
    for (auto& l : loaddable_list())
      if (auto t = std::dynamic_pointer_cast<T>(l)) return t;
    return nullptr;
  }
  static bool IsResourcesAreWaiting();
  static std::shared_ptr<LoadResources> LoadResourcesAction();
  static std::vector<std::shared_ptr<ILoadable>>& loaddable_list();

  // Offers.
  static void AddOffer(std::shared_ptr<ISceneOffer> offer);
  static void RemoveOffer(const ISceneOffer* offer);
  template <class T>
  static void RemoveOffers() {
    auto& list = offers_list();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
      if (i < static_cast<int>(list.size()) && dynamic_cast<T*>(list[i].get())) RemoveOffer(list[i].get());
  }
  template <class T>
  static std::shared_ptr<T> FindOffer() {
    for (auto& o : offers_list())
      if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
    return nullptr;
  }
  static OfferReply CheckAllOffers(std::string current_scene, std::string target_scene);
  // Sorted by ascending priority; built with the marked offers on first use.
  static std::vector<std::shared_ptr<ISceneOffer>>& offers_list();

  static void Reset();

 private:
  static void RecordPrevious(const std::string& current_scene);
};

// Plays the settings' splash video before the first scene (none when its path is empty).
class SplashMovie {
 public:
  static void Play();
};

}  // namespace Vexo::SceneManagement
