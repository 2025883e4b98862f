// Guards against the linker dropping static registrations: every module's
// systems must reach the game executable (content_test covers the types).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/registry.h"
#include "engine/core/static_entry.h"
#include "engine/core/subsystem.h"
#include "engine/runtime/startup.h"

namespace engine {
namespace {

TEST(RegistrationTest, EveryEngineSystemIsRegistered) {
  std::set<std::string> systems;
  for (auto& s : Systems::Entries()) systems.insert(s.name);
  const char* expected[] = {"RenderBackend",  "PhysicsSystem", "EffectsSystem",   "AnimationSystem",
                            "SkeletonSystem", "NetSystem",     "BundlesSystem",   "PlatformSystem",
                            "AudioSystem",    "TweenSystem",   "PointerDispatch", "AdsOverlaySystem",
                            "UiSystem",       "GuiSystem",     "EventPump",       "InputSystem"};
  for (const char* e : expected) EXPECT_TRUE(systems.count(e)) << "missing system: " << e;
}

bool HasStatic(const char* kind, const std::string& name) {
  auto entries = StaticRegistry::OfKind(kind);
  return std::any_of(entries.begin(), entries.end(), [&](auto* e) { return e->name == name; });
}

// The start-up hooks and menu extensions of the framework, the services and the game.
TEST(RegistrationTest, HooksOfTheStartUpAndSceneFlow) {
  for (const char* name : {"SplashMoviePlay", "AnalyticsEngineLogSubscrbe", "InAppUpdate::Init"})
    EXPECT_TRUE(HasStatic("startup.before_scene", name)) << name;
  for (const char* name :
       {"SceneLoaderStaticAwake", "AdsManagerAwake", "SmallBannerLifecycleStaticAwake", "AnalyticsSdkLogSubscribe"})
    EXPECT_TRUE(HasStatic("startup.after_scene", name)) << name;
  for (const char* name : {"AddDebugToggleToHiddenMenu", "AddUnlockProgressToHiddenMenu"})
    EXPECT_TRUE(HasStatic("hidden_menu.extension", name)) << name;
}

}  // namespace
}  // namespace engine
