#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/backend.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/finger_tutorial/finger_utils.h"
#include "game/foundation/progress/game_progress.h"
#include "game/shop_story/tax_inspector/c_tax_inspector.h"
#include "game/shop_story/tax_inspector/c_tax_inspector_characters.h"
#include "tests/game/shop_story/shop_fixture.h"

namespace {

using Controller = C_TaxInspectorController;
using Inspector = C_MadamOrvelTaxInspecorListener;
using E = PersonEventType;

template <class T>
T* On(const char* object) {
  engine::SceneObject* o = engine::FindObject(object);
  return o ? o->GetComponent<T>() : nullptr;
}
Controller* Master() { return On<Controller>("Scripts"); }

std::shared_ptr<day_test::Recorder> Listen() {
  return day_test::Record({E::SCENE_TAX_INSPECTOR_ACTIVATED, E::TAX_INSPECTOR_STOP_TALK, E::TAX_INSPECTOR_STOP_TALK2,
                           E::TOVKA_STOP_TALK_TO_TAX_INSPECTOR, E::CHANGE_LOCATION_TAX_INSPECTOR_TO_2, E::GO_TO_CLOCK});
}

// Posted the way the hub and the cartoon do it; waits for the scene's first frame.
Controller* OpenVisit(engine::testing::TestEngine& te) {
  if (!game_test::Settle(te)) return nullptr;
  game_test::Post(E::GO_TO_TAX_INSPECTOR);
  if (!te.StepUntil(
          [] {
            return day_test::SceneNow() == "TaxInspector" && game_test::Idle() && Master() && Master()->has_started();
          },
          600))
    return nullptr;
  return Master();
}

// The machine with the tax of this count index, the dialogue skipped.
Controller* ToMachine(engine::testing::TestEngine& te, Controller* c, int index) {
  if (!c) return nullptr;
  C_GameController::Instance()->countCoinsTaxInspector = index;
  game_test::Post(E::CHANGE_LOCATION_TAX_INSPECTOR_TO_2);
  return te.StepUntil([c] { return c->location == 2; }, 600) ? c : nullptr;
}
Controller* OpenMachine(engine::testing::TestEngine& te, int index) { return ToMachine(te, OpenVisit(te), index); }

C_ItemCoin* CoinOf(int value) { return On<C_ItemCoin>(("Coin " + std::to_string(value)).c_str()); }
engine::Vector3 Slot(Controller* c) { return c->posChink->transform()->position(); }
// The sprite's file name ("digit_4"), or empty.
std::string SpriteName(engine::SpriteRenderer* r) {
  std::string n = r && r->sprite ? r->sprite->name() : std::string();
  return n.substr(n.rfind('/') + 1);
}

enum class How { Drag, Tap, Away };
struct Move {
  int coin;
  How how;
  int sum;  // the paid sum after it
};

void Play(engine::testing::TestEngine& te, Controller* c, Move m) {
  C_ItemCoin* coin = CoinOf(m.coin);
  ASSERT_NE(coin, nullptr) << m.coin;
  engine::Vector3 home = coin->transform()->position();
  switch (m.how) {
    case How::Drag:
      shop_test::Drag(te, home, Slot(c));
      break;
    case How::Away:
      shop_test::Drag(te, home, {7, 0, 0});
      break;
    case How::Tap: {
      shop_test::Tap(te, home);
      bool flying = c->currentCoin.get() == coin && coin->moved;
      if (flying) {
        // In flight no other coin can be taken.
        C_ItemCoin* other = CoinOf(m.coin == 1 ? 2 : 1);
        shop_test::Tap(te, other->transform()->position());
        EXPECT_EQ(c->currentCoin.get(), coin);
        EXPECT_EQ(c->sum, m.sum - m.coin) << "counted before it landed";
      }
      te.StepSeconds(1.6f);
      break;
    }
  }
  EXPECT_EQ(c->sum, m.sum) << "coin " << m.coin;
  EXPECT_EQ(c->currentCoin.get(), nullptr);
  te.StepSeconds(0.6f);  // a refused coin's wiggle ends
  EXPECT_NEAR((coin->transform()->position() - home).magnitude(), 0, 1e-3f) << "coin " << m.coin << " is home";
  EXPECT_FALSE(coin->GetComponent<engine::SpriteRenderer>()->enabled()) << "coin " << m.coin;
  // The machine's bounce ran and its animation cleared the bool (the last coin's waits for the check).
  if (!c->Checking()) {
    EXPECT_FALSE(c->checkDevice->GetComponent<engine::Animator>()->GetBool("TakeCoin"));
  }
}

// Exact sums end the counting; a coin that would pass the tax is never taken.
TEST(TaxMachine, CoinSequencesPayExactlyTheTaxAndOvershootsAreRefused) {
  struct Case {
    int index, target;
    std::vector<Move> moves;
    bool paid;
  } cases[] = {
      {0, 4, {{2, How::Drag, 2}, {5, How::Drag, 2}, {2, How::Tap, 4}}, true},
      {1, 6, {{5, How::Away, 0}, {5, How::Drag, 5}, {2, How::Drag, 5}, {1, How::Drag, 6}}, true},
      // From 7 of 8 only the 1 can be taken.
      {2, 8, {{5, How::Drag, 5}, {2, How::Tap, 7}, {10, How::Drag, 7}, {5, How::Drag, 7}, {2, How::Drag, 7}}, false},
      {2, 8, {{5, How::Drag, 5}, {2, How::Drag, 7}, {1, How::Drag, 8}}, true},
      {3, 10, {{10, How::Drag, 10}}, true},
      {3, 10, {{1, How::Drag, 1}, {2, How::Drag, 3}, {5, How::Drag, 8}, {1, How::Tap, 9}, {1, How::Drag, 10}}, true},
  };
  engine::testing::TestEngine te(game_test::GameOptions());
  for (const Case& k : cases) {
    SCOPED_TRACE("tax " + std::to_string(k.target));
    Controller* c = OpenMachine(te, k.index);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->targetSum, k.target);
    // The tax in the cloud: 10 on two pictures, the others on the units alone.
    EXPECT_EQ(SpriteName(c->numberKnopka0.get()), "digit_" + std::to_string(k.target % 10));
    EXPECT_EQ(c->numberKnopka1->scene_object()->active_self(), k.target == 10);
    if (k.target == 10) {
      EXPECT_EQ(SpriteName(c->numberKnopka1.get()), "digit_1");
    }
    for (const Move& m : k.moves) Play(te, c, m);
    EXPECT_EQ(c->Checking(), k.paid);
    // The machine's window shows the paid sum.
    EXPECT_EQ(SpriteName(c->numberCassa0.get()), "display_digit_" + std::to_string(c->sum % 10));
    EXPECT_EQ(SpriteName(c->numberCassa1.get()), c->sum >= 10 ? "display_digit_1" : "");
    EXPECT_EQ(te.CountLog("sum - " + std::to_string(c->sum)), c->sum ? 1 : 0);
    te.ClearLog();
  }
}

