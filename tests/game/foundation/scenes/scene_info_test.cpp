#include "game/foundation/scenes/scene_info.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "tests/game/foundation/game_fixture.h"

// At global scope, as the game's buffers are: the removal line names the type.
class CountBuffer : public Buffer {
 public:
  int count = 7;
  std::vector<int> items{1, 2};
  int resets = 0;
  void Reset() override {
    count = 0;
    items.clear();  // the subclass's own list exists when Reset runs
    ++resets;
  }
};

// Answers the hub's event without leaving, like the dress-up scene's buffer.
class StayingBuffer : public Buffer {
 public:
  bool start_clips = true;
  void Reset() override { start_clips = true; }
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override { start_clips = false; }
};

namespace {

using game_test::Settle;

TEST(SceneInfo, BuffersAreFoundLaterAndEndOnTheHubEventUnlessTheyOverride) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(Settle(te));
  auto* gc = C_GameController::Instance();
  auto* bus = EvenetManager::Instance();
  size_t controller_entries = bus->ListenerCount(PersonEventType::GO_TO_CLOCK);

  auto counted = Buffer::Create<CountBuffer>();
  EXPECT_EQ(counted->resets, 1);
  EXPECT_EQ(counted->count, 0);
  EXPECT_TRUE(counted->items.empty());
  auto staying = Buffer::Create<StayingBuffer>();
  auto teacher = Buffer::Create<TeacherBuffer>();
  EXPECT_EQ(teacher->skinIndex, -1);
  teacher->skinIndex = 2;
  SceneInfo* here = gc->GetCurrentSceneInfo();
  here->AddBuffer(counted);
  here->AddBuffer(staying);
  here->AddBuffer(teacher);
  EXPECT_EQ(counted->scene_info(), here);
  EXPECT_EQ(here->GetAllBuffersOfType<Buffer>().size(), 3u);
  EXPECT_EQ(
      here->GetAllBuffersThat<Buffer>([](const Buffer& b) { return dynamic_cast<const TeacherBuffer*>(&b); }).size(),
      1u);
  EXPECT_EQ(bus->ListenerCount(PersonEventType::GO_TO_CLOCK), controller_entries + 3);

  // Another scene finds it through the controller.
  engine::SceneManager::LoadSceneNow("InitScene");
  te.Step(1);
  ASSERT_EQ(gc->GetBuffer<TeacherBuffer>(), teacher);
  EXPECT_EQ(gc->GetBuffer<TeacherBuffer>()->skinIndex, 2);

  // Buffers are called before the controller, which then loads the hub.
  std::weak_ptr<CountBuffer> gone = counted;
  counted.reset();
  te.ClearLog();
  game_test::Post(PersonEventType::GO_TO_CLOCK);
  EXPECT_TRUE(te.HasLog("Removing CountBuffer"));
  EXPECT_TRUE(te.HasLog("Removing TeacherBuffer"));
  EXPECT_TRUE(gone.expired());  // neither record nor bus holds it any more
  EXPECT_EQ(teacher->scene_info(), nullptr);
  EXPECT_EQ(gc->GetBuffer<TeacherBuffer>(), nullptr);
  EXPECT_EQ(gc->GetBuffer<StayingBuffer>(), staying);
  EXPECT_FALSE(staying->start_clips);
  EXPECT_EQ(bus->ListenerCount(PersonEventType::GO_TO_CLOCK), controller_entries + 1);
  EXPECT_EQ(Vexo::SceneManagement::SceneLoaderBase::GetTargetSceneName(), "Clock");
}

TEST(SceneInfo, RecordsCountLoadsOfTheirIndexAndKeepTheIndexTheyAreAskedFor) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(Settle(te));
  auto* gc = C_GameController::Instance();
  int menu = engine::SceneManager::BuildIndexOf("MainMenu");
  ASSERT_EQ(gc->GetCurrentSceneInfo()->ID(), menu);
  SceneInfo* other = gc->GetSceneInfo(0);
  EXPECT_EQ(other->ID(), 0);
  EXPECT_EQ(gc->GetSceneInfo(0), other);

  SceneInfo* record = gc->GetCurrentSceneInfo();
  for (int i = 0; i < 3; ++i) engine::SceneManager::LoadSceneNow("MainMenu");
  EXPECT_EQ(record->Cycle, 3);
  EXPECT_EQ(other->Cycle, 0);
  auto staying = Buffer::Create<CountBuffer>();
  record->AddBuffer(staying);
  staying->count = 5;
  record->Reset();
  EXPECT_EQ(record->Cycle, 0);
  EXPECT_EQ(staying->count, 0);
  other->RemoveBuffer(staying);  // not in that record: its own record is cleared all the same
  EXPECT_EQ(staying->scene_info(), nullptr);
  EXPECT_EQ(record->buffers().size(), 1u);
  record->RemoveAllBuffers();
  EXPECT_TRUE(record->buffers().empty());
}

}  // namespace
