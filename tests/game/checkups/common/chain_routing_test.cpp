/*
 * Checks how a checkup chain starts, moves on and ends, using the scene flow of a running test
 * engine. The chain's position is the counter of a DocBuffer held by a scene's info: at 0 the next
 * stop is Temperature, at 1 it is Clock, and with no buffer the route also goes to Clock. The
 * tests repeat taps and calls on purpose, since one scene must yield one buffer, one event and one
 * step of progress.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_manager.h"
#include "game/checkups/common/checkup_route.h"
#include "game/checkups/common/doc_buffer.h"
#include "game/day_cycle/selections/pro_selection.h"
#include "game/day_cycle/selections/teacher_and_dress.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using E = PersonEventType;

// Counts DocBuffers over scene ids 0 to 63, skipping ids with no scene info, so a duplicate is
// found even when it hangs on a scene other than the current one.
int Buffers() {
  int n = 0;
  for (int id = 0; id < 64; ++id)
    if (SceneInfo* info = C_GameController::Instance()->GetSceneInfo(id))
      n += static_cast<int>(info->GetAllBuffersOfType<DocBuffer>().size());
  return n;
}

// Collects log messages, each closed by a newline, for as long as the object lives. The callback
// holds this object's address, so the object must stay where it was built, and the destructor has
// to unsubscribe before the string goes.
struct Lines {
  std::string all;
  int id =
      engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType) { all += m + "\n"; });
  ~Lines() { engine::Log::Unsubscribe(id); }
};

TEST(CheckupChain, TheDoctorButtonStartsOneChainWithATestOfTheBuildAfterDressUp) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  ProSelectionMaster::didWalking = true;
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::ProSelection));
  auto* doctor = engine::FindObject("Doctor Button")->GetComponent<GoToTeacherAndDressDocSQ>();
  ASSERT_NE(doctor, nullptr);
  // Taken before the taps: starting a chain must not count as progress, which is compared again
  // once DressMe has loaded.
  int before = GameProgress::GetCounter();
  doctor->Button_GoToScene();
  doctor->Button_GoToScene();  // a second tap before the scene changes
  EXPECT_EQ(Buffers(), 1);
  // The draw only offers tests this build holds.
  ASSERT_FALSE(CheckupRoute::sceneAfterDressMe.empty());
  EXPECT_TRUE(engine::SceneManager::IsInBuild(CheckupRoute::sceneAfterDressMe));
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "DressMe" && game_test::Idle(); }, 1200));
  auto teacher = C_GameController::Instance()->GetBuffer<TeacherBuffer>();
  ASSERT_NE(teacher, nullptr);
  EXPECT_EQ(teacher->skinIndex, 0);
  EXPECT_EQ(GameProgress::GetCounter(), before);
  ProSelectionMaster::didWalking = false;
}

TEST(CheckupChain, CheckAndSwitchSceneRoutesByTheBufferAndActsOncePerScene) {
  struct Case {
    const char* name;
    bool chain;
    int startCounter;
    const char* line;  // empty: no hub line
    const char* lands;
    int buffers;
  };
  const Case cases[] = {
      {"no chain", false, 0, "first   D OMEGALUL C", "Clock", 0},
      {"the drawn test ends", true, 0, "", "Temperature", 1},
      {"the thermometer ends", true, 1, "D OMEGALUL C", "Clock", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestEngine te(game_test::GameOptions());
    ASSERT_TRUE(game_test::Settle(te));
    ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::ProSelection));
    auto rec = day_test::Record({E::GO_TO_CLOCK});
    if (c.chain) DocBuffer::StartChain()->counter = c.startCounter;
    int before = GameProgress::GetCounter();
    Lines lines;
    DocBuffer::CheckAndSwitchScene();
    DocBuffer::CheckAndSwitchScene();  // a second path to the same end
    // An expected log line marks the cases that go home; the chain that moves on to the
    // thermometer logs none, sends no GO_TO_CLOCK and leaves progress alone.
    bool home = *c.line != 0;
    EXPECT_EQ(rec->Count(E::GO_TO_CLOCK), home ? 1 : 0);
    EXPECT_EQ(GameProgress::GetCounter(), before + (home ? 1 : 0));
    if (home) {
      // The added newline ties the match to the end of a message. The text before it is free, so
      // the shorter line would also be found inside the longer one.
      EXPECT_NE(lines.all.find(std::string(c.line) + "\n"), std::string::npos) << lines.all;
    }
    EXPECT_EQ(Buffers(), c.buffers);  // GO_TO_CLOCK ends the chain's buffer
    ASSERT_TRUE(te.StepUntil([&] { return day_test::SceneNow() == c.lands && game_test::Idle(); }, 900));
    if (c.chain && !home) {
      // Two calls were made from counter 0, so 1 here shows that the second did not advance the
      // chain to 2.
      EXPECT_EQ(C_GameController::Instance()->GetBuffer<DocBuffer>()->counter, 1);
    }
  }
}

TEST(CheckupChain, AChainLeftMidwayHandsNoCounterToTheNext) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::ProSelection));
  auto first = DocBuffer::StartChain();
  first->counter = 1;  // the test ended, then the child went home from the thermometer
  auto second = DocBuffer::StartChain();
  // The second start hands back the existing buffer with its counter set from 1 to 0. A leftover 1
  // would send the new chain to the Clock right after its first test.
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->counter, 0);
  EXPECT_EQ(Buffers(), 1);
}

}  // namespace
