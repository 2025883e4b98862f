/*
 * Checks how the framework adapts to screens: choosing an aspect ratio row, resizing the camera,
 * pinning an object to an edge and insetting for the safe area. It also covers an offline notice,
 * a self-hiding update button, a quality menu and icon aliases. Most scene parts are loaded from
 * JSON and get their results during loading or the following steps, while the safe area container
 * and the quality menu are called directly.
 */
#include "framework/ui/screen_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/net/network.h"
#include "engine/render/camera.h"
#include "engine/scene/find.h"
#include "framework/core/texture2d_utils.h"
#include "framework/ui/no_internet_plug.h"
#include "framework/ui/quality_settings_menu.h"
#include "framework/ui/smart_aspect_ratio.h"
#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

TEST(SmartAspectRatio, ChoosesTheRowForTheScreen) {
  struct Row {
    int w, h;
    int row;  // -1: none
    bool matches_default;
  };
  const Row rows[] = {
      {1920, 1080, -1, true},   // the default ratio: nothing to do
      {2400, 1080, 0, false},   // 2.22 > 2.16 (13:6)
      {2048, 1536, 7, false},   // 1.33 equals 4:3
      {1280, 800, 5, false},    // 1.6 equals 16:10
      {1080, 1920, 3, false},   // portrait 1.78: 16:9, type 0
      {1200, 1000, -1, false},  // 1.2 is below every row
      {1765, 1000, 4, false},   // 176.5 rounds to even: 1.76 < 1.77, so 17:10
  };
  // One instance serves all the rows, so a result must depend on the given size and not on the
  // call before.
  SmartAspectRatio s;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    bool matches = false;
    EXPECT_EQ(s.ChooseRow(r.w, r.h, matches), r.row);
    // The flag separates the two meanings of -1: 1920x1080 needs no row because it is the default,
    // while 1200x1000 has none that fits.
    EXPECT_EQ(matches, r.matches_default);
  }
}

// The component sizes the camera once, then goes; on the default ratio it stays.
TEST(SmartAspectRatio, ResizesTheCameraOnceAndRemovesItself) {
  struct Screen {
    int w, h;
    float expected_size;
    bool stays;
  };
  // The camera size of 5 is meant for this ratio, about 1.78. At 2400x1080 the divisor is the mean
  // of 1.78 and 2.22, which is 2, giving about 4.44; at 1280x800 it is 1.6, giving about 5.56.
  // Portrait keeps 5, yet the component still goes.
  const float b = 16.0f / 9.0f;
  const Screen screens[] = {
      {1920, 1080, 5, true},
      {2400, 1080, 5 * b / ((b + 2400.0f / 1080.0f) / 2), false},
      {1280, 800, 5 * b / 1.6f, false},
      {1080, 1920, 5, false},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::testing::TestEngineOptions o;
    o.width = s.w;
    o.height = s.h;
    engine::testing::TestEngine te(o);
    te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                         "components": [{"type": "Camera", "orthographic_size": 5}, {"type": "SmartAspectRatio"}]}]})");
    // The component does its work, and removes itself where it should, within this one step.
    te.Step(1);
    engine::Camera* cam = GetScreen::FindCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->orthographic_size, s.expected_size, 1e-4);
    EXPECT_EQ(cam->GetComponent<SmartAspectRatio>() != nullptr, s.stays);
  }
}

