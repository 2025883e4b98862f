/*
 * Keeps the shared state of scene changes: the running transition, the queue of loadables and the
 * list of offers. The switch methods build a handler and ApplyTransition stores it; while it is
 * stored, IsLoadingLevel is true and other transitions are refused. CompleteTransition has to be
 * called to let the next one start. During a change, CheckAllOffers lets offers step in before the
 * target scene, and LoadResourcesAction tells whether queued work must be waited for.
 */
#include "framework/scene_management/scene_loader_base.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/runtime/startup.h"
#include "framework/core/application_events.h"
#include "framework/core/awake_static.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_debug.h"

namespace Vexo::SceneManagement {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
struct LoaderState {
  std::shared_ptr<TransitionHandler> transition_handler;
  std::vector<std::shared_ptr<ILoadable>> loadables;
  std::vector<std::shared_ptr<ISceneOffer>> offers;
  // Tells a list not yet built from one that was built and is empty.
  bool offers_built = false;
  bool has_suspended = false;
  // Meaningful only while has_suspended is true.
  std::string suspended_scene;
  std::string previous_scene = "None";
  SafeEvent<> screen_obscured;
  engine::Event<float> progress;
};
LoaderState& L() {
  static LoaderState s;
  return s;
}
// Releases the queued loadables without calling Dispose on them. Offers are made afresh on the
// next use, because offers_built is false again.
void ResetLoader() { L() = LoaderState{}; }
VEXO_ON_SHUTDOWN(ResetLoader);

void Log(const std::string& m) { VexoDebugExtensions::Log(VexoDebug::SceneLoader, m); }

// The size check comes first so that std::equal cannot read past the end of b. The casts matter
// because std::tolower is undefined for negative char values.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Ascending order, with equal priorities left in the order they had. CheckAllOffers walks from the
// back, so the highest priority is asked first and, among equals, the one added last.
void SortOffers(std::vector<std::shared_ptr<ISceneOffer>>& v) {
  std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a->priority() < b->priority(); });
}

void SceneLoaderStaticAwake() { SceneLoaderBase::StaticAwake(); }
VEXO_STARTUP_AFTER_SCENE(SceneLoaderStaticAwake);
void SplashMoviePlay() { SplashMovie::Play(); }
VEXO_STARTUP_BEFORE_SCENE(SplashMoviePlay);

// Puts the switch off until the end of the frame instead of starting it inside the startup hook.
engine::Routine AtEndOfFrame() {
  co_yield engine::WaitEndOfFrame{};
  SceneLoaderBase::SwithToFirstScene();
}
// The back key and the other listened keys wait while a scene change runs.
[[maybe_unused]] const bool g_keys_wait_for_loading =
    (KeyListener::keys_blocked = &SceneLoaderBase::IsLoadingLevel, true);
}  // namespace

void SplashMovie::Play() {
  const std::string& path = VexoSettings::settings().splash_video_path;
  if (path.empty()) return;
  // There is no video player in this build; the splash is skipped.
  engine::Log::Warning("SplashMovie: no video player for " + path);
}

