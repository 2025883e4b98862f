/*
 * Gates the dialogue's scene offer on platform, saved answer counts, network and scene list, then
 * holds the transition until the dialogue has ended. OnShow marks the dialogue as shown in
 * RateMeModule and subscribes to its close event. The module fires that event from Complete(), and
 * the handler here unsubscribes and calls OnComplete().
 */
#include "services/rate_me/rate_me_base_offer.h"

#include "engine/core/application.h"
#include "framework/core/vexo_debug.h"
#include "services/rate_me/rate_me_module.h"

namespace Vexo::RateMePlugin {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

bool RataMeBaseOffer::IsEmpty() {
  if (!engine::Application::is_mobile_platform() && !engine::Application::is_editor()) return true;
  return SceneOfferBase::IsEmpty();
}

bool RataMeBaseOffer::CanBeShown(const std::string& current_scene) {
  if (!RateMeModule::IsValidEvaluation()) {
    VexoDebugExtensions::Warning(VexoDebug::Game,
                                 "Rate me dialogue display limits exceeded. Clear Player prefs to reset limits.");
    return false;
  }
  bool can = engine::Application::internet_reachability() != engine::NetworkReachability::NotReachable &&
             ScenesList().count(current_scene) > 0 && ExtraConditions(current_scene, target_scene()) &&
             IsCanBeShown(current_scene);
  VexoDebugExtensions::Log(VexoDebug::Game, std::string("base.CanBeShown ") + (can ? "True" : "False"));
  return can;
}

OfferReply RataMeBaseOffer::OnShow(const std::string& current_scene) {
  // Marked before subscribing, so a refusal, as on a platform that is neither mobile nor the
  // editor, leaves no handler behind.
  if (!RateMeModule::SetDialogueState(RateMeModule::DialogState::ShowWithScene)) return OfferReply::Skipped;
  RateMeModule::OnCloseDialogue() +=
      SafeEvent<bool>::Handler(this, [this](bool positive) { OnDialogueClosed(positive); });
  OnShowDialog(current_scene, target_scene());
  return OfferReply::ShownNoAds;
}

void RataMeBaseOffer::OnDialogueClosed(bool) {
  // This lambda is not the one OnShow added, so the removal relies on the owner, this, for its
  // match.
  RateMeModule::OnCloseDialogue() -= SafeEvent<bool>::Handler(this, [](bool) {});
  OnComplete();
}

}  // namespace Vexo::RateMePlugin
