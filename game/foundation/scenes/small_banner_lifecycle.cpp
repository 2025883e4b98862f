/*
 * Answers two questions about a scene by name: may the small banner show, and where. The
 * constructor fills both tables, and a start-up hook installs this lifecycle and adds it as a fade
 * receiver. A scene in neither table shows the banner at the bottom centre.
 */
#include "game/foundation/scenes/small_banner_lifecycle.h"

#include "engine/runtime/startup.h"
#include "framework/core/awake_static.h"
#include "game/foundation/scenes/scenes.h"

namespace Vexo::ADS {
namespace {
void SmallBannerLifecycleStaticAwake() { SmallBannerLifecycle::StaticAwake(); }
VEXO_STARTUP_AFTER_SCENE(SmallBannerLifecycleStaticAwake);
}  // namespace

SmallBannerLifecycle::SmallBannerLifecycle() {
  for (Scenes s :
       {Scenes::RateMeScene, Scenes::Clock, Scenes::GoHome, Scenes::InSchoolStart, Scenes::AstronomerNew, Scenes::Loc2})
    not_allowed_scenes.insert(SceneName(s));
  // Lookups compare plain text with exact case, so a name such as "MyClock", which is no Scenes
  // value, can be listed too.
  for (const char* s : {"Astronomer", "TestScene", "SavePpl", "CatchPpl", "Oculist", "MyClock", "ProSelection"})
    not_allowed_scenes.insert(s);
  for (Scenes s : {Scenes::MainMenu, Scenes::TaxInspector, Scenes::BeforeLunch})
    position_override_scenes[SceneName(s)] = AdPosition::BottomLeft;
  position_override_scenes["ShopSelection"] = AdPosition::BottomLeft;
  position_override_scenes["HideAndSeek"] = AdPosition::BottomRight;
}

void SmallBannerLifecycle::StaticAwake() {
  AwakeStatic::Done<SmallBannerLifecycle>();
  auto lifecycle = Core::BaseBannerLifecycle::Install<SmallBannerLifecycle>();
  ServiceFade::AddReceiver(lifecycle);  // already there: ignored as the same receiver
}

bool SmallBannerLifecycle::IsVisibleOnScene(const std::string& scene) { return !not_allowed_scenes.contains(scene); }

// Position says nothing about visibility; a hidden scene still gets an answer here, bottom centre
// unless overridden.
AdPosition SmallBannerLifecycle::GetPositionOnScene(const std::string& scene) {
  auto it = position_override_scenes.find(scene);
  return it == position_override_scenes.end() ? AdPosition::BottomCenter : it->second;
}

}  // namespace Vexo::ADS
