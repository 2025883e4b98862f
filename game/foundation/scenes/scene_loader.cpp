/*
 * Turns Scenes values into scene names for the framework's loader and turns the engine's scene
 * changes back into Scenes values for handlers. The engine event is hooked only while at least one
 * handler exists. The handler list and the last active scene's name are shared static state, which
 * the shutdown hook clears.
 */
#include "game/foundation/scenes/scene_loader.h"

#include "engine/core/scene.h"
#include "engine/runtime/startup.h"
#include "engine/scene/scene_manager.h"

namespace Vexo {
namespace {

engine::Event<Scenes, Scenes>& Handlers() {
  static engine::Event<Scenes, Scenes> handlers;
  return handlers;
}

// A single load unloads the old scene before the new one becomes active, so
// the engine reports no previous scene then; the last one seen stands in.
std::string& LastActive() {
  static std::string name;
  return name;
}

void OnActiveSceneChanged(engine::Scene* previous, engine::Scene* next) {
  // The old name must be read before the next line replaces it. Going from Clock to Lunch with no
  // previous scene reported, LastActive still says "Clock" here, so handlers get (Clock, Lunch).
  Scenes from = ParseScene(previous ? previous->name() : LastActive());
  LastActive() = next ? next->name() : std::string();
  if (Handlers().empty()) return;
  Scenes to = next ? ParseScene(next->name()) : Scenes::None;
  Handlers()(from, to);
}

// One shared delegate serves both Add and Remove, so the hook that is taken off equals the one put
// on.
const engine::Delegate<void(engine::Scene*, engine::Scene*)> kActiveChanged(&OnActiveSceneChanged);

}  // namespace

SceneLoader::Handler SceneLoader::SwitchToScene(Scenes target_scene, float fade_duration) {
  return SceneLoaderBase::SwitchToScene(SceneName(target_scene), fade_duration);
}

SceneLoader::Handler SceneLoader::SwitchToScene(Scenes target_scene, float fade_duration,
                                                engine::LoadSceneMode scene_load_mode) {
  return SceneLoaderBase::SwitchToScene(SceneName(target_scene), fade_duration, scene_load_mode);
}

SceneLoader::Handler SceneLoader::SwitchToScene(Scenes target_scene, SceneManagement::TransitionMethod transition_type,
                                                float fade_duration, engine::LoadSceneMode scene_load_mode) {
  return SceneLoaderBase::SwitchToScene(SceneName(target_scene), transition_type, fade_duration, scene_load_mode);
}

// A scene whose name is not in the Scenes list comes back as None.
Scenes SceneLoader::GetCurrentScene() { return ParseScene(GetCurrentSceneName()); }

SceneLoader::Handler SceneLoader::SimulateTransition(std::function<void()> on_screen_obscured, bool show_ads,
                                                     float override_duration) {
  // Stays empty without ads, so the base transition receives no ad step.
  std::function<void()> ads;
  if (show_ads) ads = [] { ADS::AdsManager::ShowInterstitial(); };
  return SceneLoaderBase::SimulateTransition(std::move(on_screen_obscured), std::move(ads), override_duration);
}

void SceneLoader::OverrideBannerSettings(std::optional<bool> visible, ADS::BannerPosition pos) {
  // The position is passed on even when visibility is left alone.
  ADS::AdsManager::SetBannerPosition(pos);
  if (!visible) return;
  if (*visible)
    ADS::AdsManager::ShowSmallBanner(pos);
  else
    ADS::AdsManager::HideSmallBanner();
}

void SceneLoader::AddOnSceneLoaded(OnSceneLoadedDelegate handler) {
  // Only the first handler hooks the engine event; later ones would make each change fire several
  // times. The current scene's name is stored now, so the first change reported has a known
  // starting scene.
  if (Handlers().empty()) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    LastActive() = active ? active->name() : std::string();
    engine::SceneManager::active_scene_changed().Add(kActiveChanged);
  }
  Handlers().Add(std::move(handler));
}

void SceneLoader::RemoveOnSceneLoaded(const OnSceneLoadedDelegate& handler) {
  // An unknown handler changes nothing; removing the last one also unhooks the engine event.
  if (!Handlers().Contains(handler)) return;
  Handlers().Remove(handler);
  if (Handlers().empty()) engine::SceneManager::active_scene_changed().Remove(kActiveChanged);
}

size_t SceneLoader::OnSceneLoadedCount() { return Handlers().size(); }

void SceneLoader::ResetGameLoader() {
  Handlers().Clear();
  LastActive().clear();
  engine::SceneManager::active_scene_changed().Remove(kActiveChanged);
}

VEXO_ON_SHUTDOWN(SceneLoader::ResetGameLoader);

}  // namespace Vexo
