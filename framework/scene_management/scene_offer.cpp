/*
 * Decides whether an offer steps into a scene change and hands control back once it is done.
 * Factories registered by static initialisers collect in one shared list. During a change TryShow
 * applies its refusals in turn, then calls OnShow and points the loader at the offer's scene
 * unless the reply is Skipped. OnComplete later stamps the time that the interval check reads and
 * resumes the interrupted change, through the running transition if there is one, otherwise by a
 * new switch.
 */
#include "framework/scene_management/scene_offer.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/vexo_debug.h"
#include "framework/scene_management/scene_loader_base.h"

namespace Vexo {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

// Cuts after the last "::", so Vexo::Game::RateMe gives RateMe; a name without a namespace comes
// back whole.
std::string OfferTypeName(const ISceneOffer& offer) {
  std::string full = engine::Demangle(typeid(offer).name());
  size_t p = full.rfind("::");
  return p == std::string::npos ? full : full.substr(p + 2);
}

namespace SceneManagement {

namespace {
// The function-local static is built on first call, so registrations from static initialisers in
// other translation units find a constructed vector in whatever order they run.
std::vector<MarkedOffer>& Marked() {
  static std::vector<MarkedOffer> v;
  return v;
}
}  // namespace

// The result is a constant true because the registration macro needs a value to initialise its
// static bool with.
bool RegisterMarkedOffer(const char* name, std::function<std::shared_ptr<ISceneOffer>()> make) {
  Marked().push_back({name, std::move(make)});
  return true;
}
const std::vector<MarkedOffer>& MarkedOffers() { return Marked(); }

OfferReply SceneOfferBase::TryShow(const std::string& current_scene, const std::string& target) {
  std::string offer_scene = OfferScene();
  if (target == offer_scene) {
    VexoDebugExtensions::Error(VexoDebug::SceneLoader,
                               "You can't call transition to " + offer_scene +
                                   "! You must configure offer handler in CustomSettings scripts.");
    return OfferReply::Skipped;
  }
  if (current_scene == offer_scene || (current_scene == target && !allowOnSameScene)) return OfferReply::Skipped;
  if (!IsDelayShowPassed(current_scene) || !CanBeShown(current_scene)) return OfferReply::Skipped;
  OfferReply reply = OnShow(current_scene);
  if (reply == OfferReply::Skipped) return reply;
  // Must come after OnShow: a Skipped reply has to leave the requested target untouched.
  SceneLoaderBase::SetTargetScene(offer_scene);
  return reply;
}

bool SceneOfferBase::IsEmpty() {
  if (IsInvalidScenesList(ScenesList())) return true;
  return IsInvalidOfferScene(OfferScene());
}

bool SceneOfferBase::CanBeShown(const std::string& current_scene) {
  if (engine::Application::internet_reachability() == engine::NetworkReachability::NotReachable) return false;
  return ScenesList().count(current_scene) > 0;
}

void SceneOfferBase::OnComplete() {
  // Stamped on completion, so the interval counts from the end of the offer, not from its start.
  last_show_time = engine::Time::time();
  SceneOfferExtension::CompleteOffer(this);
  OnClose();
}

std::string SceneOfferBase::target_scene() const { return SceneLoaderBase::GetTargetSceneName(); }

bool SceneOfferBase::IsDelayShowPassed(const std::string& current_scene) {
  // Strictly greater: closed at 100 with an interval of 65, the offer is refused at 165 and passes
  // just after. The initial lowest float lets the first showing through.
  return static_cast<double>(engine::Time::time()) >
         static_cast<double>(last_show_time) + static_cast<double>(Interval(current_scene));
}

bool SceneOfferBase::IsInvalidOfferScene(const std::string& scene_name) {
  if (scene_name.empty() || scene_name == SceneLoaderBase::none_scene) return true;
  return !SceneExistInBuild(scene_name);
}

bool SceneOfferBase::SceneExistInBuild(const std::string& scene_name) {
  return engine::SceneManager::IsInBuild(scene_name);
}

}  // namespace SceneManagement

void SceneOfferExtension::CompleteOffer(ISceneOffer* offer) {
  using SceneManagement::SceneLoaderBase;
  if (auto h = SceneLoaderBase::GetTransitionHandler()) {
    h->CompleteOffer(offer);
    return;
  }
  const std::string* suspended = SceneLoaderBase::GetSuspendedSceneName();
  std::string target = suspended ? *suspended : std::string();
  VexoDebugExtensions::Log(VexoDebug::SceneLoader, "Complete Offer and continue load: " + target);
  SceneLoaderBase::SwitchToScene(target, -1);
}

}  // namespace Vexo
