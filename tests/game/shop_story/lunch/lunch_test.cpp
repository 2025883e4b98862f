#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/scene/find.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/progress/game_progress.h"
#include "game/shop_story/lunch/before_lunch_controller.h"
#include "game/shop_story/lunch/lunch_items.h"
#include "tests/game/shop_story/toys_fixture.h"

namespace {

using E = PersonEventType;
using toys_test::At;

enum class Act { DragRight, DragWrongCake, DragOnOtherTable, TapRight, TapWrong };

bool Eating(C_PersLunchController* who) { return who->anim->GetBool("Eat") || who->anim->GetBool("Eat2"); }

// One round: what the child does, and whether the target starts eating.
void Play(engine::testing::TestEngine& te, Act act, C_PersLunchController* who) {
  auto* plate = who->spriteInTable->scene_object();
  switch (act) {
    case Act::DragRight:
      shop_test::Drag(te, At(toys_test::CakeFor(who, true)), At(plate));
      break;
    case Act::DragWrongCake:
      shop_test::Drag(te, At(toys_test::CakeFor(who, false)), At(plate));
      break;
    case Act::DragOnOtherTable:
      for (auto& other : LunchSceneController::Instance()->pers)
        if (other.get() != who && !Eating(other.get())) {
          shop_test::Drag(te, At(toys_test::CakeFor(who, true)), At(other->spriteInTable.get()));
          break;
        }
      break;
    case Act::TapRight:
      shop_test::Tap(te, At(toys_test::CakeFor(who, true)));
      break;
    case Act::TapWrong:
      shop_test::Tap(te, At(toys_test::CakeFor(who, false)));
      break;
  }
  te.StepSeconds(0.6f);  // a tapped cake's flight, a dropped one's glide
}

// Five feedings with right, wrong and tapped cakes; the end waits the meals'
// length, posts GO_TO_CLOCK and then raises the counter; no hint after it.
TEST(Lunch, FiveFeedingsWithRightWrongAndTappedCakes) {
  engine::testing::TestEngine te(game_test::GameOptions());
  auto rec = day_test::Record();
  ASSERT_TRUE(toys_test::OpenLunch(te));
  auto* m = LunchSceneController::Instance();
  auto* cakes = C_SetCakes::Instance();
  int counter = GameProgress::GetCounter();
  EXPECT_FALSE(m->FingerShown());
  te.StepUntil([&] { return m->FingerShown(); }, 60 * 20);
  ASSERT_TRUE(m->FingerShown());
  // It goes on showing the drag for as long as the child waits.
  te.StepSeconds(10);
  EXPECT_TRUE(m->FingerShown());

  struct Round {
    Act first;  // a wrong try first, or the right act
    Act then;   // the right act
  } rounds[] = {{Act::DragWrongCake, Act::DragRight},
                {Act::TapWrong, Act::TapRight},
                {Act::DragOnOtherTable, Act::DragRight},
                {Act::TapRight, Act::TapRight},
                {Act::DragRight, Act::DragRight}};
  int expected_delay = 0;
  for (int r = 0; r < 5; ++r) {
    C_PersLunchController* who = toys_test::LunchTarget();
    ASSERT_NE(who, nullptr) << r;
    ASSERT_FALSE(Eating(who));
    int bites = toys_test::CakeFor(who, true)->GetComponent<C_ItemIndex>()->GetCountEatIterations();
    bool dragged = rounds[r].then == Act::DragRight;
    Play(te, rounds[r].first, who);
    if (rounds[r].first != rounds[r].then) {
      EXPECT_FALSE(Eating(who)) << r;
      EXPECT_EQ(toys_test::LunchTarget(), who) << r;
      Play(te, rounds[r].then, who);
    }
    EXPECT_TRUE(Eating(who)) << r;
    EXPECT_FLOAT_EQ(who->spriteInTable->color.a, 1) << r;
    EXPECT_FALSE(cakes->targetObject) << r;
    // The next cloud comes as soon as this one eats.
    if (r < 4) {
      EXPECT_NE(toys_test::LunchTarget(), who) << r;
    }
    expected_delay += bites + (dragged && r < 4 ? bites : 0);
  }
  EXPECT_EQ(m->randIndexes.size(), 5u);
  EXPECT_EQ(cakes->finishDelay, expected_delay + 2);  // the last drop adds its bites after the finish was set
  te.StepSeconds(1.1f);
  EXPECT_EQ(m->panel->transform()->local_position(), m->panelHidden);
  EXPECT_EQ(rec->Count(E::GO_TO_CLOCK), 0);
  te.StepSeconds(static_cast<float>(expected_delay) - 2);
  EXPECT_FALSE(m->FingerShown());  // never again after the fifth
  EXPECT_EQ(rec->Count(E::GO_TO_CLOCK), 0);
  te.StepSeconds(1.5f);
  EXPECT_EQ(rec->Count(E::GO_TO_CLOCK), 1);
  EXPECT_EQ(GameProgress::GetCounter(), counter + 1);
}

// A meal's end and the scene's finish are real-time calls tied to the scene:
// leaving early fires neither into the next scene.
TEST(Lunch, DelayedCallsDieWithTheScene) {
  engine::testing::TestEngine te(game_test::GameOptions());
  auto rec = day_test::Record();
  ASSERT_TRUE(toys_test::OpenLunch(te));
  for (int r = 0; r < 5; ++r) {
    auto* who = toys_test::LunchTarget();
    ASSERT_NE(who, nullptr);
    shop_test::Tap(te, At(toys_test::CakeFor(who, true)));
    te.StepSeconds(0.6f);
  }
  ASSERT_GT(C_SetCakes::Instance()->finishDelay, 2);
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Clock));
  te.StepSeconds(30);
  EXPECT_EQ(rec->Count(E::GO_TO_CLOCK), 0);
}

