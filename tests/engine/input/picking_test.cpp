/*
 * Checks how injected pointer, key and touch input turns into hooks on scene objects and into the
 * Input state of a frame. PickingTest sets up a camera and two overlapping boxes whose Recorders
 * append to one shared list, so a test can compare the exact order of calls across objects.
 * Injected events take effect on the next Step, and Take empties the list between checks. Other
 * tests cover the UI handler that comes before picking, custom pickers, raycasts, and loading a
 * collider from scene data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/subsystem.h"
#include "engine/input/box_collider.h"
#include "engine/input/input.h"
#include "engine/input/physics3d.h"
#include "engine/input/pickable.h"
#include "engine/input/ui_seam.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

using testing::TestEngine;

// Records pointer hooks as "<object>.<hook>" into a shared list.
class Recorder : public Behaviour {
 public:
  // Must be set before the first hook arrives, since Log writes through it unchecked.
  std::vector<std::string>* out = nullptr;
  // Uses the object's name, so two Recorders on one object write identical entries and can be told
  // apart only by their number.
  void Log(const char* what) { out->push_back(scene_object()->name() + "." + what); }
  void OnPointerDown() override { Log("down"); }
  void OnPointerDrag() override { Log("drag"); }
  void OnPointerUp() override { Log("up"); }
  void OnPointerUpAsButton() override { Log("button"); }
  void OnPointerEnter() override { Log("enter"); }
  void OnPointerExit() override { Log("exit"); }
};

// Camera at z = -10 on a 1280 x 720 screen, 72 px per unit; boxes A (z 0)
// and B (z -1, nearer) overlap around the origin.
class PickingTest : public ::testing::Test {
 protected:
  // te_ is the first member, so the engine is already up when this body creates objects.
  PickingTest() {
    SceneObject* c = SceneObject::Create("Main Camera");
    c->set_tag("MainCamera");
    c->transform()->set_position({0, 0, -10});
    cam_ = c->AddComponent<Camera>();
    a_ = AddBox("A", {0, 0, 0}, &a_rec_);
    // The boxes are one unit wide: A covers x from -0.5 to 0.5 and B from 0 to 1. In the tests x =
    // 0.3 is therefore over both, -0.3 over A only and 0.8 over B only.
    b_ = AddBox("B", {0.5f, 0, -1}, &b_rec_);
  }
  // Returns the collider and hands the Recorder back through rec, so that tests can disable either
  // of them on its own.
  BoxCollider* AddBox(const char* name, Vector3 pos, Recorder** rec) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->set_position(pos);
    auto* box = o->AddComponent<BoxCollider>();
    *rec = o->AddComponent<Recorder>();
    (*rec)->out = &calls_;
    return box;
  }
  // Lets tests state pointer positions in world units; the camera turns them into pixels.
  Vector2 At(Vector3 world) { return cam_->WorldToScreenPoint(world); }
  // Returns the calls since the last Take and leaves the list empty, so each check covers only its
  // own steps.
  std::vector<std::string> Take() { return std::exchange(calls_, {}); }

  TestEngine te_;
  Camera* cam_ = nullptr;
  BoxCollider* a_ = nullptr;
  BoxCollider* b_ = nullptr;
  Recorder* a_rec_ = nullptr;
  Recorder* b_rec_ = nullptr;
  std::vector<std::string> calls_;
};

using Calls = std::vector<std::string>;

TEST_F(PickingTest, TopMostGetsThePressDragContinuesOutsideAndReleaseOverIsAButton) {
  Input::InjectPointerDown(At({0.3f, 0, 0}));  // over both: B is nearer the camera
  te_.Step();
  EXPECT_EQ(Take(), (Calls{"B.enter", "B.down"}));
  Input::InjectPointerMove(At({5, 3, 0}));  // off every collider
  te_.Step(3);
  // The pointer moved once, but a held press gives a drag in every frame. The exit comes once, and
  // the drags still go to B although the pointer has left it.
  EXPECT_EQ(Take(), (Calls{"B.exit", "B.drag", "B.drag", "B.drag"}));
  Input::InjectPointerMove(At({0.8f, 0, 0}));
  Input::InjectPointerUp(At({0.8f, 0, 0}));
  te_.Step();
  // In the frame of the release there is no drag; the hover is updated first, then the button hook
  // comes before the up hook.
  EXPECT_EQ(Take(), (Calls{"B.enter", "B.button", "B.up"}));
}

TEST_F(PickingTest, ReleaseElsewhereGivesOnlyUp) {
  Input::InjectPointerDown(At({0.3f, 0, 0}));
  te_.Step();
  Take();
  Input::InjectPointerUp(At({-0.3f, 0, 0}));  // over A only: not the pressed collider
  te_.Step();
  // The up goes to B, where the press began. Hover follows the pointer to A, but A gets no pointer
  // hook beyond enter because it was never pressed.
  EXPECT_EQ(Take(), (Calls{"B.up", "B.exit", "A.enter"}));
}

TEST_F(PickingTest, PressAndReleaseInOneFrameHaveNoDrag) {
  Input::InjectPointerDown(At({-0.3f, 0, 0}));
  Input::InjectPointerUp(At({-0.3f, 0, 0}));
  te_.Step(2);
  // Both events are handled in the first of the two frames, so the second one adds nothing.
  EXPECT_EQ(Take(), (Calls{"A.enter", "A.down", "A.button", "A.up"}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0) == false);
}

TEST_F(PickingTest, DisabledColliderOrComponentGetsNothing) {
  b_->set_enabled(false);
  Input::InjectPointerDown(At({0.3f, 0, 0}));
  te_.Step();
  EXPECT_EQ(Take(), (Calls{"A.enter", "A.down"}));  // the press falls through to A
  Input::InjectPointerUp(At({0.3f, 0, 0}));
  te_.Step();
  Take();

  // A disabled behaviour on the pressed object gets nothing; its enabled sibling does.
  a_rec_->set_enabled(false);
  // Has the same object name as the disabled Recorder. Single entries below thus mean that one of
  // the two was called, not both.
  auto* second = a_->scene_object()->AddComponent<Recorder>();
  second->out = &calls_;
  Input::InjectPointerDown(At({-0.3f, 0, 0}));
  te_.Step();
  Input::InjectPointerUp(At({-0.3f, 0, 0}));
  te_.Step();
  // No enter here: the pointer was already over A after the previous release.
  EXPECT_EQ(Take(), (Calls{"A.down", "A.button", "A.up"}));

  // An inactive object is not picked at all.
  a_->scene_object()->SetActive(false);
  // The pointer was over A, yet the list below stays empty: an inactive object does not even get
  // an exit.
  Input::InjectPointerDown(At({-0.3f, 0, 0}));
  te_.Step();
  EXPECT_EQ(Take(), (Calls{}));
}

class Thrower : public Behaviour {
 public:
  void OnPointerDown() override { throw std::runtime_error("boom"); }
};

TEST_F(PickingTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
  // Sits between the fixture's Recorder and the one added next, so the second B.down proves that
  // hooks after the exception still run.
  b_->scene_object()->AddComponent<Thrower>();
  auto* after = b_->scene_object()->AddComponent<Recorder>();
  after->out = &calls_;
  Input::InjectPointerDown(At({0.3f, 0, 0}));
  te_.Step();
  // Enter goes to all components of the object before down goes to any of them.
  EXPECT_EQ(Take(), (Calls{"B.enter", "B.enter", "B.down", "B.down"}));
  EXPECT_TRUE(te_.HasLogContaining("boom"));
}

TEST_F(PickingTest, UiTakesThePressFirst) {
  bool take = true;
  std::vector<PointerPhase> seen;
  // Sees pointer events before the scene does; returning true takes the event away from picking.
  UiInput::SetHandler([&](const PointerEvent& e) {
    seen.push_back(e.phase);
    return take && e.phase == PointerPhase::Down;
  });
  Input::InjectPointerDown(At({0.3f, 0, 0}));
  // Two frames, so that a drag would show up if the press had reached B.
  te_.Step(2);
  Input::InjectPointerUp(At({0.3f, 0, 0}));
  te_.Step();
  // No press, drag or release; once the UI lets go the mouse hovers over B.
  EXPECT_EQ(Take(), (Calls{"B.enter"}));
  // The handler declined the release, but B still gets none of it, because the press belonged to
  // the UI.
  EXPECT_EQ(seen, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Up}));
  take = false;
  Input::InjectPointerDown(At({0.3f, 0, 0}));
  te_.Step();
  // Only down, since B has been hovered since the earlier release.
  EXPECT_EQ(Take(), (Calls{"B.down"}));
  // The handler refers to locals of this test, so it has to be removed before they go out of
  // scope.
  UiInput::SetHandler(nullptr);
}

TEST_F(PickingTest, CullingMaskAndIgnoreRaycastLayerHideColliders) {
  b_->scene_object()->set_layer(2);  // "Ignore Raycast"
  a_->scene_object()->set_layer(5);
  // Clears bit 5 only. A is hidden because the camera does not draw its layer, and B because of
  // its own layer, so the two rules are tested in one press.
  cam_->culling_mask = ~(1u << 5);
  Input::InjectPointerDown(At({0.3f, 0, 0}));
  te_.Step();
  EXPECT_EQ(Take(), (Calls{}));
}

// A stand-in for the 2D physics picker: hits everything it holds at one depth.
class FlatPicker : public Picker {
 public:
  std::vector<SceneObject*> objects;
  // Ignores the camera and the position, and reports the objects in list order at a depth of 10,
  // which leaves the choice to the tie-break.
  void Pick(const Camera&, Vector2, std::vector<PickHit>& out) override {
    for (SceneObject* o : objects) out.push_back({o, o->transform(), 10});
  }
};

TEST_F(PickingTest, HitsAtTheSameDepthGoToTheRendererDrawnOnTop) {
  // With both boxes off, the hits come from the picker alone.
  a_->set_enabled(false);
  b_->set_enabled(false);
  SceneObject* low = SceneObject::Create("low");
  low->AddComponent<SpriteRenderer>()->sorting_order = 1;
  SceneObject* high = SceneObject::Create("high");
  high->AddComponent<SpriteRenderer>()->sorting_order = 7;
  FlatPicker picker;
  picker.objects = {high, low};
  Pickers::Register(&picker);
  PickHit hit;
  EXPECT_TRUE(Pickers::PickTop(At({0, 0, 0}), hit));
  EXPECT_EQ(hit.object, high);
  // The same objects in the opposite order, to show that sorting_order decides and not the order
  // of the hits.
  picker.objects = {low, high};
  EXPECT_TRUE(Pickers::PickTop(At({0, 0, 0}), hit));
  EXPECT_EQ(hit.object, high);
  // The registry was given a pointer to a local, so it must be taken out before the test returns.
  Pickers::Unregister(&picker);
}

TEST_F(PickingTest, RaycastFindsTheNearestBoxWithItsTag) {
  b_->scene_object()->set_tag("Front");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.3f, 0, -20}, {0, 0, 1}, 100, ~0u, hit));
  EXPECT_EQ(hit.object, b_->scene_object());
  EXPECT_EQ(hit.tag(), "Front");
  // From z = -20 to the front face of B at -1 - 0.5 = -1.5 is 18.5.
  EXPECT_NEAR(hit.distance, 18.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
  b_->scene_object()->set_layer(3);
  // Bit 3 is cleared in the mask, so the ray passes B and goes on to A behind it.
  ASSERT_TRUE(Physics::Raycast({0.3f, 0, -20}, {0, 0, 1}, 100, ~(1u << 3), hit));
  EXPECT_EQ(hit.object, a_->scene_object());
  EXPECT_FALSE(Physics::Raycast({0.3f, 0, -20}, {0, 0, 1}, 10, ~0u, hit));    // too short
  EXPECT_FALSE(Physics::Raycast({0.3f, 0, -20}, {0, 0, -1}, 100, ~0u, hit));  // pointing away
  // Rotated and scaled boxes follow their world matrix.
  a_->transform()->set_euler_angles({0, 0, 45});
  a_->transform()->set_local_scale({2, 2, 2});
  // A square of side 2 turned by 45 degrees reaches sqrt(2), about 1.41, along the x axis. So x =
  // -1.3 is inside, while at (-1.3, 1.3) the sum 2.6 is well past 1.41. An unrotated box would
  // reach only 1.
  EXPECT_TRUE(Physics::Raycast({-1.3f, 0, -20}, {0, 0, 1}, 100, ~(1u << 3), hit));      // inside the diamond
  EXPECT_FALSE(Physics::Raycast({-1.3f, 1.3f, -20}, {0, 0, 1}, 100, ~(1u << 3), hit));  // its cut corner
  // A scale of zero leaves the world matrix without an inverse, and the cast must answer with a
  // miss.
  a_->transform()->set_local_scale({2, 0, 2});
  EXPECT_FALSE(Physics::Raycast({0, 0, -20}, {0, 0, 1}, 100, ~(1u << 3), hit));  // flattened: nothing to hit
}

TEST(InputRegistrations, SystemsAndBoxColliderFieldsFromSceneData) {
  TestEngine te;
  std::vector<std::string> systems;
  // Only the presence of the names is checked, not the order of the entries.
  for (auto& e : Systems::Entries()) systems.push_back(e.name);
  for (const char* name : {"PointerDispatch", "InputSystem"})
    EXPECT_NE(std::find(systems.begin(), systems.end(), name), systems.end()) << name;
  ASSERT_NE(te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "T", "components": [
      {"type": "BoxCollider", "size": [2, 3, 1], "is_trigger": true, "enabled": false}]}]})"),
            nullptr);
  auto* box = Scene::Active()->root_objects().front()->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, (Vector3{2, 3, 1}));
  EXPECT_TRUE(box->is_trigger);
  EXPECT_FALSE(box->enabled());
  // A field name that the component does not register would be logged, so this also covers the
  // spelling of the fields in the scene data.
  EXPECT_FALSE(te.HasLogContaining("unknown field"));
}

TEST(InputState, ButtonsKeysAndTouchesLastTheRightFrames) {
  TestEngine te;
  Input::InjectPointerDown({10, 20});
  Input::InjectKeyDown(KeyCode::Escape);
  te.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mouse_position(), (Vector3{10, 20, 0}));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // Nothing is injected for this frame: the Down states last one frame, while the held states stay
  // until a release.
  te.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Input::InjectPointerUp({12, 20});
  Input::InjectKeyUp(KeyCode::Escape);
  Input::InjectPointerUp({12, 20});  // a second release without a press is dropped
  te.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  // One entry for two injected releases; the keyboard event is not part of this list.
  EXPECT_EQ(Input::pointer_events().size(), 1u);

  Input::InjectTouch(3, TouchPhase::Began, {100, 100});
  te.Step();
  ASSERT_EQ(Input::touch_count(), 1);
  // Touches are looked up by index, and finger_id carries the injected id 3.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).finger_id, 3);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first finger drives the mouse
  te.Step();
  // A finger without a new event stays in the list and turns stationary.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::InjectTouch(3, TouchPhase::Moved, {110, 90});
  te.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The change since the last position: (110, 90) - (100, 100).
  EXPECT_EQ(Input::GetTouch(0).delta_position, (Vector2{10, -10}));
  Input::InjectTouch(3, TouchPhase::Ended, {110, 90});
  te.Step();
  // An ended touch is still listed for this one frame so that code can react to it, and it is gone
  // in the next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  te.Step();
  EXPECT_EQ(Input::touch_count(), 0);
}

}  // namespace
}  // namespace engine