// One visit as the child plays it: the walk-in, the talk in turns, the coins,
// the check, the farewell and the hub, with the controller's tax fields.
TEST(TaxInspector, AWholeVisitFromTheWalkInToTheHub) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto* gc = C_GameController::Instance();
  gc->taxInspector = false;
  int counter = GameProgress::GetCounter();
  auto bus = Listen();
  Controller* c = OpenVisit(te);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(gc->taxInspector);
  EXPECT_EQ(gc->nextLevel, C_Enums::LevelsNums::End_day);  // tax is the day's second game
  // The sparkles run at the scene's own speed, whatever the frame time.
  ASSERT_FALSE(c->psMas.empty());
  EXPECT_FLOAT_EQ(c->psMas[0]->playback_speed(), c->psSpeed);
  // The first visit after launch never asks for 4 (the last index starts at 0).
  int index = gc->countCoinsTaxInspector;
  EXPECT_NE(index, 0);
  EXPECT_EQ(gc->lastCointCountTaxInspector, index);

  auto* inspector = On<Inspector>("Inspector");
  ASSERT_NE(inspector, nullptr);
  engine::Vector3 door = inspector->transform()->position();
  // She waits 60 frames at the door, then walks in.
  int frames = 0;
  while (inspector->stay != Inspector::StaysType::WALK && frames < 120) {
    EXPECT_NEAR((inspector->transform()->position() - door).magnitude(), 0, 1e-3f) << frames;
    te.Step();
    ++frames;
  }
  EXPECT_GE(frames, 55);
  EXPECT_LE(frames, 60);
  ASSERT_TRUE(te.StepUntil([&] { return inspector->collided; }, 60 * 10));
  EXPECT_LT(inspector->transform()->position().x, door.x - 5);

  ASSERT_TRUE(te.StepUntil([c] { return c->location == 2; }, 60 * 60));
  EXPECT_TRUE(te.HasLog("location -2"));
  EXPECT_EQ(c->targetSum, Controller::TargetFor(index));
  std::vector<E> dialogue(bus->events.begin() + 1, bus->events.end());
  EXPECT_EQ(dialogue, (std::vector<E>{E::TAX_INSPECTOR_STOP_TALK, E::TOVKA_STOP_TALK_TO_TAX_INSPECTOR,
                                      E::TAX_INSPECTOR_STOP_TALK, E::TOVKA_STOP_TALK_TO_TAX_INSPECTOR,
                                      E::TAX_INSPECTOR_STOP_TALK, E::TOVKA_STOP_TALK_TO_TAX_INSPECTOR,
                                      E::TAX_INSPECTOR_STOP_TALK, E::CHANGE_LOCATION_TAX_INSPECTOR_TO_2}));

  // Left idle, a finger drags the largest coin that fits to the slot, once
  // per idle spell; a press ends it.
  te.StepSeconds(c->fingerDelay - 0.5f);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  ASSERT_TRUE(te.StepUntil([c] { return c->FingerShown(); }, 60));
  auto fitting = [c] {
    C_ItemCoin* best = nullptr;
    for (auto& m : c->monets)
      if (auto* coin = m->GetComponent<C_ItemCoin>();
          coin->Rating() <= c->targetSum && (!best || coin->Rating() > best->Rating()))
        best = coin;
    return best;
  };
  ASSERT_NE(fitting(), nullptr);
  EXPECT_TRUE(shop_test::FingerAt(fitting()->transform()->position()));
  te.StepSeconds(Vexo_Tutorials::FingerUtils::TAP_DOWN_ANIM_LENGTH + c->fingerDragDuration + 0.1f);
  EXPECT_TRUE(shop_test::FingerAt(c->posChink->transform()->position()));
  te.StepSeconds(Vexo_Tutorials::FingerUtils::TAP_UP_ANIM_LENGTH);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);  // one drag; the next after another idle spell
  te.StepSeconds(c->fingerDelay - 0.5f);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  ASSERT_TRUE(te.StepUntil([c] { return c->FingerShown(); }, 60));
  shop_test::Tap(te, {0, 4.5f, 0});
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);

  // The 10 is refused unless it is the tax; then the largest coins that fit.
  if (c->targetSum < 10) Play(te, c, {10, How::Drag, 0});
  for (int coin : {10, 5, 2, 2, 1})
    if (c->sum + coin <= c->targetSum) Play(te, c, {coin, How::Drag, c->sum + coin});
  EXPECT_EQ(c->sum, c->targetSum);
  EXPECT_TRUE(c->Checking());
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  // The machine checks: its lamp blinks.
  engine::SceneObject* lamp = c->checkDevice->transform()->Find("Lamp On")->scene_object();
  int lit = 0;
  for (int i = 0; i < 120; ++i, te.Step()) lit += lamp->active_self();
  EXPECT_GT(lit, 20);
  EXPECT_LT(lit, 100);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);  // no hint while the machine checks
  if (const char* shot = std::getenv("VEXO_TEST_SHOTS"))
    if (auto* backend = engine::RenderBackend::current())
      backend->SaveScreenshot(std::string(shot) + "/tax_machine.png");
  ASSERT_TRUE(te.StepUntil([c] { return c->location == 1; }, 60 * 10));
  EXPECT_FALSE(c->checkDevice->GetComponent<engine::Animator>()->GetBool("GoCheck"));
  EXPECT_TRUE(te.HasLog("location -1"));
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock"; }, 60 * 20));
  EXPECT_TRUE(te.HasLog("Tax increased game counter"));
  EXPECT_EQ(GameProgress::GetCounter(), counter + 1);
  // The farewell drops every listener of the shopkeeper's cue, this log's too.
  ASSERT_GE(bus->events.size(), 3u);
  EXPECT_EQ(std::vector<E>(bus->events.end() - 3, bus->events.end()),
            (std::vector<E>{E::CHANGE_LOCATION_TAX_INSPECTOR_TO_2, E::TAX_INSPECTOR_STOP_TALK2, E::GO_TO_CLOCK}));
  EXPECT_EQ(bus->Count(E::GO_TO_CLOCK), 1);
}