int EventsNamed(const char* clip, const char* function) {
  auto* who = toys_test::LunchTarget();
  auto* c = who ? who->anim->runtime_controller()->FindClip(clip) : nullptr;
  int n = 0;
  if (c)
    for (auto& e : c->events()) n += e.function_name == function;
  return n;
}

// The eating clips are shared and outlive the scene: a second day's lunch
// (the controller's flag cleared at GO_HOME) must not add its events twice.
TEST(Lunch, SecondDayAddsNoSecondClipEvents) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(toys_test::OpenLunch(te));
  auto* gc = C_GameController::Instance();
  EXPECT_TRUE(gc->CharEventsSetted);
  for (const char* clip : {"eat_cake2", "eat_cake_3"})
    for (const char* f : {"HideCakeInTable", "FinishEatCake"}) EXPECT_EQ(EventsNamed(clip, f), 1) << clip << f;
  gc->CharEventsSetted = false;  // as GO_HOME leaves it
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Clock));
  ASSERT_TRUE(toys_test::OpenLunch(te));
  for (const char* clip : {"eat_cake2", "eat_cake_3"})
    for (const char* f : {"HideCakeInTable", "FinishEatCake"}) EXPECT_EQ(EventsNamed(clip, f), 1) << clip << f;
  EXPECT_EQ(EventsNamed("eat_cake2", "Chew"), 6);

  // A bite shows the food in the paws and, at the last, takes it off the table.
  auto* who = toys_test::LunchTarget();
  shop_test::Tap(te, At(toys_test::CakeFor(who, true)));
  te.StepSeconds(0.6f);
  ASSERT_TRUE(Eating(who));
  int bites = who->targetCountIterations;
  ASSERT_GT(bites, 0);
  te.StepSeconds(bites * C_PersLunchController::kEatSeconds + 0.5f);
  EXPECT_LE(who->targetCountIterations, 0);
  EXPECT_EQ(who->spriteInTable->sprite.get(), nullptr);
  EXPECT_FALSE(Eating(who));
}

bool Cheering() {
  auto* c = engine::FindObject("Scripts");
  auto* b = c ? c->GetComponent<BeforeLunchController>() : nullptr;
  if (!b) return false;
  for (auto& kid : b->persAnimators)
    if (kid && !kid->GetBool("Joy")) return false;
  return true;
}

