#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/find.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

class LoaderProbe : public Behaviour {
 public:
  float speed = 1;
  std::vector<float> stops;
};
VEXO_REGISTER(LoaderProbe, Behaviour) { b.Field("speed", &LoaderProbe::speed).Field("stops", &LoaderProbe::stops); }

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Each scene has one bad entry and a healthy object "Fine" that must still load.
struct BadCase {
  std::string objects;
  std::string error;
};

TEST(SceneLoaderTest, AWrongTypedFieldIsNamedAndTheRestLoads) {
  const BadCase cases[] = {
      {R"({"id": 1, "name": 5})", "scene 'Bad', object #0: field 'name' expected a text, got 5"},
      {R"({"id": 1, "name": "A", "active": "no"})",
       "scene 'Bad', object 'A': field 'active' expected true or false, got \"no\""},
      {R"({"id": 1, "name": "A", "components": 7})",
       "scene 'Bad', object 'A': field 'components' expected a list, got 7"},
      {R"({"id": 1, "name": "A", "components": [{"type": 5}]})",
       "scene 'Bad', object 'A': component field 'type' expected a type name, got 5"},
      {R"({"id": 1, "name": "A", "components": [3]})",
       "scene 'Bad', object 'A': a component entry expected an object, got 3"},
      {R"({"id": 1, "name": "A", "components": [{"type": "LoaderProbe", "enabled": 1}]})",
       "scene 'Bad', object 'A': field 'enabled' of LoaderProbe expected true or false, got 1"},
      {R"({"id": 1, "name": "A", "components": [{"type": "LoaderProbe", "speed": "fast"}]})",
       "scene 'Bad', object 'A': field 'speed' of LoaderProbe: expected a number, got \"fast\""},
      {R"({"id": 1, "name": "A", "components": [{"type": "LoaderProbe", "stops": [1, "x"]}]})",
       "scene 'Bad', object 'A': field 'stops' of LoaderProbe: expected a number, got \"x\""},
      {R"({"id": 1, "name": "A", "position": [1, "x", 0]})",
       "scene 'Bad', object 'A': field 'position': [json.exception.type_error.302] type must be number, but is string"},
      {R"({"id": 1, "name": "A", "rect": 4})", "scene 'Bad', object 'A': field 'rect' expected an object, got 4"},
      {R"({"id": 1, "name": "A", "tag": [], "layer": "x"})",
       "scene 'Bad', object 'A': field 'tag' expected a text, got a list"},
      {R"({"id": "one", "name": "A"})", "scene 'Bad', object 'A': field 'id' expected a whole number, got \"one\""},
      {R"(5)", "scene 'Bad', object #0: expected an object, got 5"},
      // A long bad text is cut for the line, even inside a UTF-8 sequence.
      {R"({"id": 1, "name": "A", "tag": 1, "layer": "012345678901234567890123456789012345678й"})",
       "scene 'Bad', object 'A': field 'layer' expected a whole number, got "
       "\"012345678901234567890123456789012345678\xEF\xBF\xBD...\""},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.objects);
    testing::TestEngine te;
    std::string doc = R"({"objects": [)" + c.objects +
                      R"(, {"id": 2, "name": "Fine", "components": [{"type": "LoaderProbe", "speed": 3}]}]})";
    ASSERT_NE(te.LoadSceneJson(doc, "Bad"), nullptr);
    EXPECT_TRUE(te.HasLog(c.error));
    SceneObject* fine = FindObject("Fine");
    ASSERT_NE(fine, nullptr);
    ASSERT_NE(fine->GetComponent<LoaderProbe>(), nullptr);
    EXPECT_FLOAT_EQ(fine->GetComponent<LoaderProbe>()->speed, 3);
  }
}

TEST(SceneLoaderTest, DeeplyNestedFieldsAreRefusedWithoutRecursion) {
  testing::TestEngine te;
  std::string doc = R"({"objects": [{"id": 1, "name": "A", "position": )" + Nested(20000) +
                    R"(, "components": [{"type": "LoaderProbe", "stops": )" + Nested(20000) + R"(, "speed": 2}]}]})";
  ASSERT_NE(te.LoadSceneJson(doc, "Deep"), nullptr);
  EXPECT_TRUE(te.HasLog("scene 'Deep', object 'A': field 'position' nests deeper than 64 levels"));
  EXPECT_TRUE(te.HasLog("scene 'Deep', object 'A': field 'stops' of LoaderProbe nests deeper than 64 levels"));
  ASSERT_NE(FindObject("A"), nullptr);
  EXPECT_FLOAT_EQ(FindObject("A")->GetComponent<LoaderProbe>()->speed, 2);
}

