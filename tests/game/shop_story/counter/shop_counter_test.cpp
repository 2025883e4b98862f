#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/finger_tutorial/finger_utils.h"
#include "game/foundation/progress/game_progress.h"
#include "game/shop_story/counter/c_loc2.h"
#include "tests/game/shop_story/shop_fixture.h"

namespace {

using E = PersonEventType;
using game_test::Post;

TEST(ShopCounter, MorningShopServesTwoCustomersThenGoesToTheClock) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto rec = day_test::Record();
  auto* gc = C_GameController::Instance();
  gc->countPersonInShop = 1;  // a visit left midway
  gc->StartPlayActionShop = true;
  Post(E::GO_TO_SHOP_START);
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Loc2"; }, 60 * 60));
  EXPECT_EQ(gc->countPersonInShop, 0);
  EXPECT_FALSE(gc->StartPlayActionShop);
  int counter = GameProgress::GetCounter();
  int first = -1;
  for (int served = 0; served < 2; ++served) {
    ASSERT_TRUE(te.StepUntil([] { return C_Loc2::Instance() && C_Loc2::Instance()->has_started(); }, 600));
    int who = C_Loc2::Instance()->m_CurentChar;
    EXPECT_NE(who, first);
    first = who;
    engine::Ref<C_Loc2> scene(C_Loc2::Instance());
    shop_test::ServeOne(te);
    te.Step(5);
    EXPECT_TRUE(!scene || scene->FinishingCoinPhase());
    if (served == 0) {
      ASSERT_TRUE(te.StepUntil([&] { return gc->countPersonInShop == 1 && !scene; }, 60 * 60));
    }
  }
  ASSERT_TRUE(te.StepUntil([&] { return rec->Count(E::GO_TO_CLOCK) == 1; }, 60 * 60));
  EXPECT_EQ(gc->countPersonInShop, 0);
  EXPECT_TRUE(gc->StartPlayActionShop);
  EXPECT_EQ(gc->nextLevel, C_Enums::LevelsNums::Lunch);
  EXPECT_EQ(GameProgress::GetCounter(), counter + 1);
  // The rig carries every animation event the visit waits on.
  for (const auto& line : te.log()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
}

}  // namespace

namespace {

// One scene load of the counter, without playing it.
bool OpenCounter(engine::testing::TestEngine& te) {
  if (!game_test::Settle(te)) return false;
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Loc2);
  return te.StepUntil([] { return C_Loc2::Instance() && C_Loc2::Instance()->has_started() && game_test::Idle(); }, 600);
}

TEST(ShopCounter, CustomersDifferInARowAndTheVisitLengthFollowsTheShop) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(OpenCounter(te));
  auto* m = C_Loc2::Instance();
  for (int i = 0; i < 200; ++i) {
    int before = C_Audio::m_LASTCHAR;
    m->lastGoodIndex = 0;
    m->f_ChoiseCharester();
    ASSERT_NE(m->m_CurentChar, before);
    ASSERT_GE(m->m_CurentChar, 0);
    ASSERT_LT(m->m_CurentChar, 3);
    ASSERT_NE(m->m_CurentGoods, 0);  // drawn against the last goods, 0 on every load
  }

  // The introduction plays only in the action shop, until it has played once.
  auto* gc = C_GameController::Instance();
  struct Intro {
    bool action, done, plays;
  } intros[] = {{false, false, false}, {true, false, true}, {true, true, false}};
  for (const auto& c : intros) {
    gc->StartPlayActionShop = c.action;
    gc->sceneIntroductionDone = c.done;
    engine::Ref<C_Loc2> old(C_Loc2::Instance());
    Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Loc2);
    ASSERT_TRUE(te.StepUntil([&] { return !old && C_Loc2::Instance() && game_test::Idle(); }, 600));
    m = C_Loc2::Instance();
    EXPECT_EQ(m->loc2, c.plays) << c.action << c.done;
    EXPECT_EQ(m->ms_Introduction->active_self(), c.plays);
    EXPECT_EQ(m->ms_Store->active_self(), !c.plays);
  }

  // (action shop, served before) -> served after, posted GO_TO_CLOCK
  struct Case {
    bool action;
    int served;
    int after;
    bool clock;
  } cases[] = {{false, 0, 1, false}, {false, 1, 0, true}, {false, 2, 2, false}, {true, 0, 1, false},
               {true, 1, 2, false},  {true, 2, 0, true},  {true, 3, 3, false}};
  for (const auto& c : cases) {
    auto rec = day_test::Record();
    gc->StartPlayActionShop = c.action;
    gc->countPersonInShop = c.served;
    m->f_Restart();
    EXPECT_EQ(gc->countPersonInShop, c.after) << c.action << c.served;
    EXPECT_EQ(rec->Count(E::GO_TO_CLOCK), c.clock ? 1 : 0) << c.action << c.served;
    if (c.clock) {
      EXPECT_TRUE(gc->StartPlayActionShop);
      EXPECT_EQ(gc->nextLevel, c.action ? C_Enums::LevelsNums::End_day : C_Enums::LevelsNums::Lunch);
    }
  }
}

