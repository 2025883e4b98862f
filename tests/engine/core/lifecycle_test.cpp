/*
 * Steps a test engine through frames and checks which hooks, routine steps and delayed calls
 * happen, and in what order, while objects are destroyed, switched or moved. Probe components
 * append "label.Hook" strings to the shared g_events, which the fixture clears before each test
 * and several tests clear again once their setup is done. The fixture does not reset
 * g_siblings_seen or g_counts, so the tests using them do it first. Destroy takes effect during
 * te.Step(), DestroyImmediate within the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/registry.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

std::vector<std::string> g_events;

// The label is read when a hook runs. Scene loading fills it before Awake, as the expected
// "a.Awake" shows, while a label assigned after AddComponent changes just the events logged from
// then on.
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

// These names are what the tests refer to as text: "Probe" and "label" in the scene JSON, "Ping"
// in Invoke, InvokeRepeating and CancelInvoke.
VEXO_REGISTER(Probe, Behaviour) { b.Field("label", &Probe::label).Method("Ping", &Probe::Ping); }
VEXO_REGISTER(SelfRemover, Behaviour) {}

// A missing event yields SIZE_MAX, so it compares later than any recorded one, and EXPECT_LT fails
// when its left-hand event did not happen.
size_t IndexOf(const std::string& e) {
  auto it = std::find(g_events.begin(), g_events.end(), e);
  return it == g_events.end() ? SIZE_MAX : static_cast<size_t>(it - g_events.begin());
}

// The engine member is constructed before SetUp runs, so the clear also drops events logged while
// the previous test's engine was torn down.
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
  // The parent wakes before its child, and Awake and OnEnable run back to back per object. C is
  // inactive and therefore adds nothing.
  std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "loaded Test"};
  EXPECT_EQ(g_events, expected);
  te.Step();
  EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
  EXPECT_LT(IndexOf("b.Start"), IndexOf("a.Update"));  // all starts run before the first update
  EXPECT_EQ(IndexOf("c.Awake"), SIZE_MAX);

  // An object loaded inactive wakes on activation and starts the frame after.
  g_events.clear();
  SceneObject* c = nullptr;
  // Inactive roots are listed too, so C can be found although it has not woken yet.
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
  // The counter is passed as a parameter because the coroutine frame keeps its own copy of the
  // pointer, while a capture would live in the lambda object. Each resume adds one, then waits for
  // the next frame.
  auto count = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_yield nullptr;
    }
  };
  p->StartRoutine(count(&steps));
  Destroy(o);
  EXPECT_TRUE(ro);  // still there until the end of the frame
  // The object is already marked here, so even a call with no delay must not reach Ping.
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
  // The extra frames would expose a late Start or Update of the Probe, which must not even wake.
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
  // Unlike disabling, this drops both the routine and the repeating call: steps stays at 4 through
  // 30 further frames.
  o->SetActive(false);
  te.Step(30);
  EXPECT_EQ(steps, 4);
  EXPECT_FALSE(p->IsInvoking("Ping"));
}

// Records how many siblings its object still has when it is destroyed.
std::vector<int> g_siblings_seen;
// Use it only on objects that have a parent, since parent() is dereferenced unchecked. The dying
// object still counts itself: the first of six children records 6.
class SiblingCounter : public Behaviour {
 public:
  void OnDestroy() override { g_siblings_seen.push_back(transform()->parent()->child_count()); }
};

TEST_F(LifecycleTest, SiblingAndRootOrderHoldThroughDestroysMovesAndReparenting) {
  SceneObject* parent = SceneObject::Create("Parent");
  std::vector<SceneObject*> kids;
  g_siblings_seen.clear();
  for (int i = 0; i < 6; ++i) {
    kids.push_back(SceneObject::CreateChild(parent->transform(), "c" + std::to_string(i)));
    kids.back()->AddComponent<SiblingCounter>();
  }
  auto names = [](const std::vector<Transform*>& list) {
    std::string out;
    for (Transform* t : list) out += t->scene_object()->name() + " ";
    return out;
  };
  Destroy(kids[1]);
  Destroy(kids[3]);
  te.Step();
  EXPECT_EQ(g_siblings_seen, (std::vector<int>{6, 5}));  // the second sees the first gone
  EXPECT_EQ(names(parent->transform()->children()), "c0 c2 c4 c5 ");
  EXPECT_EQ(kids[4]->transform()->GetSiblingIndex(), 2);
  kids[5]->transform()->SetAsFirstSibling();
  EXPECT_EQ(names(parent->transform()->children()), "c5 c0 c2 c4 ");
  EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 1);
  DestroyImmediate(kids[0]);
  // The removal shows without a step: "c5 c0 c2 c4" has become "c5 c2 c4", which puts c2 at index
  // 1.
  EXPECT_EQ(parent->transform()->GetChild(1)->scene_object()->name(), "c2");

  // Scene roots behave the same.
  std::vector<SceneObject*> roots{parent};
  // Parent sits at index 0, so roots[i] is the object named "r" plus i.
  for (int i = 1; i < 5; ++i) roots.push_back(SceneObject::Create("r" + std::to_string(i)));
  Destroy(roots[1]);
  Destroy(roots[3]);
  te.Step();
  auto root_names = [] {
    std::string out;
    for (SceneObject* o : Scene::Active()->root_objects()) out += o->name() + " ";
    return out;
  };
  EXPECT_EQ(root_names(), "Parent r2 r4 ");
  EXPECT_EQ(roots[4]->transform()->GetSiblingIndex(), 2);
  roots[2]->transform()->SetParent(parent->transform());
  EXPECT_EQ(root_names(), "Parent r4 ");
  // Returning to the scene appends at the end: r2 now follows r4 instead of regaining its earlier
  // place.
  roots[2]->transform()->SetParent(nullptr);
  EXPECT_EQ(root_names(), "Parent r4 r2 ");
  EXPECT_EQ(parent->transform()->child_count(), 3);
}

TEST_F(LifecycleTest, DestroyingOneOwnerStopsOnlyItsRoutinesAndInvocations) {
  std::vector<Probe*> probes;
  std::vector<RoutineHandle> handles;
  int steps[3] = {0, 0, 0};
  auto count = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_yield nullptr;
    }
  };
  for (int i = 0; i < 3; ++i) {
    auto* p = SceneObject::Create("Owner" + std::to_string(i))->AddComponent<Probe>();
    p->label = "o" + std::to_string(i);
    handles.push_back(p->StartRoutine(count(&steps[i])));
    // With no delay and an interval of 1/60 s, Ping fires once per step, so Step(3) gives o2 three
    // pings.
    p->InvokeRepeating("Ping", 0, 1 / 60.0f);
    probes.push_back(p);
  }
  probes[0]->StopRoutine(handles[2]);  // not its own: no effect
  Destroy(probes[1]->scene_object());
  te.Step(3);
  EXPECT_EQ(steps[0], 4);
  // The one step ran inside StartRoutine. Destroy takes the object away at the end of the frame,
  // but marking it already keeps the routine from resuming.
  EXPECT_EQ(steps[1], 1);
  EXPECT_EQ(steps[2], 4);
  EXPECT_TRUE(Routines::IsRunning(handles[0]));
  EXPECT_FALSE(Routines::IsRunning(handles[1]));
  EXPECT_TRUE(Routines::IsRunning(handles[2]));
  EXPECT_TRUE(probes[0]->IsInvoking("Ping"));
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "o1.Ping"), 0);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "o2.Ping"), 3);
  probes[2]->CancelInvoke("Ping");
  probes[2]->StopRoutine(handles[2]);
  te.Step();
  EXPECT_FALSE(probes[2]->IsInvoking());
  EXPECT_FALSE(Routines::IsRunning(handles[2]));
  EXPECT_EQ(steps[2], 4);
}

// Counts its hooks; for hierarchies too large to record event by event.
struct HookCounts {
  int awake = 0, enable = 0, disable = 0, destroy = 0;
} g_counts;
class Counter : public Behaviour {
 public:
  void Awake() override { ++g_counts.awake; }
  void OnEnable() override { ++g_counts.enable; }
  void OnDisable() override { ++g_counts.disable; }
  void OnDestroy() override { ++g_counts.destroy; }
};
VEXO_REGISTER(Counter, Behaviour) {}

// A chain this deep overflowed the stack in every recursive walk; code may
// build any depth, so waking, switching and destroying walk it iteratively.
TEST_F(LifecycleTest, AChainAHundredThousandDeepWakesSwitchesAndDies) {
  constexpr int kDepth = 100000;
  g_counts = {};
  size_t live = Object::LiveCount();
  Scene* scene = SceneManager::GetActiveScene();
  // Awakening is held during the build so that the single AwakeTree call below walks the whole
  // chain. The switch is static and affects other objects too, so it is released before that call.
  SceneObject::HoldAwake(true);
  SceneObject* root = SceneObject::Create("link", scene);
  SceneObject* last = root;
  for (int i = 1; i < kDepth; ++i) {
    SceneObject* o = SceneObject::Create("link", scene);
    o->transform()->SetParent(last->transform(), false);
    last = o;
  }
  // Climbs from the deepest link and tests for the root after the body, so the root gets its
  // Counter too and the loop ends before following the root's own parent.
  for (SceneObject* o = last;; o = o->transform()->parent()->scene_object()) {
    o->AddComponent<Counter>();
    if (o == root) break;
  }
  SceneObject::HoldAwake(false);
  root->AwakeTree();
  EXPECT_EQ(g_counts.awake, kDepth);
  EXPECT_EQ(g_counts.enable, kDepth);
  root->SetActive(false);
  EXPECT_EQ(g_counts.disable, kDepth);
  EXPECT_FALSE(last->active_in_hierarchy());
  root->SetActive(true);
  // The counts accumulate: 100000 from waking plus 100000 from switching back on.
  EXPECT_EQ(g_counts.enable, 2 * kDepth);
  DestroyImmediate(root);
  EXPECT_EQ(g_counts.destroy, kDepth);
  // Back at the count taken before the build, so no object of the chain outlives its root.
  EXPECT_EQ(Object::LiveCount(), live);
}

// Updates through a middle class; its LateUpdate acts on others mid-walk.
class UpdatingBase : public Behaviour {
 public:
  void Update() override { g_events.push_back(label + ".Update"); }
  std::string label;
};
class Meddler : public UpdatingBase {
 public:
  std::function<void()> act;
  void LateUpdate() override {
    g_events.push_back(label + ".LateUpdate");
    // The action is moved out of act before it is called, so it runs once. The temporary holding
    // it lives until the call returns, so the action may even replace act or destroy this
    // component.
    if (act) std::exchange(act, nullptr)();
  }
};
class NoHooks : public Behaviour {};

TEST_F(LifecycleTest, HooksRunInAddOrderAndStaySafeWhenTheWalkChangesComponents) {
  auto make = [](const std::string& label) {
    auto* m = SceneObject::Create(label)->AddComponent<Meddler>();
    m->label = label;
    return m;
  };
  Meddler* a = make("a");
  SceneObject::Create("plain")->AddComponent<NoHooks>();
  Meddler* b = make("b");
  Meddler* c = make("c");
  make("d");
  // Update is overridden in the middle class and LateUpdate in Meddler itself; both must be found.
  EXPECT_EQ(a->hooks(), kHookUpdate | kHookLateUpdate);
  EXPECT_EQ(b->scene_object()->transform()->hooks(), 0);
  te.Step();
  g_events.clear();
  // During a's LateUpdate: b disabled, c destroyed at once, a new one added.
  a->act = [&] {
    b->set_enabled(false);
    DestroyImmediate(c->scene_object());
    make("e");
  };
  te.Step();
  // Updates finish before the first LateUpdate, so b and c still appear in the first half. They
  // then drop out of the second, and e, added during the walk, waits for the next frame.
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update", "a.LateUpdate", "d.LateUpdate"}));
  g_events.clear();
  b->set_enabled(true);
  te.Step();
  // Once enabled again, b is back between a and d, its place by order of adding, not at the end.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Update", "b.Update", "d.Update", "e.Update", "a.LateUpdate",
                                                "b.LateUpdate", "d.LateUpdate", "e.LateUpdate"}));
}

// Runs `seen` from its OnDestroy.
class Witness : public Behaviour {
 public:
  std::function<void()> seen;
  void OnDestroy() override {
    if (seen) seen();
  }
};

// While an object's teardown runs its children's hooks, its own components
// and the child's later ones are not yet marked, yet read inactive.
TEST_F(LifecycleTest, ComponentsReadInactiveFromTheStartOfTheirObjectsTeardown) {
  using Destroyer = void (*)(SceneObject*, testing::TestEngine&);
  const std::pair<const char*, Destroyer> cases[] = {
      {"Destroy",
       [](SceneObject* o, testing::TestEngine& e) {
         Destroy(o);
         e.Step();
       }},
      {"DestroyImmediate", [](SceneObject* o, testing::TestEngine&) { DestroyImmediate(o); }},
  };
  for (const auto& [how, destroy] : cases) {
    SCOPED_TRACE(how);
    SceneObject* parent = SceneObject::Create("Parent");
    Probe* parent_probe = parent->AddComponent<Probe>();
    SceneObject* child = SceneObject::CreateChild(parent->transform(), "Child");
    // Witness has to be added before the child's Probe, so that its OnDestroy runs while that
    // Probe is still waiting for its own teardown.
    auto* witness = child->AddComponent<Witness>();
    Probe* child_probe = child->AddComponent<Probe>();
    te.Step();
    ASSERT_TRUE(parent_probe->is_active_and_enabled());
    std::vector<bool> seen;
    // The lambda refers to locals of this loop pass, so the teardown must finish within it; the
    // deferred case steps the engine for that reason. If the witness did not run, seen would stay
    // empty and the comparison would fail.
    witness->seen = [&] { seen = {parent_probe->is_active_and_enabled(), child_probe->is_active_and_enabled()}; };
    destroy(parent, te);
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
  }
}

// The order pointer must be set before the first Update, which dereferences it. The index is
// recorded before act runs, so a runner that changes others still appears itself.
class Runner : public Behaviour {
 public:
  std::vector<int>* order = nullptr;
  int index = 0;
  std::function<void()> act;
  void Update() override {
    order->push_back(index);
    if (act) std::exchange(act, nullptr)();
  }
};

// The walk reads entries ahead of the one it calls: those destroyed, removed
// or disabled before their turn are skipped, near and far ahead alike.
TEST_F(LifecycleTest, AWalkSkipsWhatChangedAheadOfIt) {
  std::vector<int> order;
  std::vector<Runner*> runners;
  for (int i = 0; i < 300; ++i) {
    auto* r = SceneObject::Create("R" + std::to_string(i))->AddComponent<Runner>();
    r->order = &order;
    r->index = i;
    runners.push_back(r);
  }
  te.Step();
  order.clear();
  runners[10]->act = [&] {
    // R10 changes the 140 runners after it in three ways: 11 is disabled, 12 loses its whole
    // object, 13 just its component, and so on. What remains is 0 to 10 and 151 to 299, 160
    // entries in order.
    for (int i = 11; i <= 150; ++i) {
      if (i % 3 == 0)
        DestroyImmediate(runners[i]->scene_object());
      else if (i % 3 == 1)
        DestroyImmediate(runners[i]);
      else
        runners[i]->set_enabled(false);
    }
  };
  te.Step();
  std::vector<int> expected;
  for (int i = 0; i < 300; ++i)
    if (i <= 10 || i > 150) expected.push_back(i);
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace engine
