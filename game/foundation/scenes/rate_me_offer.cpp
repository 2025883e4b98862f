/*
 * Keeps a saved count of activities and asks the base offer only when that count is due. The
 * constructor builds two sets of scene names: one moves the count on, the other adds ProSelection
 * and goes out through ScenesList.
 */
#include "game/foundation/scenes/rate_me_offer.h"

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "framework/core/vexo_debug.h"
#include "game/foundation/scenes/scenes.h"
#include "services/rate_me/rate_me_module.h"

namespace Vexo::RateMePlugin {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

VEXO_INITIALIZE_SCENE_OFFER(RateMeOffer);
VEXO_REGISTER(C_StartShowRateMe, engine::Behaviour) {}

RateMeOffer::RateMeOffer() {
  using S = Scenes;
  for (Scenes s : {S::Astronomer,  S::BeforeLunch, S::CatchPpl,  S::DressMe, S::HearingTest,   S::Height,
                   S::HideAndSeek, S::Hose,        S::InsideBus, S::Kassa,   S::Loc1,          S::Loc2,
                   S::Lunch,       S::Oculist,     S::SavePpl,   S::School,  S::ShopSelection, S::TaxInspector,
                   S::Teacher,     S::Temperature, S::Warehouse, S::Weight})
    counter_scenes.insert(SceneName(s));
  rate_me_after_end = counter_scenes;
  rate_me_after_end.insert(SceneName(S::ProSelection));
}

// Asking changes state: each call with a counted scene moves the saved count on, even when the
// answer is no.
bool RateMeOffer::CanBeShown(const std::string& current_scene) {
  int n = engine::Prefs::GetInt(counterKey, -1);
  if (counter_scenes.count(current_scene)) ++n;
  VexoDebugExtensions::Log(VexoDebug::Game, "RateMeOffer count: " + std::to_string(n));
  // Saved at once: a count kept only in memory is lost when the app is ended.
  engine::Prefs::SetInt(counterKey, n);
  // From -1 the fourth counted scene gives 3; from 0 the third does.
  bool passes = (n | 4) == 7;  // 3, or 7 for a count that was never reset
  // The count restarts before the base class answers, so a refusal there also waits for a new
  // round.
  if (passes) engine::Prefs::SetInt(counterKey, 0);
  engine::Prefs::Save();
  if (!passes) return false;
  return RataMeBaseOffer::CanBeShown(current_scene);
}

void C_StartShowRateMe::Start() { RateMeModule::ShowDialogue(true, true, true); }

}  // namespace Vexo::RateMePlugin
