#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/input/box_collider.h"
#include "engine/input/input.h"
#include "engine/input/ui_seam.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

using namespace ui_test;
using testing::TestEngine;
using Calls = std::vector<std::string>;

// Collider hooks, recorded as "<object>.<hook>".
class ColliderRecorder : public Behaviour {
 public:
  Calls* out = nullptr;
  void OnPointerDown() override { out->push_back(scene_object()->name() + ".down"); }
  void OnPointerUp() override { out->push_back(scene_object()->name() + ".up"); }
};

// Every UI pointer interface, recorded as "<object>.<event>".
class UiRecorder : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Calls* out = nullptr;
  Vector2 last_delta;
  void Add(const char* e) { out->push_back(scene_object()->name() + "." + e); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData& d) override {
    Add("drag");
    last_delta = d.delta;
  }
  void OnEndDrag(PointerEventData&) override { Add("end"); }
};

void Click(TestEngine& te, Vector2 p) {
  Input::InjectPointerDown(p);
  te.Step();
  Input::InjectPointerUp(p);
  te.Step();
}

// A button in the middle of the screen, a full-screen fade panel with a
// canvas group above it, and a 3D box collider under everything.
class CanvasGroupTest : public ::testing::Test {
 protected:
  CanvasGroupTest() {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform()->set_position({0, 0, -10});
    cam->AddComponent<Camera>();
    SceneObject* box = SceneObject::Create("Box");
    box->AddComponent<BoxCollider>()->size = {20, 20, 1};
    box->AddComponent<ColliderRecorder>()->out = &calls_;

    canvas_ = MakeCanvas();
    button_ = MakeImage(canvas_, "Button", {0, 0}, {200, 80})->scene_object()->AddComponent<Button>();
    button_->on_click.AddListener({this, [this] { calls_.push_back("Button.click"); }});
    fade_ =
        MakeImage(canvas_, "Fade", {0, 0}, {1280, 720}, {0, 0, 0, 0.5f})->scene_object()->AddComponent<CanvasGroup>();
  }
  TestEngine te_;
  Calls calls_;
  SceneObject* canvas_ = nullptr;
  Button* button_ = nullptr;
  CanvasGroup* fade_ = nullptr;
};

TEST_F(CanvasGroupTest, ANonBlockingGroupLetsTheClickThroughToTheButtonBelow) {
  fade_->blocks_raycasts = false;
  Click(te_, ScreenAt({10, 5}));
  EXPECT_EQ(calls_, (Calls{"Button.click"}));
}

TEST_F(CanvasGroupTest, ABlockingGroupTakesThePressFromButtonsAndColliders) {
  Click(te_, ScreenAt({10, 5}));
  Click(te_, ScreenAt({400, 300}));  // outside the button, still over the panel and the box
  EXPECT_TRUE(calls_.empty());
  // The seam reports the press as the UI's.
  PointerEvent down;
  down.phase = PointerPhase::Down;
  down.position = ScreenAt({400, 300});
  EXPECT_TRUE(UiInput::Dispatch(down));
}

TEST_F(CanvasGroupTest, WithoutBlockingUiAPressOutsideUiReachesTheCollider) {
  fade_->blocks_raycasts = false;
  Click(te_, ScreenAt({400, 300}));
  EXPECT_EQ(calls_, (Calls{"Box.down", "Box.up"}));
  // Over the button the UI wins: the collider below gets nothing.
  calls_.clear();
  Click(te_, ScreenAt({0, 0}));
  EXPECT_EQ(calls_, (Calls{"Button.click"}));
}

TEST_F(CanvasGroupTest, NonInteractableGroupOrButtonSwallowsTheClick) {
  fade_->blocks_raycasts = false;
  SceneObject* group_obj = MakeRect(canvas_, "Group", {0, 0}, {1280, 720});
  auto* group = group_obj->AddComponent<CanvasGroup>();
  group->interactable = false;
  button_->transform()->SetParent(group_obj->transform(), false);
  Click(te_, ScreenAt({0, 0}));
  EXPECT_TRUE(calls_.empty());  // taken by the UI, so the box gets nothing either
  group->interactable = true;
  button_->interactable = false;
  Click(te_, ScreenAt({0, 0}));
  EXPECT_TRUE(calls_.empty());
  button_->interactable = true;
  Click(te_, ScreenAt({0, 0}));
  EXPECT_EQ(calls_, (Calls{"Button.click"}));
}

