#pragma once
// The game-side scene switch: Scenes values over the framework's loader, the
// scene changes reported as Scenes values, and the small banner override.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/delegate.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/foundation/scenes/scenes.h"
#include "services/ads/ads_manager.h"

namespace Vexo {

using OnSceneLoadedDelegate = engine::Delegate<void(Scenes from, Scenes to)>;

class SceneLoader : public SceneManagement::SceneLoaderBase {
 public:
  using Handler = std::shared_ptr<SceneManagement::TransitionHandler>;

  static Handler SwitchToScene(Scenes target_scene, float fade_duration = -1);
  static Handler SwitchToScene(Scenes target_scene, float fade_duration, engine::LoadSceneMode scene_load_mode);
  static Handler SwitchToScene(Scenes target_scene, SceneManagement::TransitionMethod transition_type,
                               float fade_duration = -1,
                               engine::LoadSceneMode scene_load_mode = engine::LoadSceneMode::Single);
  static Scenes GetCurrentScene();
  // With show_ads the interstitial shows while the screen is dark.
  static Handler SimulateTransition(std::function<void()> on_screen_obscured, bool show_ads = true,
                                    float override_duration = -1);
  // Moves the small banner; shows or hides it only when `visible` has a value.
  static void OverrideBannerSettings(std::optional<bool> visible = std::nullopt,
                                     ADS::BannerPosition pos = ADS::BannerPosition::Undefined);

  // Called with (from, to) on every change of the active scene while handlers exist.
  static void AddOnSceneLoaded(OnSceneLoadedDelegate handler);
  static void RemoveOnSceneLoaded(const OnSceneLoadedDelegate& handler);
  static size_t OnSceneLoadedCount();
  static void ResetGameLoader();
};

}  // namespace Vexo