// A chain of `n` objects "o1".."on", each the child of the one before; listed
// top first or bottom first.
std::string Chain(int n, bool bottom_first) {
  std::string doc = R"({"objects": [)";
  for (int k = 0; k < n; ++k) {
    int id = bottom_first ? n - k : k + 1;
    if (k) doc += ',';
    doc += R"({"id": )" + std::to_string(id) + R"(, "name": "o)" + std::to_string(id) + '"';
    if (id > 1) doc += R"(, "parent": )" + std::to_string(id - 1);
    doc += R"(, "components": [{"type": "LoaderProbe"}]})";
  }
  return doc + "]}";
}

// Hostile hierarchies far past the limit load in linear time (the benchmark
// holds the time), wake every object without recursion, and are cut at the
// limit with a line naming the first object past it.
TEST(SceneLoaderTest, HierarchiesDeeperThanTheLimitAreCutAndStillLoad) {
  struct Row {
    const char* name;
    std::string doc;
    int objects;
    std::string first_error;
    int errors;
  };
  const Row rows[] = {
      {"20000 deep, top first", Chain(20000, false), 20000,
       "scene 'Deep', object 'o258': nests deeper than 256 levels; it stays at the top", 77},
      {"20000 deep, bottom first", Chain(20000, true), 20000,
       "scene 'Deep', object 'o258': nests deeper than 256 levels; it stays at the top", 77},
      {"exactly at the limit", Chain(257, false), 257, "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::TestEngine te;
    Scene* s = te.LoadSceneJson(row.doc, "Deep");
    ASSERT_NE(s, nullptr);
    if (!row.first_error.empty()) {
      EXPECT_TRUE(te.HasLog(row.first_error));
    }
    EXPECT_EQ(std::count_if(te.log().begin(), te.log().end(),
                            [](auto& l) { return l.text.find("nests deeper than 256 levels") != std::string::npos; }),
              row.errors);
    int deepest = 0, count = 0, awake = 0;
    std::vector<std::pair<SceneObject*, int>> stack;
    for (SceneObject* r : s->root_objects()) stack.emplace_back(r, 0);
    while (!stack.empty()) {
      auto [o, d] = stack.back();
      stack.pop_back();
      ++count;
      deepest = std::max(deepest, d);
      auto* probe = o->GetComponent<LoaderProbe>();
      awake += probe && probe->has_awoken();
      for (Transform* c : o->transform()->children()) stack.emplace_back(c->scene_object(), d + 1);
    }
    EXPECT_EQ(count, row.objects);
    EXPECT_EQ(deepest, 256);
    EXPECT_EQ(awake, row.objects);
    te.Step(2);  // started, drawn, and freed with the next scene
  }
}

// Live trees built by code may be deeper than data allows: writing one out
// walks it without recursion, and building the copy cuts it at the limit.
TEST(SceneLoaderTest, ALiveChainFarPastTheLimitIsWrittenAndCopied) {
  testing::TestEngine te;
  Scene* scene = te.LoadSceneJson(R"({"objects": []})", "Live");
  std::vector<SceneObject*> chain{SceneObject::Create("link", scene)};
  for (int i = 1; i < 100000; ++i) {
    chain.push_back(SceneObject::Create("link", scene));
    chain.back()->transform()->SetParent(chain[i - 1]->transform(), false);
  }
  Json doc = SerializeTree(chain[0]);
  ASSERT_EQ(doc["objects"].size(), 100000u);
  EXPECT_EQ(doc["objects"][99999]["parent"], 99999);
  SceneObject* copy = Instantiate(chain[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "link(Clone)");
  EXPECT_TRUE(te.HasLog("copy of 'link', object 'link': nests deeper than 256 levels; it stays at the top"));
  EXPECT_EQ(copy->transform()->child_count(), 1);
}

TEST(SceneLoaderTest, ParentCyclesAndSelfParentsAreRefusedAndStayRoots) {
  testing::TestEngine te;
  Scene* s = te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Self", "parent": 1},
    {"id": 2, "name": "A", "parent": 3},
    {"id": 3, "name": "B", "parent": 2},
    {"id": 4, "name": "Child", "parent": 3}]})",
                              "Loop");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(te.HasLog("scene 'Loop', object 'Self': is its own parent"));
  EXPECT_TRUE(te.HasLog("scene 'Loop', object 'B': parent 2 would make a cycle"));
  SceneObject* self = FindObject("Self");
  SceneObject* b = FindObject("B");
  ASSERT_NE(self, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(self->transform()->parent(), nullptr);
  EXPECT_EQ(b->transform()->parent(), nullptr);
  EXPECT_EQ(FindObject("A")->transform()->parent(), b->transform());
  EXPECT_EQ(FindObject("Child")->transform()->parent(), b->transform());

  // The object whose link is refused is a root of the result.
  Json loop = Json::parse(R"({"objects": [{"id": 1, "name": "P", "parent": 2}, {"id": 2, "name": "Q", "parent": 1}]})");
  BuildResult r = BuildObjects(loop, s, nullptr, "template 'loop'");
  EXPECT_EQ(r.errors, 1);
  ASSERT_EQ(r.roots.size(), 1u);
  EXPECT_EQ(r.roots[0]->name(), "Q");
}

}  // namespace
}  // namespace engine
