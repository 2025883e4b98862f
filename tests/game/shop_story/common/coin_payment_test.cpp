/*
 * Pays with coins from a small tray built from JSON, moved by pointer input, to check what is
 * judged and where the coins end up. TestCoin takes the scene's part: it names the sprite that
 * passes and counts the calls it gets. Ready() must come first, since it loads the tray, clears
 * the counts, picks the second coin as the right one and waits until both coins are on.
 */
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/scene/find.h"
#include "framework/core/coroutine_handler.h"
#include "game/foundation/coins/coins.h"
#include "tests/game/shop_story/shop_fixture.h"

namespace {

// A scene's answers, recorded.
class TestCoin : public Coin {
 public:
  // Static, so both coins add to the same counts and the counts outlast a scene load.
  static inline int passes = 0, resumes = 0, stops = 0;
  static inline engine::Sprite* needed = nullptr;
  void ResumeFinger() override { ++resumes; }
  void StopFinger() override { ++stops; }
  engine::Vector3 WorldMousePosition() override {
    return engine::Camera::main()->ScreenToWorldPoint(engine::Input::mouse_position());
  }
  engine::Sprite* NeededCoinSprite() override { return needed; }
  void OnCallback_Pass() override { ++passes; }
};
// Lets the JSON below create this class by name, and GetComponent<Coin>() find it through its
// base.
VEXO_REGISTER(TestCoin, Coin) {}

// The placeholder's box is 0.9 wide around (0, 2), so it spans x from -0.45 to 0.45; the stray
// drop at (4, 3) with a coin radius of 0.6 stays well clear of it.
constexpr const char* kTray = R"({"objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic_size": 5.4}]},
  {"id": 10, "name": "Tray", "position": [0, -8, 0], "components": [{"type": "CoinsParent",
    "coins": [{"ref": 11, "component": "TestCoin"}, {"ref": 13, "component": "TestCoin"}],
    "myFinalPosition": {"ref": 20}, "finalPositionSprite": {"ref": 21, "component": "SpriteRenderer"},
    "_coins": ["zvc-1", "zvc-2"], "_otherCoins": ["zvm-1", "zvm-2"]}]},
  {"id": 11, "name": "One", "parent": 10, "components": [{"type": "SpriteRenderer", "sprite": "Art/Shop/coin_1"},
    {"type": "CircleCollider2D", "radius": 0.6}, {"type": "Rigidbody2D", "body_type": "Kinematic"},
    {"type": "TestCoin", "positions": [{"ref": 12}], "parent": {"ref": 10, "component": "CoinsParent"},
     "spriteRenderer": {"ref": 11, "component": "SpriteRenderer"}, "collider": {"ref": 11, "component": "CircleCollider2D"}}]},
  {"id": 12, "name": "Slot One", "parent": 10, "position": [-2, 0, 0]},
  {"id": 13, "name": "Two", "parent": 10, "components": [{"type": "SpriteRenderer", "sprite": "Art/Shop/coin_2"},
    {"type": "CircleCollider2D", "radius": 0.6}, {"type": "Rigidbody2D", "body_type": "Kinematic"},
    {"type": "TestCoin", "amountClipIndex": 1, "otherAmountClipIndex": 1, "positions": [{"ref": 14}],
     "parent": {"ref": 10, "component": "CoinsParent"},
     "spriteRenderer": {"ref": 13, "component": "SpriteRenderer"}, "collider": {"ref": 13, "component": "CircleCollider2D"}}]},
  {"id": 14, "name": "Slot Two", "parent": 10, "position": [2, 0, 0]},
  {"id": 20, "name": "Tray Place", "position": [0, -3, 0]},
  {"id": 21, "name": "Placeholder", "layer": 16, "position": [0, 2, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "Art/Shop/coin_placeholder"}, {"type": "BoxCollider2D", "size": [0.9, 0.9], "is_trigger": true}]}
]})";

struct Tray {
  CoinsParent* parent;
  Coin* one;
  Coin* two;
};