void SceneLoaderBase::StaticAwake() {
  AwakeStatic::Done<SceneLoaderBase>();
  // Only a start in the zero scene moves on to the first scene; a start in another scene stays
  // there.
  if (GetCurrentSceneName() == zero_scene) {
    CoroutineHandler::Start(AtEndOfFrame());
    return;
  }
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target, float fade_duration) {
  return ApplyTransition(std::make_shared<TransitionHandlerMain>(target, fade_duration));
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target, float fade_duration,
                                                                  engine::LoadSceneMode) {
  return SwitchToScene(target, fade_duration);
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchToScene(const std::string& target, TransitionMethod type,
                                                                  float fade_duration, engine::LoadSceneMode) {
  // Default is resolved before the None check, so a None that comes from the settings also gives a
  // fade of 0.
  if (type == TransitionMethod::Default) type = VexoSettings::settings().transition_method;
  if (type == TransitionMethod::None) fade_duration = 0;
  return SwitchToScene(target, fade_duration);
}

std::shared_ptr<TransitionHandler> SceneLoaderBase::SwitchViaEmpty(const std::string& target) {
  return ApplyTransition(std::make_shared<TransitionViaEmpty>(target, -1));
}

// Returns the stored handler, which is not always the one passed in: during a transition it is the
// one already running, and it is null when the new handler is null or invalid.
std::shared_ptr<TransitionHandler> SceneLoaderBase::ApplyTransition(std::shared_ptr<TransitionHandler> handler) {
  auto& s = L();
  if (IsLoadingLevel()) {
    VexoDebugExtensions::Error(VexoDebug::SceneLoader,
                               "There is still a transition to the scene, so the next transition is impossible!");
    return s.transition_handler;
  }
  if (handler && handler->IsValid()) {
    s.transition_handler = handler;
    Log(std::string("Apply ") + handler->TypeName() + ": " + handler->target_scene);
  }
  return s.transition_handler;
}

void SceneLoaderBase::SwithToFirstScene() { SwitchToScene(first_scene(), -1); }
bool SceneLoaderBase::IsLoadingLevel() { return L().transition_handler != nullptr; }
std::shared_ptr<TransitionHandler> SceneLoaderBase::GetTransitionHandler() { return L().transition_handler; }

void SceneLoaderBase::SetTargetScene(const std::string& scene) {
  if (!L().transition_handler) {
    VexoDebugExtensions::Error(VexoDebug::SceneLoader,
                               "You can set the target scene only when switching the scene transition.");
    return;
  }
  L().transition_handler->target_scene = scene;
}

std::string SceneLoaderBase::GetTargetSceneName() {
  if (L().transition_handler) return L().transition_handler->target_scene;
  return GetCurrentSceneName();
}

std::string SceneLoaderBase::GetCurrentSceneName() {
  engine::Scene* s = engine::Scene::Active();
  return s ? s->name() : std::string();
}

// The pointer leads into the shared state, and the next CheckAllOffers can change the text behind
// it; copy the name to keep it.
const std::string* SceneLoaderBase::GetSuspendedSceneName() {
  return L().has_suspended ? &L().suspended_scene : nullptr;
}
std::string SceneLoaderBase::GetPreviousSceneName() { return L().previous_scene; }

bool SceneLoaderBase::IsSceneActive(const std::string& scene_name) {
  engine::Scene* s = engine::Scene::Active();
  if (!s) return false;
  if (EqualsIgnoreCase(s->name(), scene_name)) return true;
  // The scene with build index 0 answers to two names, its own and none_scene.
  if (s->build_index() == 0) return EqualsIgnoreCase(scene_name, none_scene);
  return false;
}

std::string SceneLoaderBase::first_scene() { return VexoSettings::settings().first_scene_name; }
float SceneLoaderBase::transition_duration() { return VexoSettings::settings().transition_duration; }

SafeEvent<>& SceneLoaderBase::OnScreenObscured() { return L().screen_obscured; }
engine::Event<float>& SceneLoaderBase::OnLoadProgressChange() { return L().progress; }

void SceneLoaderBase::ScreenObscured() {
  Log("Call Screen Obscured event");
  if (L().screen_obscured) L().screen_obscured.Invoke();
}

void SceneLoaderBase::ChangeLoadProgress(float percent) {
  // A listener that throws is logged here, so a failing progress display does not break off the
  // loading that reports to it.
  try {
    L().progress(percent);
  } catch (const std::exception& e) {
    Utils::LogException(e, "OnLoadProgressChange");
  }
}

void SceneLoaderBase::CompleteTransition() {
  // A reference to the stored pointer, so the reset below is what makes IsLoadingLevel false. Code
  // that still holds the handler keeps it alive.
  auto& h = L().transition_handler;
  if (h) Log(std::string("Complete ") + h->TypeName() + ": " + h->target_scene);
  h.reset();
}

// ---- loadables ----

std::vector<std::shared_ptr<ILoadable>>& SceneLoaderBase::loaddable_list() { return L().loadables; }

void SceneLoaderBase::AddLoadable(std::shared_ptr<ILoadable> loadable) {
  if (!loadable || loadable->isDone()) return;
  L().loadables.push_back(std::move(loadable));
}

// Removal goes by identifier, so other queued loadables with the same identifier are disposed and
// removed as well.
void SceneLoaderBase::RemoveLoadable(const std::shared_ptr<ILoadable>& loadable) {
  if (!loadable || loadable->isDone()) return;
  RemoveLoadable(loadable->identifier());
}

void SceneLoaderBase::RemoveLoadable(const std::string& identifier) {
  if (identifier.empty()) return;
  auto& v = L().loadables;
  for (auto it = v.begin(); it != v.end();) {
    if (*it && (*it)->identifier() == identifier) {
      // Keeps the object alive past the erase. An exception from Dispose is logged and does not
      // stop the removal.
      auto keep = *it;
      try {
        keep->Dispose();
      } catch (const std::exception& e) {
        Utils::LogException(e, "Loadable");
      }
      it = v.erase(std::find(v.begin(), v.end(), keep));
    } else {
      ++it;
    }
  }
}

// The query also tidies up: once every entry is null or done, the queue is emptied. While one
// entry is still pending, the finished ones stay in the queue beside it.
bool SceneLoaderBase::IsResourcesAreWaiting() {
  for (auto& l : L().loadables)
    if (l && !l->isDone()) return true;
  L().loadables.clear();
  return false;
}

// Null means there is nothing to wait for.
std::shared_ptr<LoadResources> SceneLoaderBase::LoadResourcesAction() {
  if (!IsResourcesAreWaiting()) {
    Log("Not found waiting respurces for target scene");
    return nullptr;
  }
  return std::make_shared<LoadResources>();
}

// ---- offers ----

std::vector<std::shared_ptr<ISceneOffer>>& SceneLoaderBase::offers_list() {
  auto& s = L();
  if (!s.offers_built) {
    // Set before the makers run, so a maker that reaches this list again gets it as it stands
    // instead of starting a second build. A maker that fails is logged and not tried again.
    s.offers_built = true;
    s.offers.reserve(4);
    for (const MarkedOffer& m : MarkedOffers()) {
      try {
        auto offer = m.make();
        if (!offer) {
          VexoDebugExtensions::Error(VexoDebug::SceneLoader, "Offer " + m.name + " are not ISceneOffer");
          continue;
        }
        if (!offer->IsEmpty()) s.offers.push_back(std::move(offer));
      } catch (const std::exception& e) {
        Utils::LogException(e, "create offer");
      }
    }
    if (!s.offers.empty()) SortOffers(s.offers);
    Log("Initialize Scene Offers count: " + std::to_string(s.offers.size()));
  }
  return s.offers;
}

// Null, empty and already listed offers are ignored. The new one lands behind those of equal
// priority and is therefore asked before them.
void SceneLoaderBase::AddOffer(std::shared_ptr<ISceneOffer> offer) {
  if (!offer || offer->IsEmpty()) return;
  auto& list = offers_list();
  if (std::find(list.begin(), list.end(), offer) != list.end()) return;
  list.push_back(offer);
  SortOffers(list);
  Log("Add Scene Offer: " + OfferTypeName(*offer) + ":" + offer->OfferScene());
}

void SceneLoaderBase::RemoveOffer(const ISceneOffer* offer) {
  // An unbuilt list cannot hold the offer, so it is not built just to search it.
  if (!offer || !L().offers_built) return;
  auto& list = L().offers;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& o) { return o.get() == offer; });
  if (it == list.end()) return;
  // Holds the offer until the function returns, so its destructor cannot run in the middle of the
  // erase.
  auto keep = *it;
  Log("Remove Scene Offer: " + OfferTypeName(*keep) + ":" + keep->OfferScene());
  list.erase(it);
}

