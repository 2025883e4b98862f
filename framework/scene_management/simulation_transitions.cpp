/*
 * Plays a fade to dark and back around a callback while the current scene stays loaded. Both
 * handlers fade in PrepareTransition, continue in ScreenGotObscured, and reach their Load routine
 * through ContinueLoad once ads or offers are out of the way. Load runs the shared Middle step,
 * completes the transition and only then calls screen_changed. The offers handler can take a
 * detour: it lays an offer's scene over the current one, fades back to show it, and waits for
 * CompleteOffer to darken the screen again and unload it.
 */
#include "framework/scene_management/simulation_transitions.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/core/application_events.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/fullscreen_ad.h"
#include "framework/core/service_hooks.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_debug.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/ui/canvas_constructor.h"
#include "framework/ui/service_fade.h"

namespace Vexo::SceneManagement {

using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
void Log(const std::string& m) { VexoDebugExtensions::Log(VexoDebug::SceneLoader, m); }
constexpr engine::Color kBlack{0, 0, 0, 1};

// Catches standard exceptions from the callback and logs them, so that they do not escape into the
// Load routine that calls it. An empty callback is allowed.
void CallScreenChanged(const std::function<void()>& screen_changed) {
  Log("Simulation call Screen Changed event");
  if (!screen_changed) return;
  try {
    screen_changed();
  } catch (const std::exception& e) {
    Utils::LogException(e, "On Screen Changed");
  }
}

// Loadables, then what is left of the animation time, then the activation hold.
engine::Routine Middle(std::shared_ptr<TransitionHandler> self, float start) {
  if (self->handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
    if (self->visible_loading_ui) ServiceFade::ShowLoadingUI();
    if (auto runner = SceneLoaderBase::LoadResourcesAction()) co_yield LoadResources::Run(runner);
  }
  // The time spent on loadables counts towards the animation: with a duration of 2 s and 0.5 s
  // already used, 1.5 s are waited; after 3 s there is no wait.
  float elapsed = engine::Time::realtime_since_startup() - start;
  if (self->animation_duration > elapsed) co_yield engine::WaitRealtime{self->animation_duration - elapsed};
  while (!self->allow_done_transition) co_yield nullptr;
}

}  // namespace

// ---- SimulationTransitionHandler ----

SimulationTransitionHandler::SimulationTransitionHandler(Action changed, Action ads, float override_duration)
    : TransitionHandler(SceneLoaderBase::transition_simulation, override_duration),
      show_ads(std::move(ads)),
      screen_changed(std::move(changed)) {
  visible_loading_ui = false;
  handle_loadables = true;
  fade_color = kBlack;
}

void SimulationTransitionHandler::PrepareTransition() {
  Log("Prepare simulation transition without change scene");
  // The fade callback holds only a weak pointer, so a handler released during the fade is not kept
  // alive and the callback then does nothing.
  std::weak_ptr<TransitionHandler> weak = weak_from_this();
  ServiceFade::FadeScreen(
      1, fade_in_duration,
      [weak] {
        if (auto self = std::static_pointer_cast<SimulationTransitionHandler>(weak.lock())) self->ScreenGotObscured();
      },
      kBlack);
}

void SimulationTransitionHandler::ScreenGotObscured() {
  ScreenObscured();
  // With no ad callback, or with an ad already on screen, nothing is requested here and the load
  // goes on at once.
  if (!show_ads || FullscreenAd::visible()) {
    ContinueLoad();
    return;
  }
  // Subscribed before show_ads, so an ad that closes during that call is still noticed. If both
  // that event and the check below ask to continue, ContinueLoad ignores the second request.
  WaitForAdsToClose();
  show_ads();
  if (!FullscreenAd::visible()) ContinueLoadAfterAdsOfferDone(false);  // refused, or over already
}

engine::Routine SimulationTransitionHandler::LoadAction() {
  return Load(std::static_pointer_cast<SimulationTransitionHandler>(shared_from_this()));
}

