/*
 * Feeds the scene loader JSON that is wrong-typed, out of range, nested too deeply or cyclic, and
 * checks that the log names the place while the rest of the scene still loads. Probe behaviours
 * registered with the engine receive the values, and their defaults show whether a refused value
 * touched the field. The table tests wrap one bad fragment in a document, load it into a fresh
 * TestEngine, then look at the log and at objects found by name. The hierarchy tests build long
 * parent chains, as text or as live objects, and measure the tree that results.
 */
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/scene/find.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

// Target for scenes that need a plain number and a list of numbers. speed starts at 1, so the 2 or
// 3 set by the scenes proves the field was read.
class LoaderProbe : public Behaviour {
 public:
  float speed = 1;
  std::vector<float> stops;
};
// The strings are the keys that scene JSON uses under "type": "LoaderProbe", and the error lines
// quote them too, so a rename here has to be followed in the scenes and expected texts.
VEXO_REGISTER(LoaderProbe, Behaviour) { b.Field("speed", &LoaderProbe::speed).Field("stops", &LoaderProbe::stops); }

// The gap between 1 and 5 lets a scene send 2, which lies inside the range yet names no
// enumerator; a plain range check would let it through.
enum class ProbeMode { Walk = 0, Run = 1, Stop = 5 };
VEXO_ENUM(ProbeMode, {{"Walk", ProbeMode::Walk}, {"Run", ProbeMode::Run}, {"Stop", ProbeMode::Stop}});
// No flag owns the bit worth 4. So 11 = 1 + 2 + 8 is a valid combination, while 4 is refused.
enum class ProbeFlags : int { None = 0, A = 1, B = 2, C = 8 };
// A scoped enum has no built-in |, so the bits are joined as int. The result may match no single
// enumerator: A | C is 9.
constexpr ProbeFlags operator|(ProbeFlags a, ProbeFlags b) {
  return static_cast<ProbeFlags>(static_cast<int>(a) | static_cast<int>(b));
}
VEXO_ENUM(ProbeFlags, {{"None", ProbeFlags::None}, {"A", ProbeFlags::A}, {"B", ProbeFlags::B}, {"C", ProbeFlags::C}});

// Element type of RangeProbe::steps. It gives the loader paths that run through a list, a struct
// and further lists, such as steps[1].points[1][1].
struct ProbeStep {
  float delay = 0;
  int repeat = 1;
  std::vector<Vector2> points;
};
// The base is void because the struct derives from nothing; scenes reach it as a list element, not
// as a component.
VEXO_REGISTER(ProbeStep, void) {
  b.Field("delay", &ProbeStep::delay).Field("repeat", &ProbeStep::repeat).Field("points", &ProbeStep::points);
}

// One field of each kind scene data feeds, each with a default a refusal keeps.
class RangeProbe : public Behaviour {
 public:
  // 7 can be told apart from a wrapped value: 4294967297 is 2^32 + 1 and would become 1 if cut to
  // 32 bits.
  int count = 7;
  // In eight bits 256 would wrap to 0 and -1 to 255, so a surviving 3 shows that neither was
  // stored.
  unsigned char small = 3;
  long long id = -1;
  float speed = 2;
  Vector3 where{1, 2, 3};
  // 4294967301 is 2^32 + 5, which cut to 32 bits would pass as Stop. Run has to survive instead.
  ProbeMode mode = ProbeMode::Run;
  ProbeFlags flags = ProbeFlags::A;
  bool on = true;
  std::vector<ProbeStep> steps;
  // Starts empty, and a refused reference leaves it empty, which the rows test with !r.target.
  Ref<SceneObject> target;
};
VEXO_REGISTER(RangeProbe, Behaviour) {
  b.Field("count", &RangeProbe::count)
      .Field("small", &RangeProbe::small)
      .Field("id", &RangeProbe::id)
      .Field("speed", &RangeProbe::speed)
      .Field("where", &RangeProbe::where)
      .Field("mode", &RangeProbe::mode)
      .Field("flags", &RangeProbe::flags)
      .Field("on", &RangeProbe::on)
      .Field("steps", &RangeProbe::steps)
      .Field("target", &RangeProbe::target);
}

