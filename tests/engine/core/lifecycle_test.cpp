#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

std::vector<std::string> g_events;

class Probe : public Behaviour {
 public:
  std::string label = "p";
  void Awake() override { g_events.push_back(label + ".Awake"); }
  void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
  void Start() override { g_events.push_back(label + ".Start"); }
  void Update() override { g_events.push_back(label + ".Update"); }
  void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
  void Ping() { g_events.push_back(label + ".Ping"); }
};

// Destroys its own object during Awake, as a second scene singleton does.
class SelfRemover : public Behaviour {
 public:
  void Awake() override {
    g_events.push_back("remover.Awake");
    DestroyImmediate(scene_object());
  }
};

VEXO_REGISTER(Probe, Behaviour) { b.Field("label", &Probe::label).Method("Ping", &Probe::Ping); }
VEXO_REGISTER(SelfRemover, Behaviour) {}

size_t IndexOf(const std::string& e) {
  auto it = std::find(g_events.begin(), g_events.end(), e);
  return it == g_events.end() ? SIZE_MAX : static_cast<size_t>(it - g_events.begin());
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  testing::TestEngine te;
};

TEST_F(LifecycleTest, SceneIsCreatedAndEnabledBeforeItsLoadedNoticeAndStartPrecedesUpdate) {
  SceneManager::scene_loaded().Add(
      {&g_events, [](Scene* s, LoadSceneMode) { g_events.push_back("loaded " + s->name()); }});
  te.LoadSceneJson(R"({"objects": [
      {"id": 1, "name": "A", "components": [{"type": "Probe", "label": "a"}]},
      {"id": 2, "name": "B", "parent": 1, "components": [{"type": "Probe", "label": "b"}]},
      {"id": 3, "name": "C", "active": false, "components": [{"type": "Probe", "label": "c"}]}]})");
  std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "loaded Test"};
  EXPECT_EQ(g_events, expected);
  te.Step();
  EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
  EXPECT_LT(IndexOf("b.Start"), IndexOf("a.Update"));  // all starts run before the first update
  EXPECT_EQ(IndexOf("c.Awake"), SIZE_MAX);

  // An object loaded inactive wakes on activation and starts the frame after.
  g_events.clear();
  SceneObject* c = nullptr;
  for (SceneObject* o : Scene::Active()->root_objects())
    if (o->name() == "C") c = o;
  ASSERT_NE(c, nullptr);
  c->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  te.Step();
  EXPECT_LT(IndexOf("c.Start"), IndexOf("c.Update"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNull) {
  SceneObject* o = SceneObject::Create("Doomed");
  auto* p = o->AddComponent<Probe>();
  Ref<SceneObject> ro(o);
  Ref<Probe> rp(p);
  te.Step();
  g_events.clear();
  int steps = 0;
  auto count = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_yield nullptr;
    }
  };
  p->StartRoutine(count(&steps));
  Destroy(o);
  EXPECT_TRUE(ro);  // still there until the end of the frame
  p->Invoke("Ping", 0);
  te.Step();
  EXPECT_EQ(steps, 1);  // only the step inside the start call
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rp);
  EXPECT_TRUE(rp == nullptr);
  // Marked objects get no further hooks or invocations, only their teardown.
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
  // A new object in the reused slot does not bring the old handle back.
  SceneObject* other = SceneObject::Create("Other");
  EXPECT_FALSE(ro);
  EXPECT_NE(ro.get(), other);
}

TEST_F(LifecycleTest, DestroyImmediateInAwakeStopsTheObjectsLaterComponents) {
  te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Twin", "components": [
      {"type": "SelfRemover"}, {"type": "Probe", "label": "later"}]}]})");
  te.Step(2);
  EXPECT_EQ(g_events, (std::vector<std::string>{"remover.Awake"}));
  EXPECT_TRUE(Scene::Active()->root_objects().empty());
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesAndInvocationsButDisablingDoesNot) {
  SceneObject* o = SceneObject::Create("Runner");
  auto* p = o->AddComponent<Probe>();
  int steps = 0;
  auto count = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_yield nullptr;
    }
  };
  p->StartRoutine(count(&steps));
  p->InvokeRepeating("Ping", 0.1f, 0.1f);
  p->set_enabled(false);
  te.Step(3);
  EXPECT_EQ(steps, 4);  // first step at start, then one per frame
  EXPECT_TRUE(p->IsInvoking("Ping"));
  o->SetActive(false);
  te.Step(30);
  EXPECT_EQ(steps, 4);
  EXPECT_FALSE(p->IsInvoking("Ping"));
}

}  // namespace
}  // namespace engine