TEST(ScreenGeometry, AlignmentAndSafeArea) {
  engine::testing::TestEngine te;  // 1280 x 720
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Other Camera", "components": [{"type": "Camera", "orthographic_size": 3}]},
    {"id": 2, "name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic_size": 5}]},
    {"id": 3, "name": "Pinned", "position": [0, 2, 4], "components": [{"type": "Alignment", "hAlign": "right", "xOffset": -1}]}]})");
  engine::Camera* cam = GetScreen::FindCamera();
  ASSERT_NE(cam, nullptr);
  // Neither camera has a tag, and the wanted one comes second in the scene, so being first is not
  // enough to be chosen.
  EXPECT_EQ(cam->scene_object()->name(), "Main Camera");
  auto* pinned = engine::FindObject("Pinned");
  ASSERT_NE(pinned, nullptr);
  engine::Vector3 p = pinned->transform()->position();
  // Half the view is 5 * 1280 / 720, about 8.89 units wide, and the offset of -1 puts the object
  // at about 7.89. Using the other camera's size of 3 would give about 4.33. Only x is changed by
  // the alignment.
  EXPECT_NEAR(p.x, 5 * 1280.0f / 720.0f - 1, 1e-4);
  EXPECT_EQ(p.y, 2);
  EXPECT_EQ(p.z, 4);

  // A notched landscape phone: with ignoreX only top and bottom are inset.
  engine::Screen::SetSafeArea({80, 20, 1120, 680});
  auto* ui = engine::SceneObject::Create("Safe", nullptr, true);
  auto* c = ui->AddComponent<Utility::SafeAreaContainer>();
  // The flag is set after the component was added, so the anchors have to be worked out again by
  // the Refresh below.
  c->ignoreX = true;
  // An empty remembered area cannot equal the one just set.
  c->lastSafeArea = {};
  c->Refresh();
  auto* rt = ui->rect_transform();
  EXPECT_FLOAT_EQ(rt->anchor_min.x, 0);
  EXPECT_FLOAT_EQ(rt->anchor_max.x, 1);
  // The area starts 20 pixels up and is 680 high, so its top is at 700 of 720. Without ignoreX,
  // the x anchors would be 80 / 1280 and 1200 / 1280.
  EXPECT_NEAR(rt->anchor_min.y, 20.0f / 720.0f, 1e-6);
  EXPECT_NEAR(rt->anchor_max.y, 700.0f / 720.0f, 1e-6);
}

TEST(ScreenGeometry, NoInternetPlugFollowsReachabilityAndTheUpdateButtonHides) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Watcher", "components": [{"type": "NoInternetPlug", "plug": {"ref": 2}}]},
    {"id": 2, "name": "Plug", "active": false},
    {"id": 3, "name": "Update", "components": [{"type": "UpdateAppButton"}]}]})");
  auto* plug = engine::FindObjectOfType<Utility::NoInternetPlug>()->plug.get();
  ASSERT_NE(plug, nullptr);
  EXPECT_FALSE(plug->active_self());
  // The step of 1.1 seconds after each change is longer than the checking interval, so at least
  // one check falls within it.
  engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
  te.StepSeconds(1.1f);  // checked once a second of game time
  EXPECT_TRUE(plug->active_self());
  engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  te.StepSeconds(1.1f);
  EXPECT_FALSE(plug->active_self());
  EXPECT_EQ(engine::FindObject("Update"), nullptr);  // deactivated itself
  // The simulated reachability is shared state, so it is reset for whatever runs next.
  engine::Network::Reset();
}

TEST(SmallComponents, QualityMenuWithOneLevelAndIconAliases) {
  engine::testing::TestEngine te;
  QualityLevels::names = {"Only"};
  auto* o = engine::SceneObject::Create("Quality", nullptr, true);
  auto* fill = engine::SceneObject::CreateChild(o->transform(), "Fill", true);
  auto* menu = o->AddComponent<QualitySettingsMenu>();
  menu->fillProgress = fill->rect_transform();
  menu->SetLevel(0);  // one level: a full bar, no division by zero
  // levelCount holds the highest index rather than the number of names, so one name gives 0.
  EXPECT_EQ(menu->levelCount, 0);
  EXPECT_FLOAT_EQ(fill->rect_transform()->anchor_max.x, 1);
  menu->IncreaseLevel();
  // Raising the level at the highest index leaves it there.
  EXPECT_EQ(menu->targetLevel, 0);

  // Letters, digits, dots, underscores and hyphens are accepted together in one alias.
  EXPECT_TRUE(Texture2DUtils::IsSafeAlias("com.vexo.game_2-hd"));
  // A dot is fine inside a name, but an alias of one or two dots alone is refused, as are the
  // empty string, both kinds of slash and a space.
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "x y"})
    EXPECT_FALSE(Texture2DUtils::IsSafeAlias(bad)) << bad;
  // A file outside the icon folder is neither written nor deleted through an alias.
  const std::string outside = engine::Application::persistent_data_path() + "/victim.png";
  { std::ofstream(outside) << "not an image"; }
  engine::Sprite* sprite = nullptr;
  // The alias would lead one folder up to the file just written. Its content is not an image, so a
  // loader that treated it as a broken icon could delete it; the file must still exist afterwards.
  EXPECT_FALSE(Texture2DUtils::TryLoadIconFor("../victim", sprite));
  EXPECT_TRUE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace Vexo