// Nested(2) gives "[[]]". The depth becomes a string length, so it must not be negative.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Each scene has one bad entry and a healthy object "Fine" that must still load.
struct BadCase {
  // Spliced in as the first entry of the "objects" array. It must be valid JSON without a trailing
  // comma, since the text added after it starts with one.
  std::string objects;
  // The whole log line. An object whose name can't be read is reported by its index, as in "object
  // #0".
  std::string error;
};

TEST(SceneLoaderTest, AWrongTypedFieldIsNamedAndTheRestLoads) {
  // In the last row 39 plain bytes stand before a two-byte letter. The cut falls between those two
  // bytes, and the half left over is shown as U+FFFD (bytes EF BF BD) before the dots.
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
       "scene 'Bad', object 'A': field 'stops[1]' of LoaderProbe: expected a number, got \"x\""},
      {R"({"id": 1, "name": "A", "position": [1, "x", 0]})",
       "scene 'Bad', object 'A': field 'position[1]': expected a number, got \"x\""},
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
    // Built and torn down once per row, so HasLog asks an engine that has loaded this row's
    // document and no other.
    testing::TestEngine te;
    std::string doc = R"({"objects": [)" + c.objects +
                      R"(, {"id": 2, "name": "Fine", "components": [{"type": "LoaderProbe", "speed": 3}]}]})";
    // A bad entry must not fail the load as a whole. The ASSERT forms leave the test function, so
    // a null here also skips the remaining rows.
    ASSERT_NE(te.LoadSceneJson(doc, "Bad"), nullptr);
    EXPECT_TRUE(te.HasLog(c.error));
    SceneObject* fine = FindObject("Fine");
    ASSERT_NE(fine, nullptr);
    ASSERT_NE(fine->GetComponent<LoaderProbe>(), nullptr);
    // 3 differs from the default 1, so the component listed after the bad entry was really filled
    // in.
    EXPECT_FLOAT_EQ(fine->GetComponent<LoaderProbe>()->speed, 3);
  }
}

