/*
 * Checks that scene JSON turns into live objects with the right field values, references and
 * callbacks, and that copying, async loading and templates keep them right. Leg and Walker are
 * registered here under string names, and the loader matches the JSON keys against those names.
 * The tests load a document through the test engine, find objects by name and read their Walker.
 * The async test instead loads scenes by name and follows the notices that SceneManager raises.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/action_list.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

enum class Mood { Calm, Happy };
// Gives the texts that stand for the values in JSON; "mood": "Happy" in the scene below depends on
// this table.
VEXO_ENUM(Mood, {{"Calm", Mood::Calm}, {"Happy", Mood::Happy}});

// A plain value type without a component base, held directly in Walker's list, so its JSON is a
// nested object and not a reference.
struct Leg {
  float length = 0;
  std::string name;
};
VEXO_REGISTER(Leg, void) { b.Field("length", &Leg::length).Field("name", &Leg::name); }

// Carries one field for each kind of value the loader is tested on. The defaults differ from what
// the first object in kScene sets, so a field that was skipped shows up: speed stays 6 and doesn't
// become 2.5.
class Walker : public Behaviour {
 public:
  float speed = 6;
  int steps = 0;
  bool happy = false;
  Mood mood = Mood::Calm;
  Vector3 target;
  Color tint;
  std::vector<Leg> legs;
  Ref<SceneObject> friend_object;
  Ref<Walker> friend_walker;
  Ref<TextAsset> notes;
  ActionList on_arrive;
  // Not registered, so scene data can't set it; it changes only when Hear is called.
  int heard = 0;
  void Hear(int n) { heard += n; }
};
// The strings are the keys used in scene files and the members are what they fill, so renaming a
// string breaks the JSON below while renaming a member doesn't. Hear is registered as well because
// action lists look up their method by name.
VEXO_REGISTER(Walker, Behaviour) {
  b.Field("speed", &Walker::speed)
      .Field("steps", &Walker::steps)
      .Field("happy", &Walker::happy)
      .Field("mood", &Walker::mood)
      .Field("target", &Walker::target)
      .Field("tint", &Walker::tint)
      .Field("legs", &Walker::legs)
      .Field("friend_object", &Walker::friend_object)
      .Field("friend_walker", &Walker::friend_walker)
      .Field("notes", &Walker::notes)
      .Field("on_arrive", &Walker::on_arrive)
      .Method("Hear", &Walker::Hear);
}

// Object 1 refers to object 2, which comes later in the list, so references have to resolve across
// the whole document. Object 3 holds one unknown component type and one unknown field, to be
// reported without losing the rest.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Lumox", "tag": "Player", "layer": 3, "position": [1, 2, 0], "components": [
    {"type": "Walker", "speed": 2.5, "steps": 3, "happy": true, "mood": "Happy", "target": [4, 5, 6],
     "tint": "#FF000080", "legs": [{"length": 1.5, "name": "left"}, {"length": 2, "name": "right"}],
     "friend_object": {"ref": 2}, "friend_walker": {"ref": 2}, "notes": "Texts/notes",
     "on_arrive": [{"target": {"ref": 2}, "component": "Walker", "method": "Hear", "arg": 7}]}]},
  {"id": 2, "name": "Tovka", "components": [{"type": "Walker"}]},
  {"id": 3, "name": "Broken", "components": [{"type": "NoSuchComponent"}, {"type": "Walker", "nonsense": 1}]}
]})";

TEST(SceneDataTest, FieldsReferencesAssetsAndActionListsLoad) {
  testing::TestEngine te;
  Scene* s = te.LoadSceneJson(kScene, "Data");
  ASSERT_NE(s, nullptr);
  SceneObject* lumox = FindObject("Lumox");
  ASSERT_NE(lumox, nullptr);
  auto* w = lumox->GetComponent<Walker>();
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->steps, 3);
  EXPECT_TRUE(w->happy);
  EXPECT_EQ(w->mood, Mood::Happy);
  EXPECT_EQ(w->target, Vector3(4, 5, 6));
  // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
  ASSERT_EQ(w->legs.size(), 2u);
  EXPECT_EQ(w->legs[1].name, "right");
  EXPECT_EQ(w->friend_object.get(), FindObject("Tovka"));
  // The JSON gives the same {"ref": 2} as for friend_object; the field's type decides that it
  // means the Walker on that object.
  EXPECT_EQ(w->friend_walker.get(), FindObject("Tovka")->GetComponent<Walker>());
  ASSERT_TRUE(w->notes);
  EXPECT_EQ(w->notes->text, "Notes for the scene data test.\n");
  EXPECT_EQ(lumox->tag(), "Player");
  EXPECT_EQ(lumox->layer(), 3);
  EXPECT_EQ(lumox->transform()->position(), Vector3(1, 2, 0));
  // Runs the stored action: Hear(7) on Tovka's Walker, which takes heard from 0 to 7.
  w->on_arrive.Invoke();
  EXPECT_EQ(w->friend_walker->heard, 7);
}

TEST(SceneDataTest, UnknownTypesAndFieldsAreNamedAndTheRestLoads) {
  testing::TestEngine te;
  te.LoadSceneJson(kScene, "Data");
  EXPECT_TRUE(te.HasLog("scene 'Data', object 'Broken': unknown component type 'NoSuchComponent'"));
  EXPECT_TRUE(te.HasLog("scene 'Data', object 'Broken': unknown field 'nonsense' of Walker"));
  SceneObject* broken = FindObject("Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_NE(broken->GetComponent<Walker>(), nullptr);
}

// Root refers to its own child. The copy must refer to the copied child, or changing the clone
// would reach into the original.
TEST(SceneDataTest, CopiesKeepFieldsAndPointInternalReferencesAtTheCopy) {
  testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Root", "components": [{"type": "Walker", "speed": 9, "friend_object": {"ref": 2}}]},
    {"id": 2, "name": "Child", "parent": 1, "components": []}]})");
  SceneObject* root = FindObject("Root");
  SceneObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Root(Clone)");
  auto* w = copy->GetComponent<Walker>();
  EXPECT_FLOAT_EQ(w->speed, 9);
  ASSERT_EQ(copy->transform()->child_count(), 1);
  EXPECT_EQ(w->friend_object.get(), copy->transform()->GetChild(0)->scene_object());
}

TEST(SceneDataTest, AsyncLoadHoldsActivationAndRaisesNoticesInOrder) {
  testing::TestEngine te;
  std::vector<std::string> notes;
  static int key;
  SceneManager::scene_unloaded().Add({&key, [&](Scene* s) { notes.push_back("unloaded " + s->name()); }});
  SceneManager::scene_loaded().Add({&key, [&](Scene* s, LoadSceneMode) { notes.push_back("loaded " + s->name()); }});
  SceneManager::active_scene_changed().Add({&key, [&](Scene*, Scene* n) { notes.push_back("active " + n->name()); }});
  Scene* first = SceneManager::LoadSceneNow("InitScene");
  ASSERT_NE(first, nullptr);
  // Drops the notices from loading InitScene, so only those of the async switch are compared.
  notes.clear();
  auto op = SceneManager::LoadSceneAsync("MainMenu");
  ASSERT_TRUE(op);
  op->allow_scene_activation = false;
  // With activation held back, progress stops at 0.9 however many frames pass, and the old scene
  // stays active. Once it is allowed, a single step finishes the switch.
  te.Step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->is_done());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "InitScene");
  op->allow_scene_activation = true;
  te.Step();
  EXPECT_TRUE(op->is_done());
  EXPECT_EQ(notes, (std::vector<std::string>{"unloaded InitScene", "active MainMenu", "loaded MainMenu"}));
  ASSERT_NE(op->scene(), nullptr);
  EXPECT_EQ(op->scene()->name(), "MainMenu");
  // The operation outlives its scene: a later single load unloads it and the handle reads null.
  SceneManager::LoadSceneNow("InitScene");
  EXPECT_EQ(op->scene(), nullptr);
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(te.HasLogContaining("Scene 'Nowhere' couldn't be loaded"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The template is built in memory, with no asset file. Panel is the object without a parent, so it
// is the root that gets returned and hung under Canvas. No frame is stepped here, so Awake must
// already have run inside Instantiate.
TEST(SceneDataTest, TemplatesInstantiatedUnderAParentWakeAndReturnTheirRoot) {
  testing::TestEngine te;
  SceneObject* parent = SceneObject::Create("Canvas");
  Template t;
  t.set_name("Inline");
  t.doc() = Json::parse(R"({"objects": [{"id": 1, "name": "Panel", "components": [{"type": "Walker", "speed": 3}]},
                                      {"id": 2, "name": "Label", "parent": 1}]})");
  SceneObject* panel = Instantiate(&t, parent->transform());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "Panel");
  EXPECT_EQ(panel->transform()->parent(), parent->transform());
  auto* w = panel->GetComponent<Walker>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->has_awoken());
  EXPECT_TRUE(w->is_active_and_enabled());
}

}  // namespace
}  // namespace engine
