/*
 * Drives a scene change from a dark fade to the fade back, as a state machine shared by the
 * concrete handlers. IsValid accepts the handler and schedules PrepareTransition for the next
 * frame; after the fade the offers are asked, and ContinueLoad starts the handler's LoadAction
 * once. Complete is the single end, whether reached from a finished load, Stop or FailLoad. The
 * flags load_started and completed guard against repeated calls, and deferred callbacks hold weak
 * pointers so that they do not prolong the handler's life.
 */
#include "framework/scene_management/transition_handler.h"

#include <algorithm>
#include <cctype>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/fullscreen_ad.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/ui/canvas_constructor.h"
#include "framework/ui/service_fade.h"
#include "framework/ui/service_panels.h"

namespace Vexo::SceneManagement {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
void Log(const std::string& m) { VexoDebugExtensions::Log(VexoDebug::SceneLoader, m); }
// Only a negative value means the settings' duration; 0 is kept and gives a fade without length.
float OrSettings(float d) { return d < 0 ? VexoSettings::settings().transition_duration : d; }
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for negative char values, which non-ASCII
           // bytes can be.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

TransitionHandler::TransitionHandler(std::string scene, float duration)
    : fade_out_duration(OrSettings(duration)), fade_in_duration(OrSettings(duration)), target_scene(std::move(scene)) {}

TransitionHandler* TransitionHandler::VisibleLoading(bool v) {
  visible_loading_ui = v;
  return this;
}
TransitionHandler* TransitionHandler::FadeColor(engine::Color c) {
  fade_color = c;
  return this;
}
TransitionHandler* TransitionHandler::HandleILoadable(bool h) {
  handle_loadables = h;
  return this;
}
TransitionHandler* TransitionHandler::FadeInDuration(float d) {
  fade_in_duration = OrSettings(d);
  return this;
}
TransitionHandler* TransitionHandler::FadeOutDuration(float d) {
  fade_out_duration = OrSettings(d);
  return this;
}
TransitionHandler* TransitionHandler::AnimationDuration(float d) {
  animation_duration = d;
  return this;
}

TransitionHandler* TransitionHandler::AllowScreenObscuredEvent(bool allow) {
  Log("Set Wait of allowance to complete transition");
  allow_screen_obscured_event = allow;
  return this;
}

// Stores the flag only. The overrides in the handlers below also pass it to a load already under
// way.
TransitionHandler* TransitionHandler::AllowSceneActivation(bool allow) {
  Log(std::string("Allow scene activation state changed to ") + (allow ? "True" : "False"));
  allow_done_transition = allow;
  return this;
}

void TransitionHandler::SetOperationActivation(bool allow) {
  // There is no operation until BeginTargetLoad, which copies the stored flag itself, so an
  // earlier call loses nothing.
  if (operation) operation->allow_scene_activation = allow;
}

// Not a pure check: success also schedules the start of the transition, so call it only to launch
// the handler.
bool TransitionHandler::IsValid() {
  if (target_scene.empty() || target_scene == SceneLoaderBase::none_scene) {
    VexoDebugExtensions::Error(VexoDebug::SceneLoader, "Switch to Null scene is impossible!");
    return false;
  }
  if (load_started || completed) {
    VexoDebugExtensions::Error(VexoDebug::SceneLoader,
                               "The current transition is considered completed and cannot be reused.");
    return false;
  }
  loadState = loadStateWaitOfPrepare;
  std::weak_ptr<TransitionHandler> weak = weak_from_this();
  // Waiting a frame leaves room for the chained setters: a FadeInDuration or FadeColor call made
  // on the handler right after the switch still takes effect.
  NextFrameCall::Add(NextFrameCall::Action(this, [weak] {
    if (auto self = weak.lock()) self->NextFrameInit();
  }));
  return true;
}

void TransitionHandler::NextFrameInit() {
  // If IsValid was called twice before the frame passed, the second call finds loadStatePrepare
  // here and is dropped.
  if (loadState != loadStateWaitOfPrepare || completed) {
    Log("The call init the scene transition, was ignored since init already started.");
    return;
  }
  loadState = loadStatePrepare;
  PrepareTransition();
}

void TransitionHandler::ScreenObscured() {
  if (allow_screen_obscured_event) SceneLoaderBase::ScreenObscured();
}

OfferReply TransitionHandler::CheckAllOffers(const std::string& current_scene) {
  // An offer may redirect the target during this call. Any reply but ShowWithAds leads straight to
  // ContinueLoad, which then loads whatever target_scene has become.
  OfferReply reply = SceneLoaderBase::CheckAllOffers(current_scene, target_scene);
  if (reply == OfferReply::ShowWithAds) {
    WaitForAdsToClose();
    // The ad may have ended before this subscription.
    if (!FullscreenAd::visible()) ContinueLoadAfterAdsOfferDone(false);
  } else {
    ContinueLoad();
  }
  return reply;
}

void TransitionHandler::ContinueLoadAfterAdsOfferDone(bool ads_visible) {
  // The event also fires when an ad appears; only its disappearance lets the load go on.
  if (ads_visible) return;
  StopWaitingForAds();
  Log("Continue transition after all offers done");
  ContinueLoad();
}

void TransitionHandler::WaitForAdsToClose() {
  // Clears an earlier wait first, so there is at most one subscription and one timer per handler.
  StopWaitingForAds();
  std::weak_ptr<TransitionHandler> weak = weak_from_this();
  FullscreenAd::OnVisibilityChanged() += engine::Delegate<void(bool)>(this, [weak](bool v) {
    if (auto self = weak.lock()) self->ContinueLoadAfterAdsOfferDone(v);
  });
  waiting_for_ads_ = true;
  // Fallback for an ad whose closing is never reported: after ads_wait_limit the transition goes
  // on by itself. The flag is checked again in case the wait ended in the meantime.
  ads_wait_limit_call_ = DelayedCallHandler::DelayedCall(
      [weak] {
        auto self = weak.lock();
        if (!self || !self->waiting_for_ads_) return;
        Utility::VexoDebugExtensions::Warning(Utility::VexoDebug::SceneLoader,
                                              "The full-screen ad did not close in time: transition goes on");
        self->ContinueLoadAfterAdsOfferDone(false);
      },
      ads_wait_limit, true);
}

void TransitionHandler::StopWaitingForAds() {
  if (!waiting_for_ads_) return;
  waiting_for_ads_ = false;
  if (ads_wait_limit_call_) DelayedCallHandler::StopDelayedCall(ads_wait_limit_call_);
  ads_wait_limit_call_ = {};
  // The lambda given here is not the one subscribed, so the removal depends on delegates being
  // matched by their owner, this.
  FullscreenAd::OnVisibilityChanged() -= engine::Delegate<void(bool)>(this, [](bool) {});
}

// A handler may be dropped while it waits for an ad. Shared pointers to it can no longer be made
// here, and StopWaitingForAds needs none.
TransitionHandler::~TransitionHandler() { StopWaitingForAds(); }

void TransitionHandler::ContinueLoad() {
  // Offers, the ad event, its time limit and a finished fade can each ask to continue; the first
  // one wins. After Stop, completed keeps a late request from starting a load.
  if (load_started || completed) {
    Log("The call to continue loading the scene, after processing the Scene Offers, was ignored since the load already "
        "started.");
    return;
  }
  Log("Start coroutine of Load scene resources");
  // Set before Start, so a request made from inside the routine is already refused.
  load_started = true;
  loadAction = CoroutineHandler::Start(LoadAction());
}

void TransitionHandler::Complete() {
  if (completed) return;
  // Set before the calls below, so a nested Complete returns at once.
  completed = true;
  // Stop, a failed load and a normal end all come here.
  StopWaitingForAds();
  CanvasConstructor::CreateEventSystemIfNotExist();
  if (visible_loading_ui) ServiceFade::HideLoadingUI();
  // Keep this handler alive while the loader lets go of it.
  auto self = shared_from_this();
  ServiceFade::FadeScreen(0, fade_out_duration, nullptr, fade_color);
  SceneLoaderBase::CompleteTransition();
}

// Acts on the loader's current handler, which need not be the object it was called through.
void TransitionHandler::Stop() {
  auto h = SceneLoaderBase::GetTransitionHandler();
  if (!h) return;
  Log("Stop transition action");
  CoroutineHandler::Stop(h->loadAction);
  // With no fade-out time, Complete clears the dark at once.
  h->fade_out_duration = 0;
  h->Complete();
}

// Runs the queued loadables, starts the target load, then waits out the
// rest of the minimum animation time; `op` stays null when nothing could load.
engine::Routine TransitionHandler::PrepareLoad(std::shared_ptr<TransitionHandler> self,
                                               std::shared_ptr<engine::AsyncOperation>* op) {
  // Taken before the loadables run, so their time counts towards the minimum: with 3 s set and 1.2
  // s used, 1.8 s remain.
  const float start = engine::Time::realtime_since_startup();
  if (self->handle_loadables) {
    if (auto runner = SceneLoaderBase::LoadResourcesAction())
      co_yield LoadResources::Run(runner);
    else
      co_yield nullptr;
  }
  *op = self->BeginTargetLoad();
  // BeginTargetLoad has already ended the transition through FailLoad, so there is nothing left to
  // wait for.
  if (!*op) co_return;
  float elapsed = engine::Time::realtime_since_startup() - start;
  if (self->animation_duration > 0 && self->animation_duration > elapsed)
    co_yield engine::WaitRealtime{self->animation_duration - elapsed};
}

// Starts loading the target, falling back to the first scene; null (and the
// transition ended) when neither is in the build.
std::shared_ptr<engine::AsyncOperation> TransitionHandler::BeginTargetLoad() {
  Log("Load target scene: " + target_scene);
  auto op = engine::SceneManager::LoadSceneAsync(target_scene);
  const std::string first = VexoSettings::settings().first_scene_name;
  // No second attempt when the target already was the first scene. Otherwise target_scene is
  // rewritten, because the Load routines wait for that name to become the current or active scene.
  if (!op && target_scene != first) {
    target_scene = first;
    op = engine::SceneManager::LoadSceneAsync(first);
  }
  if (!op) {
    VexoDebugExtensions::Error(VexoDebug::SceneLoader, "First scene " + target_scene + " are not found.");
    FailLoad();
    return nullptr;
  }
  operation = op;
  // Carries over a hold set before the operation existed.
  op->allow_scene_activation = allow_done_transition;
  return op;
}

void TransitionHandler::FailLoad() {
  WarningPanel::ShowNoConnection(true, true);
  // Stop ends whatever handler the loader holds, so it is used only when that is this one.
  // Otherwise this handler completes alone and leaves the other transition running.
  if (SceneLoaderBase::GetTransitionHandler().get() == this) {
    Stop();
  } else {
    fade_out_duration = 0;
    Complete();
  }
}

// ---- TransitionHandlerMain ----

void TransitionHandlerMain::PrepareTransition() {
  Log("Prepare default transition");
  std::weak_ptr<TransitionHandler> weak = weak_from_this();
  ServiceFade::FadeScreen(
      1, fade_in_duration,
      [weak] {
        if (auto self = std::static_pointer_cast<TransitionHandlerMain>(weak.lock())) self->ChangeScene();
      },
      fade_color);
}

void TransitionHandlerMain::ChangeScene() {
  // The transition may have been stopped during the fade; no offers are asked then.
  if (completed) return;
  ScreenObscured();
  CheckAllOffers(SceneLoaderBase::GetCurrentSceneName());
}

TransitionHandler* TransitionHandlerMain::AllowSceneActivation(bool allow) {
  TransitionHandler::AllowSceneActivation(allow);
  SetOperationActivation(allow);
  return this;
}

engine::Routine TransitionHandlerMain::LoadAction() {
  return Load(std::static_pointer_cast<TransitionHandlerMain>(shared_from_this()));
}

engine::Routine TransitionHandlerMain::Load(std::shared_ptr<TransitionHandlerMain> self) {
  if (self->visible_loading_ui) ServiceFade::ShowLoadingUI();
  SceneLoaderBase::ChangeLoadProgress(0.01f);
  std::shared_ptr<engine::AsyncOperation> op;
  // PrepareLoad writes the operation through this pointer. The variable lives in this routine's
  // frame, which stays alive while the nested routine runs.
  co_yield PrepareLoad(self, &op);
  if (!op) co_return;
  while (!op->is_done()) {
    // Runs slightly ahead of the real progress, capped at full: 0.5 is reported as 0.55, and 0.97
    // as 1.
    SceneLoaderBase::ChangeLoadProgress(std::min(op->progress() + 0.05f, 1.0f));
    co_yield nullptr;
  }
  SceneLoaderBase::ChangeLoadProgress(1);
  // A finished operation is not enough: the caller must allow the end and the current scene must
  // carry the target's name, compared without regard to case.
  while (!self->allow_done_transition || !EqualsIgnoreCase(SceneLoaderBase::GetCurrentSceneName(), self->target_scene))
    co_yield nullptr;
  self->Complete();
}

// ---- TransitionViaEmpty ----

void TransitionViaEmpty::PrepareTransition() {
  Log("Prepare transition via empty");
  std::weak_ptr<TransitionHandler> weak = weak_from_this();
  ServiceFade::FadeScreen(
      1, fade_in_duration,
      [weak] {
        if (auto self = std::static_pointer_cast<TransitionViaEmpty>(weak.lock())) self->SceneFaded();
      },
      fade_color);
}

void TransitionViaEmpty::SceneFaded() {
  if (completed) return;
  ScreenObscured();
  if (visible_loading_ui) ServiceFade::ShowLoadingUI();
  SceneLoaderBase::ChangeLoadProgress(0.01f);
  // Remembered before the empty scene becomes active, since both the unload and the offers need
  // the name of the scene being left.
  current_scene = SceneLoaderBase::GetCurrentSceneName();
  CoroutineHandler::Start(EmptyScene(std::static_pointer_cast<TransitionViaEmpty>(shared_from_this())));
}

engine::Routine TransitionViaEmpty::EmptyScene(std::shared_ptr<TransitionViaEmpty> self) {
  Log("Load empty scene");
  engine::Scene* empty = engine::SceneManager::CreateScene(SceneLoaderBase::none_scene);
  // The empty scene takes over as active before the old one starts to unload.
  engine::SceneManager::SetActiveScene(empty);
  auto unload = engine::SceneManager::UnloadSceneAsync(self->current_scene);
  while (unload && !unload->is_done()) {
    // Unloading fills the first half of the bar, so an unload progress of 0.5 shows as 0.25.
    SceneLoaderBase::ChangeLoadProgress(unload->progress() * 0.5f);
    co_yield nullptr;
  }
  // This routine's handle is not in loadAction, so Stop does not end it; it has to notice a
  // completed transition itself.
  if (self->completed) co_return;
  // The dark overlay is made transparent for the ad.
  if (self->CheckAllOffers(self->current_scene) == OfferReply::ShowWithAds) ServiceFade::SetAlpha(0);
}

TransitionHandler* TransitionViaEmpty::AllowSceneActivation(bool allow) {
  TransitionHandler::AllowSceneActivation(allow);
  SetOperationActivation(allow);
  return this;
}

engine::Routine TransitionViaEmpty::LoadAction() {
  return Load(std::static_pointer_cast<TransitionViaEmpty>(shared_from_this()));
}

engine::Routine TransitionViaEmpty::Load(std::shared_ptr<TransitionViaEmpty> self) {
  // Restores the dark that EmptyScene may have lifted for an ad, before the target starts to load.
  ServiceFade::SetAlpha(1);
  std::shared_ptr<engine::AsyncOperation> op;
  co_yield PrepareLoad(self, &op);
  if (!op) co_return;
  while (!op->is_done()) {
    // Continues above the unloading half: 0.2 shows as 0.7, and from 0.8 on the bar is full.
    SceneLoaderBase::ChangeLoadProgress(std::min(op->progress() * 0.5f + 0.6f, 1.0f));
    co_yield nullptr;
  }
  SceneLoaderBase::ChangeLoadProgress(1);
  while (!(self->allow_done_transition && SceneLoaderBase::IsSceneActive(self->target_scene))) co_yield nullptr;
  self->Complete();
}

}  // namespace Vexo::SceneManagement