TEST(EventSystemTest, FirstCanvasCreatesOnePersistentEventSystem) {
  TestEngine te;
  EXPECT_EQ(EventSystem::current(), nullptr);
  MakeCanvas("A");
  MakeCanvas("B");
  EventSystem* es = EventSystem::current();
  ASSERT_NE(es, nullptr);
  EXPECT_EQ(es->scene_object()->name(), "EventSystem");
  EXPECT_TRUE(es->scene_object()->scene()->is_persistent());
  int count = 0;
  for (SceneObject* o : Scene::Persistent()->root_objects()) count += o->GetComponent<EventSystem>() != nullptr;
  EXPECT_EQ(count, 1);
  // Disabled, it takes no pointers: the seam says "not the UI's".
  es->set_enabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  MakeCanvas("C");
  EXPECT_EQ(EventSystem::current(), nullptr);  // still the same, disabled one
}

class DragTest : public ::testing::Test {
 protected:
  DragTest() {
    SceneObject* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "Panel", {0, 0}, {400, 400});
    rec_ = img->scene_object()->AddComponent<UiRecorder>();
    rec_->out = &calls_;
  }
  TestEngine te_;
  Calls calls_;
  UiRecorder* rec_ = nullptr;
};

TEST_F(DragTest, DragBeginsOnlyPastTheThreshold) {
  Vector2 start = ScreenAt({0, 0});
  Input::InjectPointerDown(start);
  te_.Step();
  Input::InjectPointerMove(start + Vector2{6, 6});  // 8.5 px: under the 10 px threshold
  te_.Step();
  EXPECT_EQ(calls_, (Calls{"Panel.down"}));
  Input::InjectPointerMove(start + Vector2{10, 0});  // exactly the threshold
  te_.Step();
  EXPECT_EQ(calls_, (Calls{"Panel.down", "Panel.begin", "Panel.drag"}));
  EXPECT_EQ(rec_->last_delta, (Vector2{10, 0}));  // the first drag carries the whole way from the press
  Input::InjectPointerMove(start + Vector2{30, 0});
  Input::InjectPointerUp(start + Vector2{30, 0});
  te_.Step();
  // Press and drag went to the same object, so the release over it still clicks.
  EXPECT_EQ(calls_,
            (Calls{"Panel.down", "Panel.begin", "Panel.drag", "Panel.drag", "Panel.up", "Panel.click", "Panel.end"}));
}

TEST_F(DragTest, SmallMovesStillClickAndTheThresholdIsConfigurable) {
  EventSystem::current()->pixel_drag_threshold = 50;
  Vector2 start = ScreenAt({0, 0});
  Input::InjectPointerDown(start);
  Input::InjectPointerMove(start + Vector2{40, 0});
  Input::InjectPointerUp(start + Vector2{40, 0});
  te_.Step();
  EXPECT_EQ(calls_, (Calls{"Panel.down", "Panel.up", "Panel.click"}));
}

TEST(ScrollDragTest, DraggingAButtonInAScrollViewScrollsAndDoesNotClick) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  SceneObject* view = MakeImage(canvas, "View", {0, 0}, {200, 200})->scene_object();
  auto* scroll = view->AddComponent<ScrollRect>();
  SceneObject* content = MakeRect(view, "Content", {0, 0}, {200, 600});
  content->rect_transform()->pivot = {0.5f, 1};
  content->rect_transform()->set_anchors({0, 1}, {1, 1});
  content->rect_transform()->size_delta = {0, 600};
  content->rect_transform()->set_anchored_position({0, 0});
  scroll->content = content->rect_transform();
  scroll->horizontal = false;
  scroll->movement_type = MovementType::Clamped;
  scroll->inertia = false;
  int clicks = 0;
  SceneObject* item = MakeImage(content, "Item", {0, 0}, {180, 80})->scene_object();
  item->rect_transform()->set_anchors({0.5f, 1}, {0.5f, 1});
  item->rect_transform()->set_anchored_position({0, -50});  // centre 50 below the content's top
  Button* b = item->AddComponent<Button>();
  b->on_click.AddListener({&clicks, [&clicks] { ++clicks; }});
  te.Step();

  Vector2 p = ScreenAt({0, 50});  // over the item, at the top of the view
  Input::InjectPointerDown(p);
  te.Step();
  Input::InjectPointerMove(p + Vector2{0, 60});  // drag up: the content follows
  te.Step();
  Input::InjectPointerUp(p + Vector2{0, 60});
  te.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->rect_transform()->anchored_position().y, 60, 0.01f);
  // A plain tap on the item (scrolled up by 60) still clicks.
  Click(te, ScreenAt({0, 50 + 60}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
