// Every position a scene's controller plays from a clip list or an array of
// sources holds something in that scene: a clip that loaded, a source that
// exists, and, where the lines play together, a source of its own. What each
// controller plays is the table played_clips.json; the check reads the live
// fields through the type registry, so lists a controller fills from voice
// keys at its start count as filled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene_manager.h"
#include "framework/localization/localization_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Played {
  std::string controller;
  std::string holder;  // type of the scene component holding the list; empty: the controller
  std::string field;
  std::vector<int> indices;
  std::string keys;         // voice keys of the controller that fill the list when the scene left it empty
  bool voice_keys = false;  // the list holds voice keys, each played by its clip
  std::string count_of;
  std::string count_with;  // count only entries whose object holds this component
  int start = 0;
  int minus = 0;
  bool distinct = false;
};

std::vector<Played> ReadTable() {
  std::ifstream in(fs::path(VEXO_SOURCE_DIR) / "tests/app/played_clips.json");
  const Json doc = Json::parse(in);
  std::vector<Played> out;
  for (const Json& j : doc.at("played")) {
    Played p;
    p.controller = j.at("controller").get<std::string>();
    const std::string from = j.at("from").get<std::string>();
    if (auto dot = from.find('.'); dot != std::string::npos) {
      p.holder = from.substr(0, dot);
      p.field = from.substr(dot + 1);
    } else {
      p.field = from;
    }
    p.indices = j.value("indices", std::vector<int>{});
    p.keys = j.value("keys", "");
    p.voice_keys = j.value("voice_keys", false);
    p.count_of = j.value("count_of", "");
    p.count_with = j.value("count_with", "");
    p.start = j.value("start", 0);
    p.minus = j.value("minus", 0);
    p.distinct = j.value("distinct", false);
    out.push_back(std::move(p));
  }
  return out;
}

// Live components of the type (or derived from it), inactive objects included.
std::vector<Component*> OfType(const Scene& scene, const std::string& type_name) {
  const TypeInfo* type = TypeRegistry::Find(type_name);
  std::vector<Component*> out;
  if (!type) return out;
  for (SceneObject* root : scene.root_objects())
    for (Component* c : root->GetComponentsInChildren<Component>(true))
      if (const TypeInfo* t = c->GetType(); t && t->IsA(type) && !c->is_destroying()) out.push_back(c);
  return out;
}

// The field as scene data writes it: a clip by name, a component as its live id, null when empty.
Json FieldOf(const Component* c, const std::string& field) {
  WriteContext ctx;
  Json all = Json::object();
  TypeRegistry::WriteFields(*c->GetType(), c, all, ctx);
  return all.value(field, Json());
}

// The component a written reference names, or null.
const Component* Referenced(const Json& entry) {
  if (!entry.is_object() || !entry.contains("object")) return nullptr;
  return dynamic_cast<Component*>(
      Object::Find({entry["object"][0].get<uint32_t>(), entry["object"][1].get<uint32_t>()}));
}

std::string OwnerName(const Json& entry) {
  const Component* c = Referenced(entry);
  return c ? "'" + c->scene_object()->name() + "'" : entry.dump();
}

bool Holds(const Component* c, const std::string& type_name) {
  const TypeInfo* type = TypeRegistry::Find(type_name);
  if (!c || !type) return false;
  for (const Component* other : c->scene_object()->components())
    if (const TypeInfo* t = other->GetType(); t && t->IsA(type) && !other->is_destroying()) return true;
  return false;
}

// Voice keys as the clips they play: a key without a clip in the current language is empty.
Json ClipsOfKeys(const Json& keys) {
  Json out = Json::array();
  for (const Json& key : keys)
    out.push_back(key.is_string() && Vexo::LocalizationManager::GetSound(key.get<std::string>()) ? key : Json());
  return out;
}

// The list the controller will play: the scene's, or the clips of its voice keys when the scene gave none.
Json ListOf(const Played& p, const Component* controller, const Component* holder, std::string& note) {
  Json list = FieldOf(holder, p.field);
  if (p.voice_keys) return ClipsOfKeys(list);
  if (!list.empty() || p.keys.empty()) return list;
  note = " (from " + p.keys + ")";
  return ClipsOfKeys(FieldOf(controller, p.keys));
}