// A scene that belongs to an offer is not recorded. Going from a menu through an offer's scene to
// a game leaves the menu as the previous scene.
void SceneLoaderBase::RecordPrevious(const std::string& current_scene) {
  for (auto& o : offers_list())
    if (o && o->OfferScene() == current_scene) return;
  L().previous_scene = current_scene;
}

// The names are taken by value, so an offer that calls SetTargetScene from TryShow cannot alter
// the target that is saved as suspended.
OfferReply SceneLoaderBase::CheckAllOffers(std::string current_scene, std::string target_scene) {
  auto& s = L();
  auto& list = offers_list();
  if (list.empty()) {
    Log("Check Scene Offers skipped, offers not found");
    s.has_suspended = false;
    s.suspended_scene.clear();
    RecordPrevious(current_scene);
    Log("All Offers are checked and skipped");
    return OfferReply::Skipped;
  }
  Log("Check Scene Offers found: " + std::to_string(list.size()));
  // Runs from the highest priority down: 10, 40, 90 are asked as 90, 40, 10. The index is signed
  // so that the loop can end at -1, and it stays usable when TryShow changes the list.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(list.size())) continue;  // an offer removed others meanwhile
    // Own reference: the offer may remove itself from the list while it is being asked.
    std::shared_ptr<ISceneOffer> offer = list[i];
    if (!offer->IsValid()) {
      Log("Check Scene Offers removed invalid: " + OfferTypeName(*offer) + ":" + offer->OfferScene());
      // An invalid offer leaves the list for good. Erasing it moves only later entries, which the
      // downward walk has already passed.
      auto it = std::find(list.begin(), list.end(), offer);
      if (it != list.end()) list.erase(it);
      continue;
    }
    OfferReply reply;
    try {
      reply = offer->TryShow(current_scene, target_scene);
    } catch (const std::exception& e) {
      Utils::LogException(e, "offer");
      continue;
    }
    // The offer takes the place of the target, and the original target is kept for
    // GetSuspendedSceneName. Lower priorities are not asked.
    if (reply == OfferReply::ShownNoAds) {
      Log("Scene Offer redirect to " + GetTargetSceneName() + ": " + OfferTypeName(*offer) + ":" + offer->OfferScene());
      s.has_suspended = true;
      s.suspended_scene = target_scene;
      RecordPrevious(current_scene);
      return OfferReply::ShownNoAds;
    }
    // Ends the search too, but leaves no scene suspended.
    if (reply == OfferReply::ShowWithAds) {
      s.has_suspended = false;
      s.suspended_scene.clear();
      Log("Scene Offer Shown with Ads: " + OfferTypeName(*offer) + ":" + offer->OfferScene());
      RecordPrevious(current_scene);
      return OfferReply::ShowWithAds;
    }
  }
  // No offer stepped in; those that threw count as skipped. A scene suspended by an earlier check
  // is forgotten here.
  s.has_suspended = false;
  s.suspended_scene.clear();
  RecordPrevious(current_scene);
  Log("All Offers are checked and skipped");
  return OfferReply::Skipped;
}

void SceneLoaderBase::Reset() { ResetLoader(); }

}  // namespace Vexo::SceneManagement