// The shelf holds distinct goods; the asked goods replaced from the shelf
// when missing; a wrong tap never counts, later releases on nothing neither.
TEST(ShopCounter, WrongGoodsAreAnsweredAndTheRightOnesStartTheFetch) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  Post(E::GO_TO_SHOP);
  ASSERT_TRUE(te.StepUntil(shop_test::ShelfOpen, 60 * 60));
  auto* m = C_Loc2::Instance();
  auto& shelf = m->mc_Goods->ml_indexChoise;
  std::set<int> distinct(shelf.begin(), shelf.end());
  EXPECT_EQ(distinct.size(), shelf.size());
  EXPECT_TRUE(m->mc_Goods->Holds(m->m_CurentGoods));  // asked, or its replacement
  EXPECT_TRUE(te.HasLog("пулОбъектов 15"));

  auto* wrong = shop_test::ShelfItemOtherThan(m->m_CurentGoods);
  ASSERT_NE(wrong, nullptr);
  shop_test::Tap(te, wrong->transform()->position());
  EXPECT_FALSE(m->goodsChoisen);
  shop_test::Tap(te, {0, -4.8f, 0});  // the empty bottom board
  EXPECT_FALSE(m->goodsChoisen);
  auto* right = shop_test::ShelfItem(m->m_CurentGoods);
  shop_test::Tap(te, right->transform()->position());
  EXPECT_TRUE(m->goodsChoisen);
  shop_test::Tap(te, wrong->transform()->position());  // ignored now
  EXPECT_EQ(m->mc_Part->m_ID, m->m_CurentGoods);
}