Tray Ready(engine::testing::TestEngine& te) {
  te.LoadSceneJson(kTray);
  te.Step();
  Tray t{engine::FindObject("Tray")->GetComponent<CoinsParent>(), engine::FindObject("One")->GetComponent<Coin>(),
         engine::FindObject("Two")->GetComponent<Coin>()};
  // Cleared after the load, so calls made while loading are not counted.
  TestCoin::passes = TestCoin::resumes = TestCoin::stops = 0;
  TestCoin::needed = t.two->Sprite();
  EXPECT_FALSE(t.one->Enabled());  // off until the tray is in
  Vexo::CoroutineHandler::Start(t.parent->MoveToFinalPositionAndEnable());
  EXPECT_TRUE(te.StepUntil([&] { return t.one->Enabled() && t.two->Enabled(); }, 120));
  return t;
}

TEST(CoinPayment, RightCoinPassesWrongCoinAndStrayDropsComeBack) {
  engine::testing::TestEngine te;
  Tray t = Ready(te);
  // Taken after the tray has come in, because the slots are its children and move with it.
  engine::Vector3 one_home = t.one->transform()->position();
  engine::Vector3 target = t.parent->FinalPositionSprite()->transform()->position();

  // Dropped away from every target: back on its slot, nothing judged.
  shop_test::Drag(te, one_home, {4, 3, 0});
  EXPECT_GT(TestCoin::resumes, 0);
  te.StepSeconds(1);
  EXPECT_NEAR((t.one->transform()->position() - one_home).magnitude(), 0, 1e-3);
  EXPECT_TRUE(t.one->Enabled());
  EXPECT_EQ(TestCoin::passes, 0);

  // The wrong coin over the placeholder: refused, every coin off while it flies back.
  shop_test::Drag(te, one_home, target);
  te.Step(10);
  // Coin two was never touched, yet it must be off as well, so that no second coin can be judged
  // during the return flight.
  EXPECT_FALSE(t.two->Enabled());
  te.StepSeconds(1.5f);
  EXPECT_NEAR((t.one->transform()->position() - one_home).magnitude(), 0, 1e-3);
  EXPECT_TRUE(t.one->Enabled() && t.two->Enabled());
  EXPECT_EQ(TestCoin::passes, 0);

  // The right coin, tapped: it flies to the placeholder by itself and passes once.
  shop_test::Tap(te, t.two->transform()->position());
  EXPECT_TRUE(te.StepUntil([] { return TestCoin::passes == 1; }, 120));
  EXPECT_FALSE(t.one->Enabled() || t.two->Enabled());
  te.StepSeconds(1);
  EXPECT_EQ(TestCoin::passes, 1);

  // Hidden: the tray goes back and every coin is reset onto it.
  Vexo::CoroutineHandler::Start(
      t.parent->Hide(engine::Ref<engine::SpriteRenderer>(t.two->GetComponent<engine::SpriteRenderer>())));
  te.StepSeconds(1);
  EXPECT_NEAR(t.parent->transform()->position().y, -8, 1e-3);
  // The paid coin has to hang under the tray again, or it would not move with it next time.
  EXPECT_EQ(t.two->transform()->parent(), t.parent->transform());
  EXPECT_EQ(t.one->GetComponent<engine::SpriteRenderer>()->sorting_order, 31997);
}

// Fewer drag frames than the tray's minimum make a tap.
TEST(CoinPayment, NineDragFramesAreATapTenADrag) {
  engine::testing::TestEngine te;
  Tray t = Ready(te);
  engine::Vector3 home = t.two->transform()->position();
  // The pull is only 0.1 units, nowhere near the placeholder, so a pass can come only from a tap
  // that sends the coin flying by itself.
  shop_test::Drag(te, home, home + engine::Vector3{0.1f, 0, 0}, 9);
  EXPECT_TRUE(te.StepUntil([] { return TestCoin::passes == 1; }, 120));

  // A fresh tray with cleared counts, so the 0 below speaks for the ten-frame drag alone. The
  // coin's home is read again because t belongs to the earlier load.
  Tray u = Ready(te);
  home = u.two->transform()->position();
  shop_test::Drag(te, home, home + engine::Vector3{0.1f, 0, 0}, 10);
  te.StepSeconds(1.5f);
  EXPECT_EQ(TestCoin::passes, 0);
}

}  // namespace