engine::Routine SimulationTransitionHandler::Load(std::shared_ptr<SimulationTransitionHandler> self) {
  const float start = engine::Time::realtime_since_startup();
  co_yield Middle(self, start);
  // Copied out first, then run after Complete, so the callback sees a transition already marked
  // completed and with its fade back requested.
  auto changed = self->screen_changed;
  self->Complete();
  CallScreenChanged(changed);
}

// ---- SimulationTransitionOffersHandler ----

SimulationTransitionOffersHandler::SimulationTransitionOffersHandler(std::string name, Action changed,
                                                                     float override_duration)
    : TransitionHandler(name, override_duration), screen_changed(std::move(changed)), transition_name(name) {
  // At this point target_scene equals transition_name. Load treats a later difference between the
  // two as the sign that an offer's scene was put on top.
  visible_loading_ui = false;
  handle_loadables = true;
  fade_color = kBlack;
}

void SimulationTransitionOffersHandler::PrepareTransition() {
  Log("Prepare simulation transition without change scene");
  std::weak_ptr<TransitionHandler> weak = weak_from_this();
  ServiceFade::FadeScreen(
      1, fade_in_duration,
      [weak] {
        if (auto self = std::static_pointer_cast<SimulationTransitionOffersHandler>(weak.lock()))
          self->ScreenGotObscured();
      },
      kBlack);
}

void SimulationTransitionOffersHandler::ScreenGotObscured() {
  ScreenObscured();
  // The pseudo name goes in as the current scene, so an offer derived from SceneOfferBase takes
  // part when its ScenesList holds that name. The target is the fixed simulation name, which
  // differs from it unless the caller chose the same.
  OfferReply reply = SceneLoaderBase::CheckAllOffers(transition_name, SceneLoaderBase::transition_simulation);
  switch (reply) {
    case OfferReply::Skipped:
      ContinueLoad();
      return;
    case OfferReply::ShowWithAds:
      WaitForAdsToClose();
      return;
    case OfferReply::ShownNoAds:
      break;
  }
  // From here target_scene is taken as the offer's scene. It is loaded additively, which keeps the
  // current scene in place underneath.
  if (visible_loading_ui) ServiceFade::ShowLoadingUI();
  Log("Load Offer scene: " + target_scene);
  auto op = engine::SceneManager::LoadSceneAsync(target_scene, engine::LoadSceneMode::Additive);
  // Nothing could be loaded, so the transition carries on as if no offer had answered.
  if (!op) {
    ContinueLoad();
    return;
  }
  // Kept in loadAction so that Stop can end this routine while the offer scene is still loading.
  loadAction = CoroutineHandler::Start(
      OfferScene(std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this()), op));
}

engine::Routine SimulationTransitionOffersHandler::OfferScene(std::shared_ptr<SimulationTransitionOffersHandler> self,
                                                              std::shared_ptr<engine::AsyncOperation> op) {
  // The whole animation time is waited even if the scene is loaded sooner; loading runs on
  // meanwhile.
  if (self->animation_duration > 0) co_yield engine::WaitRealtime{self->animation_duration};
  while (!op->is_done()) co_yield nullptr;
  if (engine::Scene* scene = engine::SceneManager::GetSceneByName(self->target_scene)) {
    // The current scene's listener stays the only one.
    for (engine::SceneObject* root : scene->root_objects())
      if (auto* listener = root->GetComponent<engine::AudioListener>()) {
        listener->set_enabled(false);
        break;
      }
    engine::SceneManager::SetActiveScene(scene);
  }
  ServiceFade::HideLoadingUI();
  // This routine is about to end, so its handle is dropped; ContinueLoad stores the handle of Load
  // here later.
  self->loadAction = {};
  // Shows the offer scene without calling Complete: the transition stays open until CompleteOffer
  // is called.
  ServiceFade::FadeScreen(0, self->fade_out_duration, nullptr, kBlack);
  CanvasConstructor::CreateEventSystemIfNotExist();
}

