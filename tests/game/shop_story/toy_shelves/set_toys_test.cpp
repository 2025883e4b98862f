#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/sprite_renderer.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/shop_story/toys_fixture.h"

namespace {

using E = PersonEventType;
using toys_test::At;

// The panel item: drags only after the start event, one start event per item,
// a glide home during which it cannot be picked, and home again on focus loss.
TEST(ItemSet, FollowsItsRulesBeforeAndDuringPlay) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::SetToysOnShelves));
  ASSERT_TRUE(te.StepUntil([] { return !toys_test::ToysInPanel().empty(); }, 600));
  int starts = 0;
  auto count = [&starts] { ++starts; };
  C_ItemSet::itemStartDrag() += engine::Delegate<void()>(&starts, count);

  // The panel is still sliding in: a drag moves nothing.
  C_ItemSet* item = toys_test::ToysInPanel()[0];
  te.Step(2);
  ASSERT_FALSE(item->GameStarted());
  engine::Vector3 home = item->transform()->local_position();
  shop_test::Drag(te, At(item), At(item) + engine::Vector3{0, 3, 0});
  EXPECT_EQ(item->transform()->local_position(), home);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(C_SetToys::Instance()->targetObject.get(), nullptr);

  ASSERT_TRUE(te.StepUntil([&] { return item->GameStarted(); }, 60 * 60));
  home = item->transform()->local_position();
  engine::Vector3 home_world = At(item);
  // Released over the empty wall above the shelves: back home in 0.5 s, not pickable meanwhile.
  shop_test::Drag(te, home_world, {2, 5, 0});
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(C_SetToys::Instance()->targetObject.get(), item);
  EXPECT_TRUE(item->Backing());
  EXPECT_FALSE(item->CanDrug());
  item->f_StartMove();
  EXPECT_FALSE(item->Drugging());
  te.StepSeconds(0.55f);
  EXPECT_FALSE(item->Backing());
  EXPECT_TRUE(item->CanDrug());
  EXPECT_EQ(item->transform()->local_position(), home);

  // A second drag raises no second start event; losing focus midway sends it home.
  engine::Input::InjectPointerDown(shop_test::Screen(home_world));
  te.Step();
  for (int i = 1; i <= 10; ++i) {
    engine::Input::InjectPointerMove(shop_test::Screen(home_world + engine::Vector3{0.3f * i, 0.3f * i, 0}));
    te.Step();
  }
  EXPECT_TRUE(item->Drugging());
  EXPECT_EQ(starts, 1);
  te.engine().SendFocus(false);
  te.Step();
  te.engine().SendFocus(true);
  te.Step();
  EXPECT_FALSE(item->Drugging());
  EXPECT_TRUE(item->Backing());
  te.StepSeconds(0.55f);
  EXPECT_EQ(item->transform()->local_position(), home);
  engine::Input::InjectPointerUp(shop_test::Screen(home_world));
  te.Step();

  // No lunch here: a tap changes nothing.
  shop_test::Tap(te, home_world);
  te.StepSeconds(0.6f);
  EXPECT_FALSE(item->MovingToDestination());
  EXPECT_EQ(item->transform()->local_position(), home);
  C_ItemSet::itemStartDrag() -= engine::Delegate<void()>(&starts, count);
}

