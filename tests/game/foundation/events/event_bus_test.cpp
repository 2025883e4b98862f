/*
 * Checks how the event bus keeps its listener lists and what a post does when listeners change
 * those lists, throw or are destroyed. Listeners append their names to a shared log, so the log
 * shows who ran and in what order. A post walks from the newest registration to the oldest, and
 * each result below follows from that direction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/events/event_manager.h"
#include "tests/support/test_engine.h"

namespace {

constexpr auto kCue = PersonEventType::MINI_PIG_STOP;
constexpr auto kSceneScene = R"({"objects": [{"id": 1, "name": "Root", "components": []}]})";

// A listener that is no engine component, so it can live on a test's stack. It writes into the log
// passed to it, which must outlive it.
struct Recorder : IListener {
  Recorder(std::string n, std::vector<std::string>& log) : name(std::move(n)), calls(log) {}
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {
    calls.push_back(name);
    // Runs after the name is logged, so a listener that throws still shows up in the log.
    if (during) during();
  }
  std::string name;
  std::vector<std::string>& calls;
  std::function<void()> during;
};

// Both component and listener, which lets the tests destroy its object while the bus still holds
// it.
class ListeningComponent : public engine::Behaviour, public IListener {
 public:
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override { ++calls; }
  int calls = 0;
};

struct BusFixture : ::testing::Test {
  engine::testing::TestEngine te;
  EvenetManager* bus = nullptr;
  std::vector<std::string> calls;
  void SetUp() override {
    te.LoadSceneJson(kSceneScene, "A");
    // A bare bus, without the game controller that the start-up template brings.
    if (auto* existing = EvenetManager::Instance()) engine::DestroyImmediate(existing->scene_object());
    auto* o = engine::SceneObject::Create("GameController");
    // Keeps the bus through the scene load that the purge test makes.
    o->DontDestroyOnLoad();
    bus = o->AddComponent<EvenetManager>();
    // Holds only because the earlier bus was destroyed at once rather than at the end of the
    // frame.
    ASSERT_EQ(EvenetManager::Instance(), bus);
  }
};

// The list holds A, B, A: registering again adds another entry instead of being ignored, so A is
// called twice.
TEST_F(BusFixture, PostCallsTheLastRegisteredFirstAndDuplicatesTwice) {
  Recorder a("A", calls), b("B", calls);
  bus->AddListener(kCue, &a);
  bus->AddListener(kCue, &b);
  bus->AddListener(kCue, &a);
  bus->PostNotification(kCue, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
  calls.clear();
  bus->PostNotification(PersonEventType::GO_TO_MYLT, nullptr);  // no list: nothing happens
  bus->RemoveEvent(PersonEventType::GO_TO_MYLT);
  EXPECT_TRUE(calls.empty());
}

// Late is added behind the point the walk has reached, so this post does not call it, and dropping
// the type then removes it too.
TEST_F(BusFixture, ChangesDuringAPostAffectOnlyWhatTheWalkHasNotReached) {
  Recorder a("A", calls), b("B", calls), c("C", calls), late("Late", calls);
  bus->AddListener(kCue, &a);
  bus->AddListener(kCue, &b);
  bus->AddListener(kCue, &c);
  // C removes itself and adds another; B drops the whole type: A still runs.
  c.during = [&] {
    EXPECT_TRUE(bus->RemoveListener(kCue, &c));
    bus->AddListener(kCue, &late);
  };
  b.during = [&] { bus->RemoveEvent(kCue); };
  bus->PostNotification(kCue, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_FALSE(bus->HasList(kCue));
  EXPECT_FALSE(bus->RemoveListener(kCue, &a));
}

// The list shrinks from four entries to one while the walk is at its end. Listeners removed one by
// one are no longer called, so B and C are skipped and A comes next; dropping a whole type, as in
// the test above, does not cut the running walk short.
TEST_F(BusFixture, ListenerRemovingOthersNeverReadsPastTheEnd) {
  Recorder a("A", calls), b("B", calls), c("C", calls), d("D", calls);
  for (auto* r : {&a, &b, &c, &d}) bus->AddListener(kCue, r);
  d.during = [&] {
    bus->RemoveListener(kCue, &d);
    bus->RemoveListener(kCue, &c);
    bus->RemoveListener(kCue, &b);
  };
  bus->PostNotification(kCue, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"D", "A"}));
}

// The walk calls Last, then Thrower; the exception leaves the post, and First is never reached.
TEST_F(BusFixture, ThrowingListenerEndsThePostForEarlierRegistrations) {
  Recorder first("First", calls), thrower("Thrower", calls), last("Last", calls);
  thrower.during = [] { throw std::runtime_error("boom"); };
  bus->AddListener(kCue, &first);
  bus->AddListener(kCue, &thrower);
  bus->AddListener(kCue, &last);
  EXPECT_THROW(bus->PostNotification(kCue, nullptr), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"Last", "Thrower"}));
}

TEST_F(BusFixture, SceneLoadPurgesDestroyedComponentsAndEmptyLists) {
  Recorder keep("Keep", calls);
  auto* actor = engine::SceneObject::Create("Actor")->AddComponent<ListeningComponent>();
  engine::Ref<ListeningComponent> ref(actor);
  bus->AddListener(PersonEventType::RACON_GO, actor);
  bus->AddListener(PersonEventType::RACON_STOP, actor);
  bus->AddListener(PersonEventType::RACON_STOP, &keep);

  // Destruction is put off, so the component can still be read below, but the bus must already
  // pass over it.
  engine::Destroy(actor->scene_object());
  bus->PostNotification(PersonEventType::RACON_GO, nullptr);  // destroying: skipped
  EXPECT_EQ(actor->calls, 0);
  te.LoadSceneJson(kSceneScene, "B");
  te.Step(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(bus->HasList(PersonEventType::RACON_GO));
  // Only the actor's entry is gone. RACON_GO held nothing else and lost its list, while RACON_STOP
  // keeps the listener that is no component.
  EXPECT_EQ(bus->ListenerCount(PersonEventType::RACON_STOP), 1u);
  bus->PostNotification(PersonEventType::RACON_STOP, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"Keep"}));
  EXPECT_EQ(EvenetManager::Instance(), bus);  // the bus itself lives on
}

// Each call removes one entry from one list. The order is the map's, not that of registration:
// GO_HOME was added first but is emptied second, and a third call finds nothing.
TEST_F(BusFixture, RemoveListenerWithoutTypeTakesTheFirstListHoldingIt) {
  Recorder a("A", calls);
  bus->AddListener(PersonEventType::GO_HOME, &a);
  bus->AddListener(PersonEventType::GO_TO_CLOCK, &a);
  EXPECT_TRUE(bus->RemoveListener(&a));
  EXPECT_EQ(bus->ListenerCount(PersonEventType::GO_TO_CLOCK), 0u);  // the map's first type holding it
  EXPECT_EQ(bus->ListenerCount(PersonEventType::GO_HOME), 1u);
  EXPECT_TRUE(bus->RemoveListener(&a));
  EXPECT_FALSE(bus->RemoveListener(&a));
}

}  // namespace
