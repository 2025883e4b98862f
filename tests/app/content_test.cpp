// Everything under content/ loads cleanly with the whole program linked in:
// every scene and every template, with no unknown type or field, no missing
// asset and no error line. A type that is not registered, a field renamed in
// the code but not in the data, or an asset that went missing all fail here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(VEXO_SOURCE_DIR) / "content";

// Files under `folder` whose names end in `suffix`, as names without it (relative to `folder`).
std::vector<std::string> ContentNames(const fs::path& folder, const std::string& suffix) {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string rel = fs::relative(e.path(), folder).generic_string();
    if (e.is_regular_file() && rel.size() > suffix.size() && rel.ends_with(suffix))
      out.push_back(rel.substr(0, rel.size() - suffix.size()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Error lines, and the warnings that mean content is broken, logged since `from`.
std::vector<std::string> Faults(const testing::TestEngine& te, size_t from) {
  std::vector<std::string> out;
  for (size_t i = from; i < te.log().size(); ++i) {
    const auto& l = te.log()[i];
    const bool fault = l.type == LogType::Error || l.type == LogType::Exception ||
                       l.text.find("not found") != std::string::npos || l.text.find("unknown") != std::string::npos;
    if (fault) out.push_back(l.text);
  }
  return out;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += "\n  " + l;
  return s;
}

TEST(ContentTest, EverySceneIsInTheBuildAndLoadsCleanly) {
  const auto scenes = ContentNames(kContent / "Scenes", ".scene.json");
  ASSERT_FALSE(scenes.empty());
  testing::TestEngine te;
  auto build = SceneManager::build_scenes();
  std::sort(build.begin(), build.end());
  EXPECT_EQ(build, scenes) << "content/build.json and the files in content/Scenes differ";
  for (const auto& name : scenes) {
    const size_t from = te.log().size();
    ASSERT_NE(SceneManager::LoadSceneNow(name), nullptr) << name;
    te.Step(3);  // Start and the first updates run too
    EXPECT_TRUE(Faults(te, from).empty()) << "scene " << name << ":" << Join(Faults(te, from));
  }
}

// The art contact sheet's preview (every skin of the rig in a few poses) is
// no scene of the game, but its skins and poses must load as cleanly.
TEST(ContentTest, TheArtPreviewLoadsCleanly) {
  std::ifstream in(fs::path(VEXO_SOURCE_DIR) / "tools/art/ArtPreview.scene.json");
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty());
  testing::TestEngine te;
  const size_t from = te.log().size();
  ASSERT_NE(te.LoadSceneJson(text.str(), "ArtPreview"), nullptr);
  te.Step(3);
  EXPECT_TRUE(Faults(te, from).empty()) << Join(Faults(te, from));
}

TEST(ContentTest, EveryTemplateInstantiatesCleanly) {
  const auto templates = ContentNames(kContent / "Resources", ".template.json");
  ASSERT_FALSE(templates.empty());
  testing::TestEngine te;
  for (const auto& path : templates) {
    const size_t from = te.log().size();
    const auto* t = Resources::Load<Template>(path);
    ASSERT_NE(t, nullptr) << path;
    // A single-instance object (the game controller) removes a later copy of
    // itself at once; that is clean as long as nothing logs an error.
    Ref<SceneObject> copy = Instantiate(t);
    te.Step(3);
    EXPECT_TRUE(Faults(te, from).empty()) << "template " << path << ":" << Join(Faults(te, from));
    if (copy) DestroyImmediate(copy.get());
  }
}

}  // namespace
}  // namespace engine
