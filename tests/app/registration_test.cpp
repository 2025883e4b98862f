// Guards against the linker dropping static registrations: every module's
// components, systems and start-up hooks must reach the game executable.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/registry.h"
#include "engine/core/subsystem.h"

namespace engine {
namespace {

std::set<std::string> RegisteredTypes() {
  std::set<std::string> names;
  for (const TypeInfo* t : TypeRegistry::All()) names.insert(t->name);
  return names;
}

TEST(RegistrationTest, EveryExpectedComponentTypeIsRegistered) {
  const char* expected[] = {
      // core, assets, scene
      "Transform",
      "RectTransform",
      "Behaviour",
      "TextAsset",
      "Template",
      // render, input
      "Camera",
      "SpriteRenderer",
      "TextRenderer",
      "MeshRenderer",
      "BoxCollider",
      // physics, effects
      "Rigidbody2D",
      "BoxCollider2D",
      "CircleCollider2D",
      "PolygonCollider2D",
      "EdgeCollider2D",
      "ParticleSystem",
      "TrailRenderer",
      "SpriteShapeController",
      // animation, skeleton, audio
      "Animator",
      "SkeletonAnimation",
      "BoneFollower",
      "AudioSource",
      // ui
      "Canvas",
      "CanvasScaler",
      "CanvasGroup",
      "Image",
      "Text",
      "Button",
      "Toggle",
      "Slider",
      "ScrollRect",
      "InputField",
      // game
      "EvenetManager",
      "C_GameController",
      "PostNotification",
      "C_Enums",
      "SortingLayer",
      "SpriteTrail",
      "PunchStuff",
      "OnVisibleAction",
      "TriggerAction",
      "C_BtnScaler",
      "C_ButtonType",
      "ImageCollector",
      "Finger",
      "FingerHint",
      "Test",
  };
  auto names = RegisteredTypes();
  for (const char* e : expected) EXPECT_TRUE(names.count(e)) << "missing registration: " << e;
}

TEST(RegistrationTest, EveryEngineSystemIsRegistered) {
  std::set<std::string> systems;
  for (auto& s : Systems::Entries()) systems.insert(s.name);
  const char* expected[] = {"RenderBackend",  "PhysicsSystem", "EffectsSystem",   "AnimationSystem",
                            "SkeletonSystem", "NetSystem",     "BundlesSystem",   "PlatformSystem",
                            "AudioSystem",    "TweenSystem",   "PointerDispatch", "AdsOverlaySystem",
                            "UiSystem",       "GuiSystem"};
  for (const char* e : expected) EXPECT_TRUE(systems.count(e)) << "missing system: " << e;
}

}  // namespace
}  // namespace engine
