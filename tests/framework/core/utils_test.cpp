/*
 * Exercises general helpers: time stamps kept in preferences, text and list conversion, random
 * selection, a keyed variable store, clip lengths and the lookup of registered types by module.
 * Tests that need preferences, scene objects or a log start a TestEngine first. Random results are
 * checked by properties that hold for any draw, or by a ratio with a tolerance, so no seed is set.
 */
#include "framework/core/utils.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "framework/core/buffer_manager.h"
#include "framework/core/used_assemblies.h"
#include "framework/localization/languages.h"
#include "tests/support/test_engine.h"

using namespace Vexo;
using engine::testing::TestEngine;

TEST(UtilsTest, TimeStampsInPreferences) {
  TestEngine te;
  Utils::SetCurrentTimeToPref("stamp");
  std::string text = engine::Prefs::GetString("stamp");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0], '-');  // the local-time bit makes it negative
  EXPECT_FALSE(Utils::HasTimePassed("stamp", 60.0));
  // A negative span has already elapsed, which gives a true result without waiting.
  EXPECT_TRUE(Utils::HasTimePassed("stamp", -1.0));
  engine::Prefs::SetString("bad", "not a number");
  // For a stamp that cannot be parsed the answer is the third argument, which acts as true when
  // left out; a missing key is treated alike.
  EXPECT_TRUE(Utils::HasTimePassed("bad", 1.0));
  EXPECT_FALSE(Utils::HasTimePassed("bad", 1.0, false));
  EXPECT_TRUE(Utils::HasTimePassed("missing", 1.0));
  int64_t ms = 0;
  // The trailing 123 shows that the stamp keeps milliseconds and not just whole seconds.
  Utils::DecodeStamp(Utils::EncodeStamp(1700000000123), ms);
  EXPECT_EQ(ms, 1700000000123);
  std::string uid = Utils::GetUID();
  EXPECT_EQ(uid.size(), 36u);
  EXPECT_EQ(Utils::GetUID(), uid);
  EXPECT_EQ(Utils::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(UtilsTest, TextListsAndRandomPicks) {
  TestEngine te;
  // Letter case is ignored, and a name that is no member yields the second argument.
  EXPECT_EQ(Utils::ToEnum<Languages::Language>("rUSSIAN"), Languages::Language::Russian);
  EXPECT_EQ(Utils::ToEnum<Languages::Language>("Klingon", Languages::Language::English), Languages::Language::English);
  EXPECT_EQ(Utils::ConvertToString(std::vector<std::string>{"a", "b"}), "Length = 2\n0:\ta\n1:\tb\n");
  EXPECT_EQ(Utils::ConvertToString(std::map<std::string, int>{{"k", 1}}), "Length = 1\nk:\t1\n");
  // Complete numeric references are dropped, not turned into characters; "&#broken" has no closing
  // semicolon and stays.
  EXPECT_EQ(Utils::UnencodeHtml("a&#39;b&#x20;c&#broken"), "abc&#broken");
  // An index outside the list returns an unchanged copy instead of throwing.
  EXPECT_EQ(Utils::CopyAndRemoveAt(std::vector<int>{1, 2, 3}, -1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Utils::CopyAndRemoveAt(std::vector<int>{1, 2, 3}, 1), (std::vector<int>{1, 3}));
  EXPECT_THROW(Utils::GetRandomIndex(std::vector<int>{}, [](int) { return true; }), std::invalid_argument);
  std::vector<int> odd{2, 4, 6};
  // Nothing in 2, 4, 6 is odd, and the result is still a valid index; only the empty list above
  // throws.
  int start = Utils::GetRandomIndex(odd, [](int v) { return v % 2 == 1; });
  EXPECT_GE(start, 0);
  EXPECT_LT(start, 3);

  Utility::RandomList<int> list(std::vector<int>{1, 2, 3, 4});
  // Each value comes up once before any repeats, so every block of four draws holds four different
  // values; independent draws would soon fail this.
  for (int round = 0; round < 3; ++round) {
    std::set<int> seen;
    for (int i = 0; i < 4; ++i) seen.insert(list.Get());
    EXPECT_EQ(seen.size(), 4u);
  }
  // No weights means no index to pick, reported as -1.
  EXPECT_EQ(WeightedRandom::PrecalculatedRandomW({}), -1);
  int counts[2] = {0, 0};
  // Weights 1 and 3 give shares of 1/4 and 3/4, so about 1000 and 3000 of the 4000 draws and a
  // ratio near 3. The tolerance absorbs the random spread.
  for (int i = 0; i < 4000; ++i) ++counts[WeightedRandom::RandomW({1, 3})];
  EXPECT_NEAR(static_cast<float>(counts[1]) / counts[0], 3.0f, 0.4f);

  BufferManager::SetVar("k", 5);
  EXPECT_EQ(BufferManager::GetVar<int>("k"), 5);
  // "k" holds an int, so asking for a string returns the default rather than converting.
  EXPECT_EQ(BufferManager::GetVar<std::string>("k", "d"), "d");
  BufferManager::RemoveVar("k");
  // Removing the last variable makes exists() false.
  EXPECT_FALSE(BufferManager::exists());
}

TEST(UtilsTest, RandomChildSelectionAndClipLengths) {
  TestEngine te;
  auto* box = engine::SceneObject::Create("Box");
  for (const char* n : {"a", "b", "c"}) engine::SceneObject::CreateChild(box->transform(), n);
  // The selector accepts a child by returning it and rejects it by returning null. With one
  // acceptable child, repeated draws must all end at b.
  std::function<engine::Transform*(engine::Transform*)> only_b = [](engine::Transform* t) {
    return t->scene_object()->name() == "b" ? t : nullptr;
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Utils::GetRandomElement(box->transform(), only_b)->scene_object()->name(), "b");
  std::function<engine::Transform*(engine::Transform*)> none = [](engine::Transform*) { return nullptr; };
  EXPECT_EQ(Utils::GetRandomElement(box->transform(), none), nullptr);
  EXPECT_EQ(Utils::GetRandomElement(engine::SceneObject::Create("Empty")->transform(), only_b), nullptr);

  std::vector<int> values{1, 2, 3, 4};
  EXPECT_EQ(Utils::GetRandomElement(values, [](int v) { return v == 3; }), 3);

  auto* animator = engine::SceneObject::Create("Dog")->AddComponent<engine::Animator>();
  auto* controller = engine::AnimatorController::FromJsonText(
      R"({"clips": [{"name": "walk", "length": 1.25}], "layers": [{"name": "Base Layer", "states": [{"name": "Walk", "clip": "walk"}]}]})",
      "Dog");
  animator->set_controller(controller);
  EXPECT_FLOAT_EQ(Utils::GetClipLength(animator, "walk"), 1.25f);
  // An unknown clip gives length 0 and a log line, so callers that wait for the length do not wait
  // at all.
  EXPECT_EQ(Utils::GetClipLength(animator, "run"), 0);
  EXPECT_TRUE(te.HasLog("Animator [Dog] have no clip with name: run"));
  engine::DestroyImmediate(controller);
}

TEST(UtilsTest, ModulesListTheirRegisteredTypes) {
  using Utility::UsedAssemblies;
  auto framework_types = UsedAssemblies::TryGetTypes("Vexo");
  EXPECT_FALSE(framework_types.empty());
  for (auto* t : framework_types) EXPECT_TRUE(t->full_name.starts_with("Vexo::")) << t->full_name;
  EXPECT_TRUE(UsedAssemblies::TryGetTypes(UsedAssemblies::asset_bundles_editor).empty());
  EXPECT_TRUE(UsedAssemblies::TryGetTypes("No.Such.Module").empty());
  EXPECT_EQ(UsedAssemblies::TryGetType("Vexo", "NoSuchType"), nullptr);
  ASSERT_FALSE(framework_types.empty());
  // The lookup takes the short name, without the "Vexo::" that full_name carries, and returns the
  // same record that TryGetTypes lists.
  EXPECT_EQ(UsedAssemblies::TryGetType("Vexo", framework_types.front()->name), framework_types.front());
}
