// Guards against the linker dropping static registrations: every module's
// systems must reach the game executable (content_test covers the types).
#include <gtest/gtest.h>

#include <set>

#include "engine/core/registry.h"
#include "engine/core/subsystem.h"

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

}  // namespace
}  // namespace engine