// The shelf lays out the order, a wrong drop changes nothing, the four right
// drops end the scene with the counter raised before GO_TO_CLOCK.
TEST(SetToys, PlacesTheOrderAndGoesBackToTheHub) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto* gc = C_GameController::Instance();
  gc->needGoods = std::make_shared<std::vector<int>>(std::vector<int>{3, 9, 14, 0});
  auto rec = day_test::Record();
  int counter = GameProgress::GetCounter();
  int counter_at_clock = -1;
  struct AtClock : IListener {
    int* out;
    void OnEvent(PersonEventType, engine::Component*, engine::Object*) override { *out = GameProgress::GetCounter(); }
  };
  auto at_clock = std::make_shared<AtClock>();
  at_clock->out = &counter_at_clock;
  EvenetManager::Instance()->AddListener(E::GO_TO_CLOCK, at_clock);
  ASSERT_TRUE(toys_test::OpenToys(te));

  auto* m = C_SetToys::Instance();
  auto* goods = m->c_goodsController.get();
  EXPECT_EQ(m->Order(), (std::vector<int>{3, 9, 14, 0}));
  ASSERT_EQ(goods->ml_indexChoiseNeed.size(), 4u);
  EXPECT_EQ(goods->ml_indexChoiseNeed[0], 0);
  std::set<int> taken(goods->ml_indexChoiseNeed.begin(), goods->ml_indexChoiseNeed.end());
  for (int p : goods->ml_indexChoise) EXPECT_TRUE(taken.insert(p).second) << "place " << p << " used twice";
  EXPECT_EQ(taken.size(), goods->ml_GoodsPos.size());
  std::set<engine::SceneObject*> fillers;
  for (auto& t : goods->ml_prefabsChoise) {
    EXPECT_TRUE(fillers.insert(t.get()).second);
    EXPECT_EQ(std::count(goods->ml_prefabsChoiseNeed.begin(), goods->ml_prefabsChoiseNeed.end(), t), 0);
  }
  for (auto& spot : m->needGoodsList) EXPECT_FLOAT_EQ(spot->GetComponent<engine::SpriteRenderer>()->color.a, 0.5f);
  EXPECT_TRUE(te.HasLog("пулОбъектов 11"));

  // The hint comes 3 s after the panel is in place.
  EXPECT_FALSE(m->FingerShown());
  te.StepSeconds(3.1f);
  EXPECT_TRUE(m->FingerShown());

  // A picture dropped on another good's spot goes home.
  auto items = toys_test::ToysInPanel();
  ASSERT_EQ(items.size(), 4u);
  engine::Vector3 home = At(items[0]);
  shop_test::Drag(te, home, At(toys_test::SpotFor(items[1])));
  te.StepSeconds(0.6f);
  EXPECT_EQ(m->currentCount, 0);
  EXPECT_EQ(At(items[0]), home);
  EXPECT_TRUE(m->FingerShown());

  for (size_t k = 0; k < items.size(); ++k) {
    engine::Ref<C_ItemSet> item(items[k]);
    auto* spot = toys_test::SpotFor(items[k]);
    ASSERT_NE(spot, nullptr);
    shop_test::Drag(te, At(items[k]), At(spot));
    if (k + 1 < items.size()) {
      te.Step();
      EXPECT_EQ(m->currentCount, static_cast<int>(k + 1));
      EXPECT_FALSE(item);
      EXPECT_FLOAT_EQ(spot->GetComponent<engine::SpriteRenderer>()->color.a, 1);
      EXPECT_FALSE(m->FingerShown());  // gone for good after the first placement
      te.StepSeconds(3.5f);
      EXPECT_FALSE(m->FingerShown());
    }
  }
  EXPECT_EQ(rec->Count(E::GO_TO_CLOCK), 1);
  EXPECT_EQ(counter_at_clock, counter + 1);
  EXPECT_TRUE(te.HasLog("Warehouse increased game counter"));
  EXPECT_EQ(gc->nextLevel, C_Enums::LevelsNums::Lunch);
}

TEST(SetToys, DrawsFourDistinctGoodsWithoutAnOrder) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  if (auto& need = C_GameController::Instance()->needGoods) need->clear();
  ASSERT_TRUE(toys_test::OpenToys(te));
  auto order = C_SetToys::Instance()->Order();
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 4u);
  for (int g : order) EXPECT_TRUE(g >= 0 && g <= 17) << g;
  EXPECT_EQ(toys_test::ToysInPanel().size(), 4u);
}

}  // namespace