// Before lunch: muted with the sound off, cheers given in order to the
// children with a voice, GO_TO_LUNCH 2 s after the cheer, and not at all
// when the scene is left within those 2 s.
TEST(BeforeLunch, MotherCallsChildrenCheerThenLunch) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto rec = day_test::Record();
  auto* gc = C_GameController::Instance();
  gc->soundsOn = false;
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::BeforeLunch));
  auto* b = engine::FindObject("Scripts")->GetComponent<BeforeLunchController>();
  te.Step(2);
  for (auto* s : {b->allAudio.get(), b->lumoxAudio.get(), b->pumaAudio.get()}) EXPECT_EQ(s->volume, 0);
  EXPECT_TRUE(b->allAudio->is_playing());
  gc->soundsOn = true;
  game_test::Post(E::SOUNDS_ON);
  EXPECT_EQ(b->lumoxAudio->volume, 1);
  EXPECT_FLOAT_EQ(b->allAudio->volume, 0.1f);

  ASSERT_TRUE(te.StepUntil(Cheering, 60 * 30));
  auto* voice = C_Audio::Instance();
  EXPECT_EQ(b->indexAudio, 2);
  EXPECT_EQ(b->pumaAudio->clip.get(), voice->ml_YaHochy[0].get());
  EXPECT_EQ(b->lumoxAudio->clip.get(), voice->ml_YaHochy[1].get());
  te.StepSeconds(1.9f);
  EXPECT_EQ(rec->Count(E::GO_TO_LUNCH), 0);
  te.StepSeconds(0.2f);
  EXPECT_EQ(rec->Count(E::GO_TO_LUNCH), 1);
  ASSERT_TRUE(te.StepUntil([] { return game_test::Idle() && day_test::SceneNow() == "Lunch"; }, 600));

  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::BeforeLunch));
  ASSERT_TRUE(te.StepUntil(Cheering, 60 * 30));
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Clock));
  te.StepSeconds(3);
  EXPECT_EQ(rec->Count(E::GO_TO_LUNCH), 1);
}

}  // namespace

// The children at the back: "Eat" on the first child in the first frame, on each
// further one `delay` frames after the one before; a finished meal puts the
// child's cake away and clears "Eat", and no one else's.
TEST(Lunch, BackChildrenStartOneByOneAndPutTheirCakesAway) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Lunch);
  C_AsynchronState* back = nullptr;
  ASSERT_TRUE(te.StepUntil(
      [&] {
        auto* o = engine::FindObject("Back Kids");
        back = o ? o->GetComponent<C_AsynchronState>() : nullptr;
        return back != nullptr;
      },
      600));
  ASSERT_EQ(back->Kids.size(), 5u);
  EXPECT_EQ(back->delay, 9);
  struct Kid {
    engine::Animator* anim;
    engine::SceneObject* cake;
    int started = -1;
  };
  std::vector<Kid> kids;
  for (auto& a : back->Kids) {
    ASSERT_TRUE(a);
    auto* eats = a->GetComponent<C_SetEatBoolParametr>();
    ASSERT_TRUE(eats && eats->cake);
    kids.push_back({a.get(), eats->cake.get()});
  }

  int frame = 0, wrong = 0;
  auto watch = [&] {
    for (auto& k : kids) {
      bool eating = k.anim->GetBool("Eat");
      if (eating && k.started < 0) k.started = frame;
      // Holding the cake exactly while eating, once started.
      if (k.started >= 0 && eating != k.cake->active_self()) ++wrong;
    }
  };
  // The scene's first frame: its objects appear and run.
  watch();
  EXPECT_EQ(kids[0].started, 0);
  while (frame < 5 * back->delay) {
    te.Step();
    ++frame;
    watch();
  }
  for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i].started, static_cast<int>(i) * back->delay) << i;

  te.StepUntil(
      [&] {
        ++frame;
        watch();
        return std::none_of(kids.begin(), kids.end(), [](const Kid& k) { return k.anim->GetBool("Eat"); });
      },
      60 * 60);
  EXPECT_EQ(wrong, 0);
  for (size_t i = 0; i < kids.size(); ++i) {
    EXPECT_FALSE(kids[i].anim->GetBool("Eat")) << i;
    EXPECT_FALSE(kids[i].cake->active_self()) << i;
  }
}