// The hand taps the asked goods from 3 s after the shelf opens until the
// right goods are tapped. The coin hint taps the wanted coin and drags it to
// the placeholder, one pass at a time, 3.5 s after the coins are ready and
// after the child's last coin action; it ends with the right coin.
TEST(ShopCounter, HintFingersShowWhatToTapAndWhatToDrag) {
  using Vexo_Tutorials::FingerUtils;
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  Post(E::GO_TO_SHOP);
  ASSERT_TRUE(te.StepUntil(shop_test::ShelfOpen, 60 * 60));
  auto* m = C_Loc2::Instance();
  auto* right = shop_test::ShelfItem(m->m_CurentGoods);
  auto* wrong = shop_test::ShelfItemOtherThan(m->m_CurentGoods);
  ASSERT_TRUE(right && wrong);
  te.StepSeconds(2);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  ASSERT_TRUE(te.StepUntil([m] { return m->HandShown(); }, 60 * 2));
  EXPECT_TRUE(shop_test::FingerAt(right->transform()->position()));
  te.StepSeconds(3 * FingerUtils::TAP_ANIM_LENGTH);  // taps on and on
  EXPECT_TRUE(shop_test::FingerAt(right->transform()->position()));
  shop_test::Tap(te, wrong->transform()->position());
  te.StepSeconds(4);
  EXPECT_TRUE(shop_test::FingerAt(right->transform()->position()));  // one hand, still on the right goods
  shop_test::Tap(te, right->transform()->position());
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);

  ASSERT_TRUE(te.StepUntil(shop_test::CoinsReady, 60 * 60));
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  Coin* coin = shop_test::CoinWith(m->NeededCoin(), true);
  Coin* other = shop_test::CoinWith(m->NeededCoin(), false);
  ASSERT_TRUE(coin && other);
  const engine::Vector3 from = coin->transform()->position(), to = shop_test::Placeholder();
  const float wait = m->fingerDelay + 0.5f;
  te.StepSeconds(wait - 0.3f);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  // Three passes (the count must not run down into "for ever"), each a tap
  // on the coin, the drag to the placeholder and a pause without a finger.
  for (int pass = 0; pass < 3; ++pass) {
    ASSERT_TRUE(te.StepUntil([m] { return m->CoinHintShown(); }, 60)) << pass;
    EXPECT_TRUE(shop_test::FingerAt(from)) << pass;
    te.StepSeconds(FingerUtils::TAP_ANIM_LENGTH + m->fingerDuration * 0.5f);
    EXPECT_TRUE(shop_test::FingerAt((from + to) * 0.5f, 0.2f)) << pass;
    te.StepSeconds(m->fingerDuration * 0.5f - 0.05f);
    EXPECT_TRUE(shop_test::FingerAt(to, 0.3f)) << pass;
    te.StepSeconds(0.2f);
    EXPECT_EQ(shop_test::ShownFinger(), nullptr) << pass;
  }
  // A coin taken and dropped elsewhere hides the hint until 3.5 s after it is back.
  ASSERT_TRUE(te.StepUntil([m] { return m->CoinHintShown(); }, 60));
  engine::Vector3 at = other->transform()->position();
  const engine::Vector3 away = at + engine::Vector3{0, 1.5f, 0};
  engine::Input::InjectPointerDown(shop_test::Screen(at));
  te.Step();
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  for (int i = 1; i <= 20; ++i) {
    engine::Input::InjectPointerMove(shop_test::Screen(at + (away - at) * (i / 20.0f)));
    te.Step();
  }
  te.StepSeconds(wait);  // held still: no hint while the coin is in hand
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  engine::Input::InjectPointerUp(shop_test::Screen(away));
  te.Step();
  te.StepSeconds(wait - 0.5f);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  ASSERT_TRUE(te.StepUntil([m] { return m->CoinHintShown(); }, 60 * 2));
  EXPECT_TRUE(shop_test::FingerAt(from));
  // The right coin ends it for good.
  shop_test::Drag(te, coin->transform()->position(), to);
  EXPECT_TRUE(m->FinishingCoinPhase());
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  te.StepSeconds(wait + 1);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
}

}  // namespace

namespace {

// The table cats painted: the first `n` coloured, the rest still grey.
void ExpectCatsPainted(const C_Loc2& m, int n) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m.tableActionCats[i]->enabled(), i < n) << i;
    EXPECT_EQ(m.tableActionNotPaintedCats[i]->enabled(), i >= n) << i;
  }
}

bool StandsAt(const C_Loc2& m, engine::SceneObject* point) {
  engine::Vector3 d = m.charPos->position() - point->transform()->position();
  return engine::Vector2{d.x, d.y}.magnitude() < 0.01f;
}