// A visit left between the check and the farewell leaves the counting-over
// flag set; the next visit still starts at the shop with the whole talk.
TEST(TaxInspector, ASecondVisitStartsAtTheShop) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto* gc = C_GameController::Instance();
  Controller* c = OpenVisit(te);
  ASSERT_NE(c, nullptr);
  int first = gc->countCoinsTaxInspector;
  ASSERT_TRUE(te.StepUntil([c] { return c->location == 2; }, 60 * 60));
  Controller::loc1_2 = true;
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Clock));

  auto bus = Listen();
  c = OpenVisit(te);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(gc->countCoinsTaxInspector, first);
  EXPECT_FALSE(Controller::loc1_2);
  EXPECT_EQ(c->location, 1);
  EXPECT_TRUE(c->loc1->active_self());
  EXPECT_FALSE(c->loc2->active_self());
  EXPECT_EQ(c->sum, 0);
  ASSERT_TRUE(te.StepUntil([] { return On<Inspector>("Inspector")->collided; }, 60 * 10));
  ASSERT_TRUE(te.StepUntil([&] { return bus->Count(E::TOVKA_STOP_TALK_TO_TAX_INSPECTOR) >= 1; }, 60 * 20));
  EXPECT_EQ(bus->Count(E::TAX_INSPECTOR_STOP_TALK2), 0);
  EXPECT_EQ(bus->Count(E::GO_TO_CLOCK), 0);
  EXPECT_EQ(day_test::SceneNow(), "TaxInspector");
}