std::vector<std::string> Faults(const Scene& scene, const std::vector<Played>& table) {
  std::vector<std::string> out;
  for (const Played& p : table) {
    for (Component* controller : OfType(scene, p.controller)) {
      const std::string who = scene.name() + ": " + p.controller + " on '" + controller->scene_object()->name() + "'";
      const std::string list_name = (p.holder.empty() ? "" : p.holder + ".") + p.field;
      std::string note;
      const Component* holder = controller;
      if (!p.holder.empty()) {
        auto holders = OfType(scene, p.holder);
        if (holders.empty()) {
          out.push_back(who + " plays " + list_name + ", but the scene has no " + p.holder);
          continue;
        }
        holder = holders.front();
      }
      const Json list = ListOf(p, controller, holder, note);
      std::vector<int> indices = p.indices;
      if (!p.count_of.empty()) {
        int count = -p.minus;
        for (const Json& entry : FieldOf(controller, p.count_of))
          count += p.count_with.empty() || Holds(Referenced(entry), p.count_with);
        for (int i = p.start; i < count; ++i) indices.push_back(i);
      }
      std::map<std::string, int> first_at;
      for (int i : indices) {
        std::string at = list_name + "[" + std::to_string(i) + "]" + note;
        if (p.voice_keys && i < static_cast<int>(list.size())) at += " (" + FieldOf(holder, p.field)[i].dump() + ")";
        if (i >= static_cast<int>(list.size()) || list[i].is_null()) {
          out.push_back(who + " plays " + at + ", which is empty");
          continue;
        }
        if (!p.distinct) continue;
        auto [it, fresh] = first_at.emplace(list[i].dump(), i);
        if (!fresh)
          out.push_back(who + " plays " + p.field + "[" + std::to_string(it->second) + "] and " + at +
                        " together on one " + OwnerName(list[i]));
      }
    }
  }
  return out;
}

TEST(PlayedClips, TheTableNamesRegisteredTypesAndFields) {
  testing::TestEngine te;
  for (const Played& p : ReadTable()) {
    const TypeInfo* controller = TypeRegistry::Find(p.controller);
    ASSERT_NE(controller, nullptr) << p.controller;
    const TypeInfo* holder = p.holder.empty() ? controller : TypeRegistry::Find(p.holder);
    ASSERT_NE(holder, nullptr) << p.holder;
    EXPECT_NE(holder->FindField(p.field), nullptr) << holder->name << "." << p.field;
    for (const std::string& own : {p.keys, p.count_of}) {
      if (!own.empty()) {
        EXPECT_NE(controller->FindField(own), nullptr) << p.controller << "." << own;
      }
    }
    if (!p.count_with.empty()) {
      EXPECT_NE(TypeRegistry::Find(p.count_with), nullptr) << p.count_with;
    }
    EXPECT_NE(p.indices.empty(), p.count_of.empty()) << p.controller << " " << p.field << ": indices or count_of";
  }
}

// The two faults of this kind that playing found: the cash desk's drawer
// click with no clip at its position, and the food button's three cheers on one source.
TEST(PlayedClips, FindsAnEmptyPositionAndSourcesSharedByLinesPlayedTogether) {
  testing::TestEngine te;
  Scene* scene = te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Voice", "components": [{"type": "AudioSource", "play_on_awake": false},
      {"type": "C_Audio", "ml_Sounds": [null, null, null, null, null, null, null, null, "Sounds/NonLanguage/cash-drawer"]}]},
    {"id": 2, "name": "Scripts", "components": [{"type": "C_KassaScene"}]},
    {"id": 3, "name": "Food Button", "components": [{"type": "FoodSelectionButton",
      "sources": [{"ref": 4}, {"ref": 4}, {"ref": 5}]}]},
    {"id": 4, "name": "Cheer", "components": [{"type": "AudioSource"}]},
    {"id": 5, "name": "Cheer 2", "components": [{"type": "AudioSource"}]}
  ]})");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(Faults(*scene, ReadTable()),
            (std::vector<std::string>{
                "Test: C_KassaScene on 'Scripts' plays C_Audio.ml_Sounds[7], which is empty",
                "Test: FoodSelectionButton on 'Food Button' plays sources[0] and sources[1] together on one 'Cheer'"}));
}

TEST(PlayedClips, EveryPlayedPositionIsFilledInEveryScene) {
  const auto table = ReadTable();
  std::vector<std::string> faults;
  std::vector<std::string> scenes;
  {
    testing::TestEngine te;
    scenes = SceneManager::build_scenes();
  }
  // One engine per scene: what a scene played before leaves no state behind.
  for (const std::string& name : scenes) {
    testing::TestEngine te;
    // As in the game, the language's clips are in before any scene asks for them.
    ASSERT_TRUE(te.StepUntil([] { return Vexo::LocalizationManager::GetSound("Button - Click") != nullptr; }, 60));
    ASSERT_NE(SceneManager::LoadSceneNow(name), nullptr) << name;
    te.Step(3);  // lists filled from voice keys are filled at the controllers' start
    Scene* scene = Scene::Active();
    ASSERT_TRUE(scene && scene->name() == name)
        << name << " did not stay loaded: " << (scene ? scene->name() : "none") << " " << Scene::Loaded().size();
    for (auto& f : Faults(*scene, table)) faults.push_back(f);
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
