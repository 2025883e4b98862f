#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/backend.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/finger_tutorial/finger_utils.h"
#include "game/shop_story/cash_desk/c_kassa.h"
#include "tests/game/shop_story/shop_fixture.h"

namespace {

C_KassaScene* OpenDesk(engine::testing::TestEngine& te) {
  if (!game_test::Settle(te)) return nullptr;
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Kassa);
  if (!te.StepUntil([] { return day_test::SceneNow() == "Kassa" && game_test::Idle(); }, 600)) return nullptr;
  te.Step();
  return engine::FindObject("Scripts")->GetComponent<C_KassaScene>();
}

TEST(CashDesk, MixedCoinsCountUpARefusedCoinStaysOutAndTheExactSumEnds) {
  engine::testing::TestEngine te(game_test::GameOptions());
  C_KassaScene* desk = OpenDesk(te);
  ASSERT_NE(desk, nullptr);
  // The voice player's lines come from the scene: every id and amount has its clip.
  auto* voice = C_Audio::Instance();
  for (int id : {7, 8, 9, 10, 27, 28}) EXPECT_TRUE(voice->md_Voises[id]) << id;
  for (int n = 1; n <= 10; ++n) EXPECT_TRUE(voice->md_Coins[n]) << n;
  int first = desk->m_coins;
  EXPECT_TRUE(first == 1 || first == 2 || first == 5 || first == 10);

  desk->m_coins = 10;
  struct Step {
    int coin, sum;
  } steps[] = {{5, 5}, {2, 7}, {5, 7}, {2, 9}, {1, 10}};
  for (auto s : steps) {
    desk->f_SetCoinInKassa(s.coin);
    EXPECT_EQ(desk->Sum(), s.sum) << s.coin;
  }
  EXPECT_TRUE(desk->coinsfull);
  EXPECT_FALSE(desk->m_iskasaOpen);
  EXPECT_TRUE(te.HasLog("Kassa end!!!!!!!!!!!!!!!!!!!"));
  auto* gc = C_GameController::Instance();
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Loc2"; }, 60 * 20));
  EXPECT_TRUE(gc->sceneKassaDone);
  // Back at the counter the after-sale talk is seen, not heard on a black screen.
  te.StepSeconds(1);
  engine::SceneObject* cover = engine::FindObject("Dark");
  ASSERT_NE(cover, nullptr);
  EXPECT_LE(cover->GetComponent<engine::SpriteRenderer>()->color.a, 0.0f);
}

// Drags into the drawer on the real scene; the amount changes every visit.
TEST(CashDesk, DraggedCoinsPayEachAmountAndTheAmountNeverRepeats) {
  engine::testing::TestEngine te(game_test::GameOptions());
  C_KassaScene* desk = OpenDesk(te);
  ASSERT_NE(desk, nullptr);
  ASSERT_TRUE(te.StepUntil([&] { return desk->m_iskasaOpen; }, 60 * 20));
  int last = C_GameController::Instance()->lastCointCount;
  for (int i = 0; i < 50; ++i) {
    desk->f_SetCoinCount();
    ASSERT_NE(C_GameController::Instance()->lastCointCount, last);
    last = C_GameController::Instance()->lastCointCount;
  }
  desk->m_coins = 2;
  engine::Vector3 drawer = desk->mc_Kassa->f_GetPosMoney();
  auto coin = [&](int v) {
    for (auto& c : desk->coins)
      if (c && c->m_ID == v) return c.get();
    return static_cast<C_Part*>(nullptr);
  };
  // Dropped on nothing: not counted.
  shop_test::Drag(te, coin(1)->f_GetPos(), {6, 4, 0}, 30);
  te.StepSeconds(1.2f);
  EXPECT_EQ(desk->Sum(), 0);
  shop_test::Drag(te, coin(1)->f_GetPos(), drawer, 60);
  EXPECT_EQ(desk->Sum(), 1);
  if (const char* shot = std::getenv("VEXO_TEST_SHOTS"))
    if (auto* backend = engine::RenderBackend::current()) backend->SaveScreenshot(std::string(shot) + "/cash_desk.png");
  // Tapped: flies in by itself and counts on arrival.
  shop_test::Tap(te, coin(1)->f_GetPos());
  EXPECT_EQ(desk->Sum(), 1);
  te.StepSeconds(1.2f);
  EXPECT_EQ(desk->Sum(), 2);
  EXPECT_TRUE(desk->coinsfull);
}

// Once the drawer opens, a finger drags the coin of the amount into it, over
// and over, from the idle delay on; the first coin in the drawer ends it.
TEST(CashDesk, TheHintDragsTheAmountsCoinIntoTheDrawerUntilACoinIsIn) {
  using Vexo_Tutorials::FingerUtils;
  engine::testing::TestEngine te(game_test::GameOptions());
  C_KassaScene* desk = OpenDesk(te);
  ASSERT_NE(desk, nullptr);
  ASSERT_TRUE(te.StepUntil([&] { return desk->m_iskasaOpen; }, 60 * 20));
  C_Part* coin = nullptr;
  for (auto& c : desk->coins)
    if (c && c->m_ID == desk->m_coins) coin = c.get();
  ASSERT_NE(coin, nullptr);
  const engine::Vector3 from = coin->f_GetPos(), to = desk->mc_Kassa->f_GetPosMoney();
  te.StepSeconds(desk->fingerDelay - 0.2f);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  ASSERT_TRUE(te.StepUntil([desk] { return desk->FingerShown(); }, 30));
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_TRUE(shop_test::FingerAt(from)) << pass;
    te.StepSeconds(FingerUtils::TAP_DOWN_ANIM_LENGTH + desk->fingerDragDuration + 0.05f);
    EXPECT_TRUE(shop_test::FingerAt(to, 0.15f)) << pass;
    // The release, then the next pass from the coin without a gap.
    ASSERT_TRUE(te.StepUntil([&] { return shop_test::FingerAt(from); }, 60)) << pass;
    EXPECT_TRUE(desk->FingerShown());
  }
  desk->f_SetCoinInKassa(1);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  te.StepSeconds(desk->fingerDelay + 2);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
}

}  // namespace