// Values a field's type cannot hold are refused with a line naming the whole
// path; the field keeps its default and the rest of the object loads.
TEST(SceneLoaderTest, ValuesOutsideAFieldsTypeAreRefusedAndNamedByTheirFullPath) {
  struct Case {
    // Members placed between "type" and a trailing "speed": 3 in the component, so a refused value
    // is followed by a good one that must still arrive.
    std::string fields;
    std::string line;  // after "scene 'Range', object 'A': "
    // A predicate, because the field's type changes from row to row. For lists it also checks that
    // the good elements survive: steps keeps both entries, with delay 1 in the first and the
    // default 0 in the second.
    std::function<bool(const RangeProbe&)> kept;
  };
  const std::string p = "field '";
  // The limits in the texts are those of the C++ type. 3.4028234663852886e+38 is the largest
  // float, so 1e39 is refused although JSON's double holds it. 4294967296123 is 1000 * 2^32 + 123
  // and would turn into a harmless-looking 123 if it were cut to 32 bits.
  const Case cases[] = {
      {R"("count": -2147483649)",
       "count' of RangeProbe: expected a whole number from -2147483648 to 2147483647, got -2147483649",
       [](const RangeProbe& r) { return r.count == 7; }},
      {R"("count": 4294967297)",
       "count' of RangeProbe: expected a whole number from -2147483648 to 2147483647, got 4294967297",
       [](const RangeProbe& r) { return r.count == 7; }},
      {R"("count": 1e300)", "count' of RangeProbe: expected a whole number from -2147483648 to 2147483647, got 1e+300",
       [](const RangeProbe& r) { return r.count == 7; }},
      {R"("small": 256)", "small' of RangeProbe: expected a whole number from 0 to 255, got 256",
       [](const RangeProbe& r) { return r.small == 3; }},
      {R"("small": -1)", "small' of RangeProbe: expected a whole number from 0 to 255, got -1",
       [](const RangeProbe& r) { return r.small == 3; }},
      {R"("id": 18446744073709551615)",
       "id' of RangeProbe: expected a whole number from -9223372036854775808 to 9223372036854775807, got "
       "18446744073709551615",
       [](const RangeProbe& r) { return r.id == -1; }},
      {R"("speed": 1e39)", "speed' of RangeProbe: expected a finite number within +-3.4028234663852886e+38, got 1e+39",
       [](const RangeProbe& r) { return r.speed == 2; }},
      {R"("speed": -3.5e38)",
       "speed' of RangeProbe: expected a finite number within +-3.4028234663852886e+38, got -3.5e+38",
       [](const RangeProbe& r) { return r.speed == 2; }},
      {R"("where": [5, 1e300, 6])",
       "where[1]' of RangeProbe: expected a finite number within +-3.4028234663852886e+38, got 1e+300",
       [](const RangeProbe& r) {
         // One bad component refuses the whole vector: the result is the default, not a mix such
         // as {5, 2, 6}.
         return r.where == Vector3{1, 2, 3};
       }},
      {R"("where": [5, "x", 6])", "where[1]' of RangeProbe: expected a number, got \"x\"",
       [](const RangeProbe& r) {
         // A wrong type inside the list is handled like a number out of range, with the index in
         // the path and nothing stored.
         return r.where == Vector3{1, 2, 3};
       }},
      {R"("mode": 12345)", "mode' of RangeProbe: bad enum value 12345 for ProbeMode",
       [](const RangeProbe& r) { return r.mode == ProbeMode::Run; }},
      {R"("mode": 2)", "mode' of RangeProbe: bad enum value 2 for ProbeMode",
       [](const RangeProbe& r) { return r.mode == ProbeMode::Run; }},
      {R"("mode": 4294967301)", "mode' of RangeProbe: bad enum value 4294967301 for ProbeMode",
       [](const RangeProbe& r) { return r.mode == ProbeMode::Run; }},
      {R"("mode": "Jog")", "mode' of RangeProbe: bad enum value \"Jog\" for ProbeMode",
       [](const RangeProbe& r) { return r.mode == ProbeMode::Run; }},
      {R"("flags": 4)", "flags' of RangeProbe: bad enum value 4 for ProbeFlags",
       [](const RangeProbe& r) { return r.flags == ProbeFlags::A; }},
      {R"("on": 3)", "on' of RangeProbe: expected true or false, got 3", [](const RangeProbe& r) { return r.on; }},
      {R"("steps": [{"delay": 1}, {"delay": "soon"}])",
       "steps[1].delay' of RangeProbe: expected a number, got \"soon\"",
       [](const RangeProbe& r) { return r.steps.size() == 2 && r.steps[0].delay == 1 && r.steps[1].delay == 0; }},
      {R"("steps": [{"repeat": 4294967296123}])",
       "steps[0].repeat' of RangeProbe: expected a whole number from -2147483648 to 2147483647, got 4294967296123",
       [](const RangeProbe& r) { return r.steps.size() == 1 && r.steps[0].repeat == 1; }},
      {R"("steps": [{}, {"points": [[0, 0], [1, 3.4e39]]}])",
       "steps[1].points[1][1]' of RangeProbe: expected a finite number within +-3.4028234663852886e+38, got 3.4e+39",
       [](const RangeProbe& r) { return r.steps.size() == 2 && r.steps[1].points.size() == 2; }},
      {R"("steps": [{"pause": 1}])", "steps[0]' of RangeProbe: unknown field 'pause' of ProbeStep",
       [](const RangeProbe& r) { return r.steps.size() == 1; }},
      {R"("target": {"ref": 4294967296})", "target' of RangeProbe: expected {\"ref\": id}, got an object",
       [](const RangeProbe& r) { return !r.target; }},
      {R"("target": {"ref": 99})", "target' of RangeProbe: no object with id 99",
       [](const RangeProbe& r) { return !r.target; }},
      {R"("target": {"object": [-1, 1e300]})",
       "target' of RangeProbe: expected {\"object\": [index, generation]}, got an object",
       [](const RangeProbe& r) { return !r.target; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    testing::TestEngine te;
    std::string doc = R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "RangeProbe", )" + c.fields +
                      R"(, "speed": 3}]}]})";
    // The speed rows bring their own "speed", so the trailing one is removed; a second value under
    // the same key could hide the refused one. 12 is the length of the removed text, comma and
    // space included.
    if (c.fields.rfind(R"("speed")", 0) == 0) doc.replace(doc.find(R"(, "speed": 3)"), 12, "");
    ASSERT_NE(te.LoadSceneJson(doc, "Range"), nullptr);
    EXPECT_TRUE(te.HasLog("scene 'Range', object 'A': " + p + c.line));
    SceneObject* a = FindObject("A");
    ASSERT_NE(a, nullptr);
    auto* r = a->GetComponent<RangeProbe>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(c.kept(*r));
    // Skipped for the speed rows, where the field must hold its default 2 rather than 3.
    if (c.fields.rfind(R"("speed")", 0) != 0) {
      EXPECT_FLOAT_EQ(r->speed, 3);
    }
  }
  // What fits is taken as it stands: the largest values, named and combined
  // flags, a fraction cut toward zero.
  testing::TestEngine te;
  // Values at the edge of what fits: 255.9 is cut to 255 before it has to fit a byte, 3.4e38 lies
  // just under the largest float, and the other whole numbers are the ends of their types' ranges.
  ASSERT_NE(te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "RangeProbe",
      "count": -2147483648, "small": 255.9, "id": 9223372036854775807, "speed": 3.4e38, "mode": 5,
      "flags": 11, "steps": [{"repeat": 2147483647}]}]}]})",
                             "Range"),
            nullptr);
  auto* r = FindObject("A")->GetComponent<RangeProbe>();
  EXPECT_EQ(r->count, INT_MIN);
  EXPECT_EQ(r->small, 255);
  EXPECT_EQ(r->id, LLONG_MAX);
  EXPECT_FLOAT_EQ(r->speed, 3.4e38f);
  EXPECT_EQ(r->mode, ProbeMode::Stop);
  // 11 has no name of its own and is accepted because its bits 1, 2 and 8 belong to named flags.
  EXPECT_EQ(r->flags, ProbeFlags::A | ProbeFlags::B | ProbeFlags::C);
  EXPECT_EQ(r->steps.at(0).repeat, INT_MAX);
  // Accepted values must also be silent, so a single error line fails the test and prints its
  // text.
  for (auto& l : te.log()) EXPECT_NE(l.type, LogType::Error) << l.text;
}

