// Hostile values written over the fields of a real scene of each family:
// numbers beyond their type, non-finite and huge ones, wrong types, enum
// values that name nothing, unset cameras. Each scene loads, plays and takes
// taps and drags without aborting, and the bad values are named in lines.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr float kHuge = 3.4e38f;

Json ReadScene(const std::string& name) {
  std::ifstream in(fs::path(VEXO_SOURCE_DIR) / "content" / "Scenes" / (name + ".scene.json"));
  return Json::parse(in, nullptr, false);
}

bool IsRef(const Json& v) { return v.is_object() && (v.contains("ref") || v.contains("object")); }

// Calls `fn` on every plain value inside a field (list items, record members),
// references left alone.
void EachValue(Json& v, const std::function<void(Json&)>& fn) {
  if (IsRef(v)) return;
  if (v.is_structured()) {
    for (Json& child : v) EachValue(child, fn);
    return;
  }
  fn(v);
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsPhysics(const std::string& type) { return type.ends_with("Collider2D") || type == "Rigidbody2D"; }

// One hostile rewrite: called on every component field (type, field, value),
// and on every object; false from `fields` leaves the field as it is.
struct Hostile {
  const char* name;
  std::function<void(const std::string& type, const std::string& field, Json& value)> fields;
  std::function<void(Json& object)> objects;
  bool refused = true;  // false: taken quietly (a missing camera falls back to the main one)
};

std::vector<Hostile> Cases() {
  auto every_integer = [](Json with) {
    return [with](const std::string&, const std::string&, Json& v) {
      EachValue(v, [&](Json& x) {
        if (x.is_number_integer()) x = with;
      });
    };
  };
  return {
      {"integers below 32 bits", every_integer(Json(-2147483649LL)), nullptr},
      {"integers above 32 bits", every_integer(Json(4294967297LL)), nullptr},
      {"an id of 4294967296123", every_integer(Json(4294967296123LL)), nullptr},
      {"reals beyond the float range",
       [](const std::string&, const std::string&, Json& v) {
         EachValue(v, [](Json& x) {
           if (x.is_number()) x = 1e300;
         });
       },
       nullptr},
      {"huge physics values",
       [](const std::string& type, const std::string&, Json& v) {
         if (!IsPhysics(type)) return;
         EachValue(v, [](Json& x) {
           if (x.is_number()) x = -kHuge;
         });
       },
       [](Json& o) {
         bool physics = false;
         if (o.contains("components"))
           for (auto& c : o["components"])
             if (c.is_object() && c.value("type", "").ends_with("2D")) physics = true;
         if (physics) o["position"] = {kHuge, -kHuge, 0};
       },
       // Colliders on objects that stay inactive never reach the world.
       false},
      {"wrong types",
       [](const std::string&, const std::string&, Json& v) {
         EachValue(v, [](Json& x) {
           if (x.is_number())
             x = "x";
           else if (x.is_string())
             x = 7;
           else if (x.is_boolean())
             x = "yes";
         });
       },
       nullptr},
      {"enum values that name nothing",
       [](const std::string&, const std::string&, Json& v) {
         EachValue(v, [](Json& x) {
           if (x.is_string()) x = 12345;
         });
       },
       nullptr},
      {"cameras missing",
       [](const std::string&, const std::string& field, Json& v) {
         if (Lower(field).find("camera") != std::string::npos) v = nullptr;
       },
       nullptr, false},
      {"cameras of the wrong type",
       [](const std::string&, const std::string& field, Json& v) {
         if (Lower(field).find("camera") != std::string::npos) v = "Main Camera";
       },
       nullptr},
      {"cameras as {}",
       [](const std::string&, const std::string& field, Json& v) {
         if (Lower(field).find("camera") != std::string::npos) v = Json::object();
       },
       nullptr},
      {"cameras dangling",
       [](const std::string&, const std::string& field, Json& v) {
         if (Lower(field).find("camera") != std::string::npos) v = {{"ref", 999999}};
       },
       nullptr},
  };
}

Json Apply(Json doc, const Hostile& h) {
  for (Json& o : doc["objects"]) {
    if (h.objects) h.objects(o);
    if (!o.contains("components")) continue;
    for (Json& c : o["components"]) {
      const std::string type = c.value("type", "");
      for (auto& [key, value] : c.items())
        if (key != "type" && key != "enabled") h.fields(type, key, value);
    }
  }
  return doc;
}

// Taps, drags and releases across the screen, a few frames apart.
void Play(testing::TestEngine& te) {
  te.Step(30);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (float fx : {0.5f, 0.25f, 0.75f}) {
    for (float fy : {0.5f, 0.3f}) {
      Input::InjectPointerDown({w * fx, h * fy});
      te.Step(2);
      Input::InjectPointerMove({w * fx + 40, h * fy - 40});
      te.Step(2);
      Input::InjectPointerMove({w * fx - 60, h * fy + 30});
      te.Step(2);
      Input::InjectPointerUp({w * fx - 60, h * fy + 30});
      te.Step(4);
    }
  }
  te.StepSeconds(3);
}

// One scene of each game family, the firefighter minigames (which read taps
// through a camera reference) among them.
class HostileSceneData : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileSceneData, LoadsAndPlaysWithoutAbortingAndNamesTheBadValues) {
  const std::string scene = GetParam();
  const Json original = ReadScene(scene);
  ASSERT_TRUE(original.is_object()) << scene;
  for (const Hostile& h : Cases()) {
    SCOPED_TRACE(h.name);
    const Json doc = Apply(original, h);
    if (doc == original) continue;  // nothing of this kind in the scene
    testing::TestEngine te;
    const size_t from = te.log().size();
    ASSERT_NE(SceneManager::LoadSceneFromJson(doc, scene, LoadSceneMode::Single), nullptr);
    Play(te);
    bool named = false;
    for (size_t i = from; i < te.log().size(); ++i) {
      const std::string& line = te.log()[i].text;
      if (line.find("scene '" + scene + "'") != std::string::npos || line.find("stays off") != std::string::npos ||
          line.find("No camera") != std::string::npos)
        named = true;
    }
    if (h.refused) {
      EXPECT_TRUE(named) << "no line names a refused value";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, HostileSceneData,
                         ::testing::Values("MainMenu", "CatchPpl", "Hose", "SavePpl", "Height", "AstronomerNew", "Book",
                                           "TicketBooth", "Kassa", "HideAndSeek", "School", "Lunch"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace engine
