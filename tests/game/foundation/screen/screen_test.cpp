/*
 * Runs the aspect, letterbox, fade and layout components from small JSON scenes in a test engine.
 * The aspect is a stored value: an AspectMaster in a scene picks it from the safe area, and the
 * camera, position and scale components look up their own entry for it when their scene loads. So
 * the safe area or the aspect must be set before LoadSceneJson, and a changed aspect is seen here
 * by loading the scene again. The fade and lock tests depend on stepped frames instead, while the
 * layout helpers are called directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/routines/routine.h"
#include "engine/scene/find.h"
#include "game/foundation/screen/aspect.h"
#include "game/foundation/screen/black_screen.h"
#include "game/foundation/screen/layout.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(Aspect, ChosenFromTheSafeAreaRatioAndStored) {
  struct Case {
    float w, h;
    Vector2 chosen;
  };
  // The nearest ratio wins. 2100 x 1000 is 2.1, which is 0.07 from 19.5:9 (2.167) and 0.1 from
  // 18:9. Portrait 1080 x 1920 is 0.56, below all the entries, so it ends at the smallest, 4:3.
  const Case cases[] = {
      {1920, 1080, {16, 9}}, {2048, 1536, {4, 3}},     {1500, 1000, {4, 3}},  // 1.5: 0.17 from 4:3, 0.28 from 16:9
      {2000, 1000, {18, 9}}, {2100, 1000, {19.5f, 9}}, {2400, 1080, {19.5f, 9}}, {1080, 1920, {4, 3}},  // portrait
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    // A new engine for each case, so no aspect chosen by the case before is still stored.
    engine::testing::TestEngine te;
    EXPECT_EQ(AspectMaster::GetAspect(), (Vector2{2, 1}));  // nothing stored yet
    // Must come before the scene loads, since AspectMaster makes its choice from this area as it
    // comes up.
    engine::Screen::SetSafeArea({0, 0, c.w, c.h});
    te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Aspect", "components": [{"type": "AspectMaster"}]}]})");
    EXPECT_EQ(AspectMaster::GetAspect(), c.chosen);
  }
  // A tie between two entries keeps the earlier one.
  EXPECT_EQ(AspectMaster::Closest({{3, 1}, {1, 1}}, 2), 0);
}

// Each list leaves out some aspect, so both the entry and the default are reached: at 16:9 the
// camera falls back to 5.4 while the position has its own entry, and at 4:3 it is the other way
// round. The scale lists 18:9 alone, so neither aspect matches it.
constexpr const char* kCameras = R"({"objects": [
  {"id": 1, "name": "Cam", "components": [
    {"type": "Camera", "depth": 0},
    {"type": "AspectOrthographic", "aspects": [{"aspect": [4, 3], "value": 6.5}], "_default": 5.4},
    {"type": "CameraLetterBox"}]},
  {"id": 2, "name": "Placed", "components": [{"type": "AspectPosition",
    "aspectsPositions": [{"aspect": [16, 9], "position": [1, 2, 0]}], "_default": [7, 7, 7]},
    {"type": "AspectScale", "scales": [{"aspect": [18, 9], "position": [2, 2, 2]}]}]}
]})";

TEST(Aspect, CamerasPositionsAndScalesFollowTheStoredAspect) {
  engine::testing::TestEngineOptions o;
  o.width = 1024;
  o.height = 768;
  engine::testing::TestEngine te(o);
  // Differs from the 1024 x 768 screen on purpose. No AspectMaster is in this scene to choose
  // again, so the stored 16:9 stands and the letterbox has something to do.
  AspectMaster::SetAspect(16, 9);
  te.LoadSceneJson(kCameras);
  auto* cam = engine::FindObject("Cam")->GetComponent<engine::Camera>();
  EXPECT_EQ(cam->orthographic_size, 5.4f);  // no entry for 16:9: the default
  // Stored 16:9 on a 4:3 screen: bars top and bottom.
  EXPECT_NEAR(cam->rect.x, 0, 1e-5);
  // The screen is 1.333 wide per unit of height and the picture 1.778, so it fills 1.333 / 1.778 =
  // 0.75 of the height. The 0.25 left is split into two bars of 0.125.
  EXPECT_NEAR(cam->rect.y, 0.125f, 1e-5);
  EXPECT_NEAR(cam->rect.width, 1, 1e-5);
  EXPECT_NEAR(cam->rect.height, 0.75f, 1e-5);
  // On a 2:1 screen: bars left and right.
  auto* box = engine::FindObject("Cam")->GetComponent<CameraLetterBox>();
  // Apply takes the size directly, so the other case needs no second engine: 1.778 / 2 = 0.889 of
  // the width, with 0.0556 left on each side.
  box->Apply(2000, 1000);
  EXPECT_NEAR(cam->rect.x, 0.0556f, 1e-3);
  EXPECT_NEAR(cam->rect.width, 0.889f, 1e-3);
  EXPECT_NEAR(cam->rect.height, 1, 1e-5);
  // The scene JSON has no such object; it comes with the letterbox. Its depth lies below Cam's 0
  // and its empty culling mask leaves it no layer to draw.
  auto* black = engine::FindObject("BlackBoxCamera")->GetComponent<engine::Camera>();
  EXPECT_EQ(black->depth, -2);
  EXPECT_EQ(black->culling_mask, 0u);
  auto* placed = engine::FindObject("Placed")->transform();
  EXPECT_EQ(placed->local_position(), (Vector3{1, 2, 0}));
  EXPECT_EQ(placed->local_scale(), (Vector3{1, 1, 1}));  // no 16:9 entry: the default scale

  AspectMaster::SetAspect(4, 3);
  te.LoadSceneJson(kCameras);
  EXPECT_EQ(engine::FindObject("Cam")->GetComponent<engine::Camera>()->orthographic_size, 6.5f);
  EXPECT_EQ(engine::FindObject("Placed")->transform()->local_position(), (Vector3{7, 7, 7}));
}

TEST(BlackScreen, FadesOverItsTimeOnGameTimeAndKeepsTheColourWhenOnlyAlphaChanges) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
    {"id": 2, "name": "Black", "parent": 1, "components": [{"type": "Image", "color": [0, 0, 0, 1]},
     {"type": "BlackScreen"}]}]})");
  auto* bs = BlackScreen::Instance();
  ASSERT_NE(bs, nullptr);
  auto* img = bs->blackScreen.get();
  // The JSON gives the image alpha 1, so the 0 is set by the component.
  EXPECT_EQ(img->color.a, 0);  // starts invisible
  // With no time given the fade takes about a second: still short of 1 after 0.9 s, over by 1.05
  // s.
  auto h = bs->StartRoutine(bs->ChangeAlphaTo(1));
  te.StepSeconds(0.9f);
  EXPECT_LT(img->color.a, 1);
  EXPECT_TRUE(engine::Routines::IsRunning(h));
  te.StepSeconds(0.15f);
  EXPECT_FALSE(engine::Routines::IsRunning(h));
  EXPECT_EQ(img->color.a, 1);

  engine::Time::set_time_scale(0);  // paused: no progress
  // Started while time stands still, so the whole second stepped below must leave alpha at 1; the
  // 0.5 s count once the scale is back.
  h = bs->StartRoutine(bs->ChangeAlphaTo(0, 0.5f));
  te.StepSeconds(1);
  EXPECT_EQ(img->color.a, 1);
  engine::Time::set_time_scale(1);
  te.StepSeconds(0.52f);
  EXPECT_EQ(img->color.a, 0);
  EXPECT_EQ(img->color.r, 0);
}

TEST(Layout, AlignerBoundsAndWidenedPanels) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Row", "position": [10, 0, 0], "components": [{"type": "ChildrenPositionAligner",
      "spacing": [1, 0, 0], "offset": [0, 1, 0], "objectsToAllign": [{"ref": 2}, {"ref": 3}, {"ref": 4}]}]},
    {"id": 2, "name": "A", "components": []}, {"id": 3, "name": "Off", "active": false, "components": []},
    {"id": 4, "name": "B", "components": []},
    {"id": 5, "name": "Box", "components": [{"type": "WorldBounds", "minBounds": [0, 0, 0], "maxBounds": [10, 5, 0]}]}
  ]})");
  engine::FindObject("Row")->GetComponent<ChildrenPositionAligner>()->Allign();
  // Off takes up no place, so B stands one spacing from A. With two active objects the first is
  // one spacing before the row's x of 10 and the second on it: 9 and 10, not 9.5 and 10.5.
  EXPECT_EQ(engine::FindObject("A")->transform()->position(), (Vector3{9, 1, 0}));  // inactive ones do not count
  EXPECT_EQ(engine::FindObject("B")->transform()->position(), (Vector3{10, 1, 0}));

  auto* box = engine::FindObject("Box")->GetComponent<WorldBounds>();
  // Each axis is clamped by itself: 12 to 10, -1 to 0, and 3 to 0 because z has 0 as both its
  // bounds.
  EXPECT_EQ(box->GetBoundedPosition({12, -1, 3}), (Vector3{10, 0, 0}));
  // The bounds are inclusive, so the far corner itself still counts as inside.
  EXPECT_FALSE(box->IsOutOfBounds({10, 5, 0}));
  EXPECT_TRUE(box->IsOutOfBoundsY({1, 5.1f, 0}));

  // At height 1000 a 16:9 picture is 1777.8 wide, which leaves 222.2 of the 2000; the expected
  // 111.1 is half of that.
  Vector2 wide = RectTransformAligner::SizeFor(2000, 1000, 500, 1000, 16.0f / 9);
  EXPECT_NEAR(wide.x, 111.1f, 0.1f);
  EXPECT_EQ(wide.y, 0);
  // 1600 x 900 is exactly 16:9, so nothing is added.
  EXPECT_EQ(RectTransformAligner::SizeFor(1600, 900, 500, 1000, 16.0f / 9), (Vector2{0, 0}));
}

// The locked axes and the rotation come back after each frame's moves; the free axes follow them.
TEST(Layout, LockPositionHoldsTheChosenAxesAndRotation) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Held", "position": [1, 2, 3], "components": [{"type": "LockPosition", "lockX": true,
      "lockZ": true, "lockRotation": true}]},
    {"id": 2, "name": "Free", "position": [1, 2, 3], "components": [{"type": "LockPosition"}]}
  ]})");
  // Lets a frame pass at the scene's pose, the one Held must come back to, before the test moves
  // both objects.
  te.Step();
  for (const char* name : {"Held", "Free"}) {
    engine::Transform* t = engine::FindObject(name)->transform();
    t->set_position({5, 6, 7});
    t->set_rotation(engine::Quaternion::Euler(0, 0, 45));
  }
  te.Step();
  engine::Transform* held = engine::FindObject("Held")->transform();
  // y is not locked, so it keeps the moved 6 while x and z return to 1 and 3.
  EXPECT_EQ(held->position(), (Vector3{1, 6, 3}));
  EXPECT_NEAR(held->euler_angles().z, 0, 1e-3f);
  engine::Transform* free = engine::FindObject("Free")->transform();
  EXPECT_EQ(free->position(), (Vector3{5, 6, 7}));
  EXPECT_NEAR(free->euler_angles().z, 45, 1e-3f);
}

}  // namespace
