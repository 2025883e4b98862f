/*
 * Checks by name that start-up hooks and hidden-menu extensions are present in the static
 * registry. The kind string separates hooks that run before the scene from those that run after
 * it, so an entry registered under the wrong kind fails just like a missing one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/runtime/startup.h"

namespace {
// The name must match exactly, and a kind without entries gives false.
bool HasStatic(const char* kind, const std::string& name) {
  auto entries = engine::StaticRegistry::OfKind(kind);
  return std::any_of(entries.begin(), entries.end(), [&](auto* e) { return e->name == name; });
}
}  // namespace

// Start-up hooks must survive linking (the content test covers the types scene data names).
TEST(Registrations, HooksAndTypesOfTheStartUpAndSceneFlow) {
  for (const char* name : {"SplashMoviePlay", "AnalyticsEngineLogSubscrbe", "InAppUpdate::Init"})
    EXPECT_TRUE(HasStatic("startup.before_scene", name)) << name;
  for (const char* name :
       {"SceneLoaderStaticAwake", "AdsManagerAwake", "SmallBannerLifecycleStaticAwake", "AnalyticsSdkLogSubscribe"})
    EXPECT_TRUE(HasStatic("startup.after_scene", name)) << name;
  for (const char* name : {"AddDebugToggleToHiddenMenu", "AddUnlockProgressToHiddenMenu"})
    EXPECT_TRUE(HasStatic("hidden_menu.extension", name)) << name;
}