// The coin's flight and the shopkeeper's 3 s to the hub belong to the scene:
// left midway, neither lands in the next one.
TEST(TaxInspector, LeftMidwayNothingFiresIntoTheNextScene) {
  engine::testing::TestEngine te(game_test::GameOptions());
  Controller* c = OpenVisit(te);
  ASSERT_NE(c, nullptr);
  auto* tovka = On<C_TovkaTaxInspectorListener>("Tovka");
  ASSERT_NE(tovka, nullptr);
  c = ToMachine(te, c, 3);
  ASSERT_NE(c, nullptr);
  int arrivals = 0;
  auto count = [&arrivals] { ++arrivals; };
  C_Part::MonetStandInKassa().Add(engine::Delegate<void()>(&arrivals, count));
  shop_test::Tap(te, CoinOf(5)->transform()->position());
  ASSERT_TRUE(CoinOf(5)->moved);
  tovka->OnEvent(E::TAX_INSPECTOR_STOP_TALK2, nullptr, nullptr);
  int counter = GameProgress::GetCounter();
  auto bus = Listen();
  engine::SceneManager::LoadScene("Kassa");
  te.StepSeconds(5);
  C_Part::MonetStandInKassa().Remove(engine::Delegate<void()>(&arrivals, count));
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(bus->Count(E::GO_TO_CLOCK), 0);
  EXPECT_EQ(GameProgress::GetCounter(), counter);
  EXPECT_FALSE(te.HasLog("Tax increased game counter"));
}

}  // namespace
