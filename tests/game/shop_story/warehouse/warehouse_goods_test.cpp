/*
 * Checks what becomes of a good when the player lets go of it: accepted into the basket, flown
 * there, or sent home. A small JSON scene with four basket slots and one apple runs on a test
 * engine; the tests call the controller and the item directly or inject pointer input, then step
 * frames. Results are read from the controller's counters, the item's state and two item events
 * counted by the fixture. The last test draws orders under many seeds instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/find.h"
#include "game/shop_story/warehouse/c_item.h"
#include "game/shop_story/warehouse/c_warehouse_controller.h"
#include "tests/support/test_engine.h"

namespace {

// A basket at the origin, one apple on the shelf at (5, 3) and an order
// that wants the apple first.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographic_size": 5.4}]},
  {"id": 2, "name": "Basket Centre", "components": []},
  {"id": 3, "name": "Marker", "components": [{"type": "SpriteRenderer", "enabled": false}]},
  {"id": 4, "name": "Apple Picture", "components": [{"type": "SpriteRenderer", "sprite": "Art/Goods/apple"}]},
  {"id": 10, "name": "Slot 1", "components": [{"type": "SpriteRenderer", "enabled": false}]},
  {"id": 11, "name": "Slot 2", "components": [{"type": "SpriteRenderer", "enabled": false}]},
  {"id": 12, "name": "Slot 3", "components": [{"type": "SpriteRenderer", "enabled": false}]},
  {"id": 13, "name": "Slot 4", "components": [{"type": "SpriteRenderer", "enabled": false}]},
  {"id": 20, "name": "Apple", "tag": "item", "position": [5, 3, 0], "scale": [0.8, 0.8, 1],
   "components": [{"type": "SpriteRenderer", "sprite": "Art/Goods/apple"},
                  {"type": "BoxCollider", "size": [1.5, 1.5, 1]}, {"type": "C_Item"}]},
  {"id": 30, "name": "Scripts", "components": [{"type": "C_CheckLokations"},
   {"type": "C_WarehouseController", "pointCenterBacket": {"ref": 2},
    "pointCenterBacketSprite": {"ref": 3, "component": "SpriteRenderer"}, "goods": [{"ref": 4}],
    "pointsInBacketLoc3": [{"ref": 10}, {"ref": 11}, {"ref": 12}, {"ref": 13}]}]}
]})";

struct Fixture {
  engine::testing::TestEngine te;
  C_WarehouseController* wh = nullptr;
  C_Item* item = nullptr;
  int back = 0, arrived = 0;

  // The order is written after the two frames, so whatever those frames put in the list is
  // overwritten by the fixed one.
  Fixture() {
    te.LoadSceneJson(kScene);
    te.Step(2);
    wh = engine::FindObject("Scripts")->GetComponent<C_WarehouseController>();
    item = engine::FindObject("Apple")->GetComponent<C_Item>();
    *C_WarehouseController::NeedGoods() = {0, 1, 2, 3};
    C_Item::ItemBack().Add(engine::Delegate<void()>(&back, [this] { ++back; }));
    C_Item::ItemStandInBuscket().Add(engine::Delegate<void()>(&arrived, [this] { ++arrived; }));
  }
  static engine::Vector3 Screen(engine::Vector3 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
  // Drops z and steps one frame, so the injected move is processed before the caller goes on.
  void PointerAt(engine::Vector3 world) {
    engine::Input::InjectPointerMove({Screen(world).x, Screen(world).y});
    te.Step();
  }
  bool Settle() {
    return te.StepUntil([&] { return !item->backing; }, 300);
  }
  bool InBasket() const { return wh->goodCount == 1 && item->setOnBacket && !item->scene_object()->active_self(); }
  bool Home() const {
    return wh->goodCount == 0 && item->transform()->local_position() == item->m_Start &&
           item->transform()->local_scale() == item->m_StartScale;
  }
};

TEST(WarehouseGoods, ReleaseDecisionByDistance) {
  enum Outcome { Accepted, FliesIn, GoesHome };
  struct Case {
    const char* what;
    engine::Vector3 pointer;  // from the basket's centre
    bool near_pick;           // the item is still where it was picked (a tap)
    int filled;               // basket slots filled before
    Outcome outcome;
  };
  // The limit lies between 1.05 and 1.15 and applies to each axis, not to the straight distance:
  // (-1.05, 1.05) is about 1.48 from the centre, farther than the refused 1.15, and is still
  // accepted.
  const Case cases[] = {
      {"dropped 1.05 from the centre", {1.05f, 0, 0}, false, 0, Accepted},
      {"dropped 1.05 off in x and in y", {-1.05f, 1.05f, 0}, false, 0, Accepted},
      {"dropped 1.15 from the centre, far from the pick", {1.15f, 0, 0}, false, 0, GoesHome},
      {"released 1.15 off but where it was picked", {1.15f, 0, 0}, true, 0, FliesIn},
      {"dropped on a full basket", {0, 0, 0}, false, 4, GoesHome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    engine::Vector3 home = f.item->transform()->position();
    // The scene has four slots, so 4 leaves no room. goodCount is not touched, which is why Home
    // can expect 0 in that row too.
    f.wh->pointCount = c.filled;
    f.wh->currentItem = engine::Ref<C_Item>(f.item);
    // The recorded pick point is shifted, not the item: 0.6 off on both axes still counts as a
    // tap, 3 off in x counts as a drag.
    f.wh->startCurrentItemPosition =
        c.near_pick ? home + engine::Vector3{0.6f, -0.6f, 0} : home + engine::Vector3{3, 0, 0};
    f.PointerAt(c.pointer);
    f.wh->CompareGoodsDrug(f.item);
    ASSERT_TRUE(f.Settle());
    f.te.Step();
    switch (c.outcome) {
      case Accepted:
        EXPECT_TRUE(f.InBasket());
        // A drop inside the limit goes in without a flight, so the arrival event stays silent; the
        // tap case below fires it once.
        EXPECT_EQ(f.arrived, 0);
        EXPECT_TRUE(f.wh->pointsInBacketLoc3[0]->GetComponent<engine::SpriteRenderer>()->enabled());
        break;
      case FliesIn:
        EXPECT_TRUE(f.InBasket());
        EXPECT_EQ(f.arrived, 1);
        EXPECT_TRUE(f.wh->canChooseItem);
        break;
      case GoesHome:
        EXPECT_TRUE(f.Home());
        EXPECT_EQ(f.back, 1);
        EXPECT_FALSE(f.item->setOnBacket);
        break;
    }
  }
}

// A tap on the wanted good sends it into the basket: the item's own release
// reaction (home) must not win over the controller's decision of that frame.
TEST(WarehouseGoods, TapOnTheWantedGoodFliesItIntoTheBasket) {
  Fixture f;
  engine::Vector3 at = Fixture::Screen(f.item->transform()->position());
  // Press and release hit the same screen point one frame apart, so the item is already the
  // current one when the release arrives.
  engine::Input::InjectPointerDown({at.x, at.y});
  f.te.Step();
  ASSERT_EQ(f.wh->currentItem.get(), f.item);
  engine::Input::InjectPointerUp({at.x, at.y});
  f.te.Step();
  EXPECT_FALSE(f.wh->canChooseItem);
  ASSERT_TRUE(f.Settle());
  f.te.Step();
  EXPECT_TRUE(f.InBasket());
  EXPECT_EQ(f.back, 0);
}

TEST(WarehouseGoods, MovesIgnoreRequestsUntilDoneAndEndExactlyAtHome) {
  Fixture f;
  engine::Vector3 start = f.item->m_Start;
  EXPECT_EQ(start, engine::Vector3(5, 3, 0));
  // Held: at the pointer with the offset, in front, at full size.
  f.item->startDrag = true;
  f.PointerAt({1, 1, 0});
  f.item->f_Move();
  // With the pointer at (1, 1) the held item sits 0.2 to its left and 0.2 above it. Its z of -5
  // lies between the shelf at 0 and the camera at -10, and its scale grows from 0.8 to 1.
  EXPECT_NEAR(f.item->transform()->position().x, 0.8f, 1e-4f);
  EXPECT_NEAR(f.item->transform()->position().y, 1.2f, 1e-4f);
  EXPECT_EQ(f.item->transform()->position().z, -5);
  EXPECT_EQ(f.item->transform()->local_scale(), engine::Vector3(1, 1, 1));

  // Only the first request counts: the other two come while the item is already moving, so the end
  // shows one back event and no arrival.
  f.item->f_MoveBack();
  f.item->f_MoveBack();
  f.item->f_MoveToBacket({0, -4, 0});
  engine::Vector3 moving = f.item->transform()->position();
  f.PointerAt({-3, -3, 0});
  f.item->f_Move();  // ignored while it moves on its own
  EXPECT_NE(f.item->transform()->position(), moving);
  ASSERT_TRUE(f.Settle());
  // Ten more frames would expose a leftover move or a repeated event after the landing.
  f.te.Step(10);
  EXPECT_EQ(f.item->transform()->local_position(), start);
  EXPECT_EQ(f.item->transform()->local_scale(), f.item->m_StartScale);
  EXPECT_EQ(f.back, 1);
  EXPECT_EQ(f.arrived, 0);
}

TEST(WarehouseGoods, OrderIsFourDistinctOrderableGoods) {
  Fixture f;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine::Random::InitState(seed);
    // A new empty list and a cleared flag give each seed the same starting point, so no goods
    // carry over from the draw before.
    C_WarehouseController::NeedGoods() = std::make_shared<std::vector<int>>();
    f.wh->selected = false;
    f.wh->RandGoods();
    const auto& order = *C_WarehouseController::NeedGoods();
    ASSERT_EQ(order.size(), 4u) << seed;
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 4u) << seed;
    for (int g : order) {
      EXPECT_GE(g, 0) << seed;
      EXPECT_LE(g, static_cast<int>(C_Enums::Goods::tomato)) << seed;
    }
  }
}

}  // namespace
