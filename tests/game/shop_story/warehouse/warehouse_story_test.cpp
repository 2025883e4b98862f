/*
 * Plays the warehouse scene from opening to leaving on the game's own content and checks the cues
 * posted on the way. The tests open the scene through the shared fixture, step frames until a
 * state or an event shows up, and deliver goods as a player would, while a recorder collects the
 * events. The drawn order of goods has to survive the trip to the porter and back. Smaller tests
 * cover the phrases, the shopkeeper's walk, the screen time-out and delayed calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/application.h"
#include "engine/scene/find.h"
#include "tests/game/shop_story/warehouse_fixture.h"

namespace {

using namespace warehouse_test;

// Looks only at the direct children of one location, because a Tovka stands under both Location 1
// and Location 2 and a search by name alone could return either. Gives nullptr if the location or
// the child is missing.
engine::SceneObject* Child(const char* location, const char* name) {
  engine::SceneObject* loc = engine::FindObject(location);
  if (!loc) return nullptr;
  for (engine::Transform* t : loc->transform()->children())
    if (t->scene_object()->name() == name) return t->scene_object();
  return nullptr;
}

// Compares sprite pointers, so the slot must show the very sprite that serves as the good's
// reference picture, with its renderer switched on.
bool SlotShows(int slot, int good) {
  auto* r = Wh()->pointsInBacketLoc3[slot]->GetComponent<engine::SpriteRenderer>();
  return r->enabled() && r->sprite.get() == Wh()->ReferencePicture(good);
}

TEST(WarehouseStory, CuesFollowEachOtherFromTheOrderToTheToyShelves) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto* gc = C_GameController::Instance();
  // Recording starts before the scene opens, so cues posted during the opening are in the list as
  // well.
  auto rec = RecordAll();
  ASSERT_TRUE(Open(te));
  ASSERT_TRUE(te.StepUntil(Picking, 60 * 120));
  std::vector<int> order = *C_WarehouseController::NeedGoods();
  EXPECT_EQ(gc->needGoods, C_WarehouseController::NeedGoods());  // the toy shelves read this list

  // The child first presses a wrong good once the pig has named the wanted one.
  ASSERT_TRUE(te.StepUntil([] { return Wh()->Puma->talking; }, 60 * 20));
  // Talking has to be seen starting before its end is awaited; otherwise this wait could pass
  // before a word was said.
  ASSERT_TRUE(te.StepUntil([] { return !Wh()->Puma->talking; }, 60 * 20));
  EXPECT_TRUE(Wh()->FingerShowing());
  shop_test::Tap(te, ShelfItemOtherThan(Wanted())->transform()->position());
  EXPECT_EQ(Wh()->goodCount, 0);

  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(te.StepUntil([] { return Wh()->canChooseItem && !Wh()->currentItem; }, 60 * 20));
    DeliverOne(te);
    EXPECT_TRUE(SlotShows(i, order[i])) << i;
    EXPECT_FALSE(Wh()->FingerShowing()) << "the finger shows once, on the first wanted good";
    te.Step(30);
  }
  ASSERT_TRUE(te.StepUntil([&] { return rec->Count(E::GO_TO_SET_TOYS) == 1; }, 60 * 120));

  const std::vector<E> expected = {E::CHANGE_LOCATION_WAREHOUSE_TO_2,
                                   E::TOVKA_STOP_TALK,
                                   E::CHANGE_LOCATION_WAREHOUSE_TO_3,
                                   E::STOP_WAGON,
                                   E::START_DIALOG_WITH_GIRAFE,
                                   E::PIG_STOP_TALK_TO_GIRAFE,
                                   E::SHOW_YOUR_ORDER,
                                   E::ACTIVATE_GOODS_ON_SHELF,
                                   E::GIRAFE_STOP_TALK_TO_PIG,
                                   E::WRONG_CHANGE_OR_GOOD_IS_NOT_IN_BACKET,
                                   E::GOOD_IN_BACKET,
                                   E::GOOD_IN_BACKET,
                                   E::GOOD_IN_BACKET,
                                   E::GOOD_IN_BACKET,
                                   E::PIG_STOP_THANKS,
                                   E::GO_WAGON,
                                   E::GIRAFE_STOP_TALK_TO_PIG,
                                   E::SCENE_WAREHOUSE_ACTIVATED,
                                   E::CHANGE_LOCATION_WAREHOUSE_TO_4,
                                   E::STOP_WAGON,
                                   E::TOVKA_STOP_TALK,
                                   E::GO_TO_SET_TOYS};
  // Keeps the events up to and including the first GO_TO_SET_TOYS and drops later ones. The wait
  // above has proved that the event is there; without it find could return end, and the + 1 would
  // step past it.
  std::vector<E> got(rec->events.begin(), std::find(rec->events.begin(), rec->events.end(), E::GO_TO_SET_TOYS) + 1);
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(gc->warehouse);
  EXPECT_TRUE(gc->raconActive);
  EXPECT_EQ(*gc->needGoods, order);
  EXPECT_EQ(gc->nextLevel, C_Enums::LevelsNums::Lunch);
}

// The giraffe sends the raccoon on the second visit; after the porter's
// puzzle the scene opens at the shelves with the order drawn before.
TEST(WarehouseStory, RaccoonErrandThenResumeAtTheShelvesWithTheOrderKept) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto* gc = C_GameController::Instance();
  // The first visit leaves this flag set at its end, so setting it here makes the scene play as
  // the second visit.
  gc->raconActive = true;
  auto rec = RecordAll();
  ASSERT_TRUE(Open(te));
  ASSERT_TRUE(te.StepUntil([&] { return rec->Count(E::GIRAFE_STOP_TALK_TO_RACON) == 1; }, 60 * 120));
  EXPECT_EQ(rec->Count(E::RACON_GO), 1);
  EXPECT_EQ(rec->Count(E::RACON_STOP), 1);
  EXPECT_EQ(rec->Count(E::ACTIVATE_GOODS_ON_SHELF), 0);
  int colour = static_cast<int>(gc->boxColour);
  EXPECT_GE(colour, static_cast<int>(BoxColour::BLACK));
  EXPECT_LE(colour, static_cast<int>(BoxColour::WHITE));
  std::vector<int> order = *gc->needGoods;
  ASSERT_EQ(order.size(), 4u);
  ASSERT_TRUE(te.StepUntil([] { return !game_test::Idle(); }, 60 * 20)) << "the raccoon leaves for the porter";

  // The porter's end, as that scene posts it.
  ASSERT_TRUE(te.StepUntil(game_test::Idle, 60 * 20));
  game_test::Post(E::SCENE_PORTER_ACTIVATED);
  game_test::Post(E::GO_TO_WAREHOUSE);
  ASSERT_TRUE(te.StepUntil([] { return Wh() && Wh()->has_started(); }, 600));
  EXPECT_EQ(Wh()->location, 3);
  EXPECT_FALSE(Wh()->loc1->active_self());
  EXPECT_FALSE(Wh()->loc2->active_self());
  EXPECT_FALSE(gc->warehouse2);
  EXPECT_EQ(*C_WarehouseController::NeedGoods(), order);
  // The first half already posted some of these cues; clearing the list makes the counts below
  // speak of the resumed visit alone.
  rec->events.clear();
  ASSERT_TRUE(te.StepUntil(Picking, 60 * 30));
  EXPECT_FALSE(gc->scenePorterDone);
  EXPECT_EQ(rec->Count(E::CHANGE_LOCATION_WAREHOUSE_TO_2), 0);
  EXPECT_EQ(rec->Count(E::START_DIALOG_WITH_GIRAFE), 0) << "the dialogue does not start again";
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(te.StepUntil([] { return Wh()->canChooseItem && !Wh()->currentItem; }, 60 * 20));
    DeliverOne(te);
    EXPECT_TRUE(SlotShows(i, order[i])) << i;
  }
  ASSERT_TRUE(te.StepUntil([&] { return rec->Count(E::GO_TO_SET_TOYS) == 1; }, 60 * 120));
}

TEST(WarehouseStory, PhraseAskingForAGoodDependsOnTheGood) {
  using G = C_Enums::Goods;
  const std::vector<std::pair<G, int>> table = {{G::apple, 7}, {G::spagetti, 8}, {G::car, 2},    {G::crown, 2},
                                                {G::horse, 2}, {G::orange, 1},   {G::tomato, 1}, {G::teddybear, 1}};
  for (auto [good, line] : table) EXPECT_EQ(C_MiniPigWarehouseListener::PhraseFor(static_cast<int>(good)), line);
}

TEST(WarehouseScene, ShopkeeperTurnsOnceAndWalksToThePig) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(Open(te));
  ASSERT_TRUE(te.StepUntil([] { return Wh()->location == 2; }, 60 * 60));
  engine::SceneObject* tovka = Child("Location 2", "Tovka");
  ASSERT_NE(tovka, nullptr);
  float x = tovka->transform()->position().x;
  // The yaw has to stay at 180 for twenty frames while x drops by more than 1.5, so a turn
  // repeated during the walk fails at the frame where it happens.
  for (int i = 0; i < 20; ++i) {
    te.Step();
    EXPECT_NEAR(tovka->transform()->local_euler_angles().y, 180, 0.01f) << "frame " << i;
  }
  EXPECT_LT(tovka->transform()->position().x, x - 1.5f);
}

// The keep-screen-awake offer picks the next scene's time-out while the
// screen is dark, before the warehouse unloads; leaving must not undo that.
TEST(WarehouseScene, LeavingKeepsTheTimeOutTheOfferChoseForTheNextScene) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  // 7 is a marker: if leaving the warehouse put back the value found on entry, 7 would show up at
  // the end instead of 60.
  engine::Screen::set_sleep_timeout(7);
  ASSERT_TRUE(Open(te));
  EXPECT_EQ(engine::Screen::sleep_timeout(), -1);
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::AstronomerNew));
  EXPECT_EQ(engine::Screen::sleep_timeout(), 60);
}

TEST(WarehouseScene, DelayedCallsDieWithTheScene) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto rec = RecordAll();
  ASSERT_TRUE(Open(te));
  engine::SceneObject* tovka = Child("Location 1", "Tovka");
  ASSERT_NE(tovka, nullptr);
  auto* anim = tovka->GetComponent<engine::Animator>();
  // The shopkeeper takes the paper; her walk starts 4 s later from a delayed call.
  ASSERT_TRUE(te.StepUntil([&] { return anim->GetBool("TakePaper"); }, 60 * 20));
  engine::TweenHandle walk = tovka->GetComponent<C_TovkaWarehouseListener>()->LastDelayedCall();
  // The handle has to be active first, or finding it inactive after the scene change would prove
  // nothing.
  EXPECT_TRUE(walk.IsActive());
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Clock));
  EXPECT_FALSE(walk.IsActive());
  // Six seconds outlast the 4 s delay, so a call that survived the scene would have fired by now.
  te.StepSeconds(6);
  EXPECT_EQ(rec->Count(E::CHANGE_LOCATION_WAREHOUSE_TO_2), 0);
  EXPECT_EQ(day_test::SceneNow(), "Clock");
}

}  // namespace