TEST(SceneLoaderTest, DeeplyNestedFieldsAreRefusedWithoutRecursion) {
  testing::TestEngine te;
  // 20000 levels are far past the limit of 64. One sits in an object's own field and one in a
  // component's field, as both ways into the loader need the check.
  std::string doc = R"({"objects": [{"id": 1, "name": "A", "position": )" + Nested(20000) +
                    R"(, "components": [{"type": "LoaderProbe", "stops": )" + Nested(20000) + R"(, "speed": 2}]}]})";
  ASSERT_NE(te.LoadSceneJson(doc, "Deep"), nullptr);
  EXPECT_TRUE(te.HasLog("scene 'Deep', object 'A': field 'position' nests deeper than 64 levels"));
  EXPECT_TRUE(te.HasLog("scene 'Deep', object 'A': field 'stops' of LoaderProbe nests deeper than 64 levels"));
  ASSERT_NE(FindObject("A"), nullptr);
  // speed comes after the refused list in the same component, so reading has to go on past it.
  EXPECT_FLOAT_EQ(FindObject("A")->GetComponent<LoaderProbe>()->speed, 2);
}

// A chain of `n` objects "o1".."on", each the child of the one before; listed
// top first or bottom first.
std::string Chain(int n, bool bottom_first) {
  std::string doc = R"({"objects": [)";
  for (int k = 0; k < n; ++k) {
    // For n = 3, bottom first lists the ids 3, 2, 1 and top first 1, 2, 3. Bottom first makes a
    // child name a parent that comes later in the document.
    int id = bottom_first ? n - k : k + 1;
    if (k) doc += ',';
    doc += R"({"id": )" + std::to_string(id) + R"(, "name": "o)" + std::to_string(id) + '"';
    // Id 1 gets no parent and is the one root the document asks for.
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
  // With the root at level 0 a tree holds 257 objects, so the first one cut is o258. It becomes a
  // root and the count starts again: 20000 / 257 gives 77 full trees and a rest of 211 objects,
  // hence 77 cuts. A chain of 257 just fits and logs nothing.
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
    // The number of lines matters as well as the first one: one line per cut, not one for every
    // object below it.
    EXPECT_EQ(std::count_if(te.log().begin(), te.log().end(),
                            [](auto& l) { return l.text.find("nests deeper than 256 levels") != std::string::npos; }),
              row.errors);
    // Walks the result with its own stack of object and depth pairs, so the test's walk does not
    // recurse either. Starting from all roots takes in the pieces that were cut off.
    int deepest = 0, count = 0, awake = 0;
    std::vector<std::pair<SceneObject*, int>> stack;
    for (SceneObject* r : s->root_objects()) stack.emplace_back(r, 0);
    while (!stack.empty()) {
      auto [o, d] = stack.back();
      stack.pop_back();
      ++count;
      deepest = std::max(deepest, d);
      auto* probe = o->GetComponent<LoaderProbe>();
      // Adds 1 when the probe exists and has awoken, else 0, so a missing component shows up as a
      // shortfall in the final count.
      awake += probe && probe->has_awoken();
      for (Transform* c : o->transform()->children()) stack.emplace_back(c->scene_object(), d + 1);
    }
    // Cutting moves objects to the top but must not lose any.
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
  // The first link is the root; the loop hangs every later one under the link before it, giving
  // 100000 levels.
  std::vector<SceneObject*> chain{SceneObject::Create("link", scene)};
  for (int i = 1; i < 100000; ++i) {
    chain.push_back(SceneObject::Create("link", scene));
    chain.back()->transform()->SetParent(chain[i - 1]->transform(), false);
  }
  Json doc = SerializeTree(chain[0]);
  ASSERT_EQ(doc["objects"].size(), 100000u);
  // Index 99999 is the last link. Its parent is given as an id, and ids here run one ahead of the
  // index, so 99999 means the object at index 99998.
  EXPECT_EQ(doc["objects"][99999]["parent"], 99999);
  SceneObject* copy = Instantiate(chain[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "link(Clone)");
  EXPECT_TRUE(te.HasLog("copy of 'link', object 'link': nests deeper than 256 levels; it stays at the top"));
  // The copy's root has its own child and nothing more: pieces cut at the limit are not hung under
  // it.
  EXPECT_EQ(copy->transform()->child_count(), 1);
}

TEST(SceneLoaderTest, ParentCyclesAndSelfParentsAreRefusedAndStayRoots) {
  testing::TestEngine te;
  // Links are taken in the order listed. A goes under B first, so when B asks for A the loop would
  // close and B's link is the one refused. Child, listed later, still attaches to B.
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
  // The same rule through BuildObjects, which reports the error count and the roots instead of a
  // scene. P goes under Q, Q's link back is refused, and Q is left as the one root.
  BuildResult r = BuildObjects(loop, s, nullptr, "template 'loop'");
  EXPECT_EQ(r.errors, 1);
  ASSERT_EQ(r.roots.size(), 1u);
  EXPECT_EQ(r.roots[0]->name(), "Q");
}

}  // namespace
}  // namespace engine