// While the shopkeeper thinks after the sale its eye bones look up towards
// the constraint's target; after the talk they follow the rig again.
void ExpectEyesTurnWhileThinking(engine::testing::TestEngine& te, C_Loc2& m) {
  SceletonUtilityEyeConstraintExt* look = m.skeletonEyes.get();
  ASSERT_NE(look, nullptr);
  ASSERT_EQ(m.eyes.size(), 2u);
  EXPECT_FALSE(look->enabled());
  ASSERT_TRUE(te.StepUntil([&] { return look->enabled(); }, 60 * 30));
  te.StepSeconds(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    engine::UtilityBone* eye = m.eyes[i].get();
    engine::Vector3 rest = look->transform()->TransformPoint(look->rest_points[i]);
    engine::Vector3 at = eye->transform()->position();
    EXPECT_GT(at.y - rest.y, 0.03f) << i;
    engine::Bone* bone = eye->bone();
    ASSERT_NE(bone, nullptr);
    engine::Vector3 drawn = eye->skeleton_animation->transform()->TransformPoint({bone->world_x, bone->world_y, 0});
    EXPECT_NEAR(drawn.x, at.x, 1e-3f) << i;
    EXPECT_NEAR(drawn.y, at.y, 1e-3f) << i;
  }
  ASSERT_TRUE(te.StepUntil([&] { return !look->enabled(); }, 60 * 30));
  for (auto& eye : m.eyes) EXPECT_EQ(eye->mode, engine::UtilityBone::Follow);
}

// After a morning shop: the introduction once, then three customers, each
// in a fresh load; the first two leave by the door, the third takes the
// candy by the table, and the visit ends at the clock with the end of day next.
TEST(ShopCounter, ActionShopPlaysItsIntroductionOnceAndServesThreeCustomers) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto rec = day_test::Record();
  auto* gc = C_GameController::Instance();
  gc->StartPlayActionShop = true;
  gc->sceneIntroductionDone = false;
  int counter = GameProgress::GetCounter();
  Post(E::GO_TO_SHOP);
  int last = -1;
  for (int served = 0; served < 3; ++served) {
    SCOPED_TRACE(served);
    ASSERT_TRUE(te.StepUntil([] { return C_Loc2::Instance() && C_Loc2::Instance()->has_started(); }, 60 * 60));
    engine::Ref<C_Loc2> m(C_Loc2::Instance());
    EXPECT_EQ(m->loc2, served == 0);
    EXPECT_EQ(m->ms_Introduction->active_self(), served == 0);
    EXPECT_NE(m->m_CurentChar, last);
    last = m->m_CurentChar;
    ExpectCatsPainted(*m, served);
    EXPECT_FALSE(m->orderCloud->scene_object()->active_self());  // no order before the customer is in
    shop_test::ServeOne(te);
    EXPECT_TRUE(gc->sceneIntroductionDone);
    te.Step(2);
    EXPECT_FALSE(m->orderCloud->scene_object()->active_self());  // the goods are in its hands
    if (served == 0) ExpectEyesTurnWhileThinking(te, *m);
    if (served < 2) {
      ASSERT_TRUE(te.StepUntil([&] { return !m || StandsAt(*m, m->ms_DestCharPosBack.get()); }, 60 * 60));
      ASSERT_TRUE(m);
      ExpectCatsPainted(*m, served + 1);
      ASSERT_TRUE(te.StepUntil([&] { return !m; }, 60 * 30));
      EXPECT_EQ(gc->countPersonInShop, served + 1);
    } else {
      ASSERT_TRUE(te.StepUntil([&] { return !m || StandsAt(*m, m->ms_DestCharPos2.get()); }, 60 * 60));
      ASSERT_TRUE(m);
      ExpectCatsPainted(*m, 3);
      ASSERT_TRUE(m->redCatAnimation);
      EXPECT_TRUE(m->redCatAnimation->GetBool("scale"));
    }
  }
  ASSERT_TRUE(te.StepUntil([&] { return rec->Count(E::GO_TO_CLOCK) == 1; }, 60 * 60));
  EXPECT_EQ(gc->countPersonInShop, 0);
  EXPECT_EQ(gc->nextLevel, C_Enums::LevelsNums::End_day);
  EXPECT_EQ(GameProgress::GetCounter(), counter + 1);
  for (const auto& line : te.log()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
}

}  // namespace