// Reached from SceneOfferExtension::CompleteOffer while this handler is the loader's current one.
// The screen goes dark before ContinueLoad, so the unloading of the offer scene is not seen.
void SimulationTransitionOffersHandler::CompleteOffer(ISceneOffer*) {
  Log("Complete offer");
  std::weak_ptr<TransitionHandler> weak = weak_from_this();
  ServiceFade::FadeScreen(
      1, fade_in_duration,
      [weak] {
        if (auto self = weak.lock()) self->ContinueLoad();
      },
      kBlack);
}

engine::Routine SimulationTransitionOffersHandler::LoadAction() {
  return Load(std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this()));
}

engine::Routine SimulationTransitionOffersHandler::Load(std::shared_ptr<SimulationTransitionOffersHandler> self) {
  const float start = engine::Time::realtime_since_startup();
  // True only after a redirect to an offer scene. That scene is unloaded in the dark, and a null
  // operation means there is nothing to wait for.
  if (self->target_scene != self->transition_name) {
    if (auto unload = engine::SceneManager::UnloadSceneAsync(self->target_scene))
      while (!unload->is_done()) co_yield nullptr;
    // Puts the pseudo name back, since the offer scene is no longer the target once its unload is
    // dealt with.
    self->target_scene = self->transition_name;
  }
  co_yield Middle(self, start);
  // The hook is optional. It gets the pseudo name, so the simulated change is logged like a screen
  // of its own.
  if (ServiceHooks::log_screen) ServiceHooks::log_screen(self->transition_name);
  auto changed = self->screen_changed;
  self->Complete();
  CallScreenChanged(changed);
}

// ---- entry points ----

std::shared_ptr<TransitionHandler> SceneLoaderBase::SimulateTransition(std::function<void()> on_screen_obscured,
                                                                       std::function<void()> show_ads,
                                                                       float override_duration) {
  // While another transition runs, the handler returned is that running one, not the one made
  // here, so callers must not assume their callbacks were taken.
  return ApplyTransition(std::make_shared<SimulationTransitionHandler>(std::move(on_screen_obscured),
                                                                       std::move(show_ads), override_duration));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SimulateTransition(const std::string& name,
                                                                       std::function<void()> on_screen_obscured,
                                                                       float override_duration) {
  return ApplyTransition(
      std::make_shared<SimulationTransitionOffersHandler>(name, std::move(on_screen_obscured), override_duration));
}

// ---- SwitchBackToScene ----

void SwitchBackToScene::OnEnable() {
  KeyListener::AddKey(engine::KeyCode::Escape, KeyListener::Handler::Bind<&SwitchBackToScene::ProcessKey>(this));
}

void SwitchBackToScene::OnDisable() {
  // Builds the same binding as OnEnable, which is what lets the event find and remove it.
  KeyListener::OnKeyPressed() -= KeyListener::Handler::Bind<&SwitchBackToScene::ProcessKey>(this);
}

void SwitchBackToScene::ProcessKey(engine::KeyCode key) {
  // Checks the key again because the handler sits on the shared key event, which passes the key
  // along.
  if (key == engine::KeyCode::Escape) Action();
}

// sceneName wins when both are set; with sceneName empty and target_scene "Menu", the switch goes
// to "Menu".
void SwitchBackToScene::Action() { SceneLoaderBase::SwitchToScene(sceneName.empty() ? target_scene : sceneName); }

VEXO_REGISTER(SwitchBackToScene, engine::Behaviour) {
  b.Field("sceneName", &SwitchBackToScene::sceneName)
      .Field("target_scene", &SwitchBackToScene::target_scene)
      .Method("Action", &SwitchBackToScene::Action);
}

}  // namespace Vexo::SceneManagement
